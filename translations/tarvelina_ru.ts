<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>Wording</name>
    <message numerus="yes">
        <source>в поле %1 должно быть %n шаблонов, а в файле %2</source>
        <translation>
            <numerusform>в поле %1 должно быть %n шаблон, а в файле %2</numerusform>
            <numerusform>в поле %1 должно быть %n шаблона, а в файле %2</numerusform>
            <numerusform>в поле %1 должно быть %n шаблонов, а в файле %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>в поле %1 %n вершин, а при %2 отрезках их должно быть %3</source>
        <translation>
            <numerusform>в поле %1 %n вершина, а при %2 отрезках их должно быть %3</numerusform>
            <numerusform>в поле %1 %n вершины, а при %2 отрезках их должно быть %3</numerusform>
            <numerusform>в поле %1 %n вершин, а при %2 отрезках их должно быть %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>в поле %1 %n правил, а при %2 отрезках их должно быть %3</source>
        <translation>
            <numerusform>в поле %1 %n правило, а при %2 отрезках их должно быть %3</numerusform>
            <numerusform>в поле %1 %n правила, а при %2 отрезках их должно быть %3</numerusform>
            <numerusform>в поле %1 %n правил, а при %2 отрезках их должно быть %3</numerusform>
        </translation>
    </message>
</context>
</TS>
