<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>параметр --render указан дважды</source>
        <translation>--render is given twice</translation>
    </message>
    <message>
        <source>после --render нужен файл узора</source>
        <translation>--render needs a design file</translation>
    </message>
    <message>
        <source>файл рисунка (-o) указан дважды</source>
        <translation>the picture file (-o) is given twice</translation>
    </message>
    <message>
        <source>после -o нужно имя файла рисунка</source>
        <translation>-o needs a picture file name</translation>
    </message>
    <message>
        <source>параметр --size указан дважды</source>
        <translation>--size is given twice</translation>
    </message>
    <message>
        <source>после --size нужен размер ШxВ</source>
        <translation>--size needs a size WxH</translation>
    </message>
    <message>
        <source>размер %1 не вида ШxВ с целыми сторонами от %2 до %3</source>
        <translation>size %1 is not WxH with whole sides from %2 to %3</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>не указан файл рисунка: -o ФАЙЛ</source>
        <translation>no picture file given: -o FILE</translation>
    </message>
    <message>
        <source>лишний параметр %1</source>
        <translation>unexpected argument %1</translation>
    </message>
    <message>
        <source>файл рисунка %1 должен называться %2</source>
        <translation>the picture file %1 must be named %2</translation>
    </message>
    <message>
        <source> или </source>
        <translation> or </translation>
    </message>
    <message>
        <source>%1 применим только вместе с --render</source>
        <translation>%1 works only together with --render</translation>
    </message>
    <message>
        <source>окно открывает только один узор, а указано %1</source>
        <translation>the window opens one design only, but %1 were given</translation>
    </message>
    <message>
        <source>Лицензия MIT: https://opensource.org/licenses/MIT</source>
        <translation>MIT License: https://opensource.org/licenses/MIT</translation>
    </message>
    <message>
        <source>tarvelina: %1 (справка: tarvelina --help)</source>
        <translation>tarvelina: %1 (see tarvelina --help)</translation>
    </message>
    <message>
        <source>tarvelina: нет дисплея (не заданы DISPLAY и WAYLAND_DISPLAY); без окна работает только --render</source>
        <translation>tarvelina: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); without a window only --render works</translation>
    </message>
    <message>
        <source>процессор не переходит на 64-битную точность</source>
        <translation>the processor does not switch to 64-bit precision</translation>
    </message>
    <message>
        <source>это сам файл узора, рисунок записался бы на его место</source>
        <translation>this is the design file itself; the picture would be written over it</translation>
    </message>
    <message>
        <source>tarvelina: окно не загружается: %1</source>
        <translation>tarvelina: the window cannot be loaded: %1</translation>
    </message>
    <message>
        <source>параметр --pace указан дважды</source>
        <translation>--pace is given twice</translation>
    </message>
    <message>
        <source>после --pace нужно время кадра в миллисекундах</source>
        <translation>--pace needs a frame time in milliseconds</translation>
    </message>
    <message>
        <source>время кадра %1 не целое число миллисекунд от %2 до %3</source>
        <translation>frame time %1 is not a whole number of milliseconds from %2 to %3</translation>
    </message>
    <message>
        <source>--pace применим только вместе с --animate</source>
        <translation>--pace works only together with --animate</translation>
    </message>
    <message>
        <source>параметр --morph указан дважды</source>
        <translation>--morph is given twice</translation>
    </message>
    <message>
        <source>число кадров --morph %1 не целое от 1 до %2</source>
        <translation>--morph&apos;s frame count %1 is not a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>--morph применим только вместе с --animate</source>
        <translation>--morph works only together with --animate</translation>
    </message>
    <message>
        <source>файл анимации %1 должен называться %2</source>
        <translation>the animation file %1 must be named %2</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>цвет %1 не вида #rrggbb</source>
        <translation>colour %1 is not #rrggbb</translation>
    </message>
    <message>
        <source>переход %1 не вида ЦВЕТ,ЦВЕТ[,…] или ЦВЕТ@МЕСТО,… от 2 до %2 цветов, места от 0 до 1 по порядку</source>
        <translation>gradient %1 is not COLOUR,COLOUR[,…] or COLOUR@PLACE,… of 2 to %2 colours, with places from 0 to 1 in order</translation>
    </message>
    <message>
        <source>фон %1 не вида #rrggbb и не transparent</source>
        <translation>background %1 is neither #rrggbb nor transparent</translation>
    </message>
    <message>
        <source>толщина линий %1 не число от %2 до %3</source>
        <translation>line width %1 is not a number from %2 to %3</translation>
    </message>
    <message>
        <source>--color и --gradient вместе не применимы</source>
        <translation>--color and --gradient cannot be used together</translation>
    </message>
    <message>
        <source>оформление линий применимо только вместе с --render</source>
        <translation>the line style options work only together with --render</translation>
    </message>
    <message>
        <source>параметр --to-pixel указан дважды</source>
        <translation>--to-pixel is given twice</translation>
    </message>
    <message>
        <source>порог --to-pixel %1 не 1, 2 или 4 пикселя</source>
        <translation>the --to-pixel threshold %1 is not 1, 2 or 4 pixels</translation>
    </message>
    <message>
        <source>--to-pixel и --animate вместе не применимы</source>
        <translation>--to-pixel and --animate cannot be used together</translation>
    </message>
    <message>
        <source>с --to-pixel рисунок записывается только в PNG: *.png</source>
        <translation>with --to-pixel the picture is written only as PNG: *.png</translation>
    </message>
    <message>
        <source>анимация пока рисуется только чёрными линиями на белом</source>
        <translation>an animation is drawn only in black lines on white for now</translation>
    </message>
    <message>
        <source>до пикселя рисунок пока рисуется только чёрными линиями на белом</source>
        <translation>a picture built to the pixel is drawn only in black lines on white for now</translation>
    </message>
    <message>
        <source>до пикселя пока не строятся чередующиеся шаблоны, в которых одни отрезки следуют чередованию, а другие сохраняются, скрыты или называют свой шаблон</source>
        <translation>alternating templates in which some segments follow the alternation and others are kept, hidden or name their template are not built to the pixel yet</translation>
    </message>
</context>
<context>
    <name>Wording</name>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <source>это не обычный файл, а устройство или канал</source>
        <translation>this is not a regular file but a device or a pipe</translation>
    </message>
    <message>
        <source>файл не открывается: %1</source>
        <translation>the file cannot be opened: %1</translation>
    </message>
    <message>
        <source>файл не читается: %1</source>
        <translation>the file cannot be read: %1</translation>
    </message>
    <message>
        <source>файл слишком велик для узора: %1 байт, а узор не больше %2</source>
        <translation>the file is too large for a design: %1 bytes, and a design is at most %2</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>это не текстовый файл: байт %1 не текст UTF-8</source>
        <translation>this is not a text file: byte %1 is not UTF-8 text</translation>
    </message>
    <message>
        <source>это не разметка JSON</source>
        <translation>this is not JSON</translation>
    </message>
    <message>
        <source>это не разметка JSON: ошибка в строке %1, столбце %2</source>
        <translation>this is not JSON: error at line %1, column %2</translation>
    </message>
    <message>
        <source>файл обрывается на строке %1, столбце %2: узор записан не до конца</source>
        <translation>the file ends at line %1, column %2: the design was not written to the end</translation>
    </message>
    <message>
        <source>поле %1 повторяется</source>
        <translation>the field %1 is repeated</translation>
    </message>
    <message>
        <source>в поле %1 число слишком велико</source>
        <translation>the number in the field %1 is too large</translation>
    </message>
    <message>
        <source>в поле %1 слишком глубокая вложенность</source>
        <translation>the field %1 is nested too deeply</translation>
    </message>
    <message>
        <source>это не узор Тарвелины: в файле не объект JSON { … }</source>
        <translation>this is not a Tarvelina design: the file holds no JSON object { … }</translation>
    </message>
    <message>
        <source>это не узор Тарвелины: нет поля %1 со значением %2</source>
        <translation>this is not a Tarvelina design: no field %1 with the value %2</translation>
    </message>
    <message>
        <source>узор записан более новой версией Тарвелины (формат версии %1, а эта версия читает версию %2)</source>
        <translation>the design was written by a newer version of Tarvelina (format version %1, and this version reads version %2)</translation>
    </message>
    <message>
        <source>нет поля %1</source>
        <translation>no field %1</translation>
    </message>
    <message>
        <source>поле %1 должно быть объектом { … }</source>
        <translation>the field %1 must be an object { … }</translation>
    </message>
    <message>
        <source>поле %1 должно быть списком [ … ]</source>
        <translation>the field %1 must be a list [ … ]</translation>
    </message>
    <message>
        <source>поле %1 должно быть true или false</source>
        <translation>the field %1 must be true or false</translation>
    </message>
    <message>
        <source>поле %1 должно быть строкой</source>
        <translation>the field %1 must be a string</translation>
    </message>
    <message>
        <source>поле %1 должно быть числом</source>
        <translation>the field %1 must be a number</translation>
    </message>
    <message>
        <source>поле %1 должно быть целым числом</source>
        <translation>the field %1 must be a whole number</translation>
    </message>
    <message>
        <source>поле %1 должно быть от %2 до %3, а в файле %4</source>
        <translation>the field %1 must be from %2 to %3, and the file has %4</translation>
    </message>
    <message numerus="yes">
        <source>в поле %1 должно быть %n шаблонов, а в файле %2</source>
        <translation>
            <numerusform>the field %1 must hold %n template, and the file has %2</numerusform>
            <numerusform>the field %1 must hold %n templates, and the file has %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>в поле %1 %n вершин, а при %2 отрезках их должно быть %3</source>
        <translation>
            <numerusform>the field %1 has %n vertex, and with %2 segments it must have %3</numerusform>
            <numerusform>the field %1 has %n vertices, and with %2 segments it must have %3</numerusform>
        </translation>
    </message>
    <message>
        <source>поле %1 должно быть парой чисел [x, y]</source>
        <translation>the field %1 must be a pair of numbers [x, y]</translation>
    </message>
    <message>
        <source>в поле %1 не число (NaN)</source>
        <translation>the field %1 is not a number (NaN)</translation>
    </message>
    <message>
        <source>в поле %1 бесконечность</source>
        <translation>the field %1 is infinite</translation>
    </message>
    <message>
        <source>в поле %1 число вне пределов ±%2</source>
        <translation>the number in the field %1 is beyond ±%2</translation>
    </message>
    <message>
        <source>первая вершина %1 должна быть [50, 50]</source>
        <translation>the first vertex %1 must be [50, 50]</translation>
    </message>
    <message>
        <source>последняя вершина %1 должна быть [150, 50]</source>
        <translation>the last vertex %1 must be [150, 50]</translation>
    </message>
    <message>
        <source>нет поля «document»</source>
        <translation>no field “document”</translation>
    </message>
    <message>
        <source>нет поля «saved»</source>
        <translation>no field “saved”</translation>
    </message>
    <message>
        <source>поле «document» не имя файла</source>
        <translation>the field “document” is not a file name</translation>
    </message>
    <message>
        <source>в поле «saved»: %1</source>
        <translation>in the field “saved”: %1</translation>
    </message>
    <message>
        <source>это ссылка, а не файл</source>
        <translation>this is a link, not a file</translation>
    </message>
    <message>
        <source>это не обычный файл, а папка, устройство или канал</source>
        <translation>this is not a regular file but a folder, a device or a pipe</translation>
    </message>
    <message>
        <source>файл принадлежит другому пользователю</source>
        <translation>the file belongs to another user</translation>
    </message>
    <message>
        <source>файл не открывается</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>узор принадлежал файлу «%1», которого нет и который не назван как узор</source>
        <translation>the design belonged to the file “%1”, which is gone and is not named as a design</translation>
    </message>
    <message>
        <source>узор принадлежал файлу «%1», а это не узор: %2</source>
        <translation>the design belonged to the file “%1”, which is not a design: %2</translation>
    </message>
    <message>
        <source>не задана ни XDG_STATE_HOME, ни HOME</source>
        <translation>neither XDG_STATE_HOME nor HOME is set</translation>
    </message>
    <message>
        <source>не найдена папка LOCALAPPDATA</source>
        <translation>the LOCALAPPDATA folder is not found</translation>
    </message>
    <message>
        <source>папку не удаётся создать</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>на её месте ссылка, а не папка</source>
        <translation>a link stands in its place, not a folder</translation>
    </message>
    <message>
        <source>на её месте не папка</source>
        <translation>something other than a folder stands in its place</translation>
    </message>
    <message>
        <source>папка принадлежит другому пользователю</source>
        <translation>the folder belongs to another user</translation>
    </message>
    <message>
        <source>в папку могут писать другие пользователи</source>
        <translation>other users may write to the folder</translation>
    </message>
    <message>
        <source>папка лежит там, где другие пользователи могут её подменить</source>
        <translation>the folder lies where other users may replace it</translation>
    </message>
    <message>
        <source>заняты все %1 номеров окон</source>
        <translation>all %1 window numbers are taken</translation>
    </message>
    <message>
        <source>Не установлен ни один шаблон</source>
        <translation>No template is turned on</translation>
    </message>
    <message>
        <source>Слишком много сегментов</source>
        <translation>Too many segments</translation>
    </message>
    <message>
        <source>поле %1 должно быть цветом вида «#rrggbb», а в файле %2</source>
        <translation>the field %1 must be a colour “#rrggbb”, and the file has %2</translation>
    </message>
    <message>
        <source>поле %1 должно быть цветом вида «#rrggbb» или «transparent», а в файле %2</source>
        <translation>the field %1 must be a colour “#rrggbb” or “transparent”, and the file has %2</translation>
    </message>
    <message>
        <source>в поле %1 место цвета меньше, чем у цвета перед ним</source>
        <translation>in the field %1 a colour&apos;s position is less than the one before it</translation>
    </message>
    <message>
        <source>в поле %1 задано больше одного из «color», «gradient» и «templateColors»</source>
        <translation>the field %1 gives more than one of “color”, “gradient” and “templateColors”</translation>
    </message>
    <message numerus="yes">
        <source>в поле %1 %n правил, а при %2 отрезках их должно быть %3</source>
        <translation>
            <numerusform>the field %1 has %n rule, and with %2 segments it must have %3</numerusform>
            <numerusform>the field %1 has %n rules, and with %2 segments it must have %3</numerusform>
        </translation>
    </message>
    <message>
        <source>в поле %1 неизвестное значение «%2»</source>
        <translation>the field %1 has the unknown value “%2”</translation>
    </message>
</context>
</TS>
