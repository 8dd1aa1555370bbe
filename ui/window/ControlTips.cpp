#include "ControlTips.h"

#include "Unit1.h"
#include "ui/commands/PictureSaveTypes.h"

#include "building/CurveMeasures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// Plain tips do not wrap: each line is kept short by hand.
QString EditorTip(int number) {
    return QStringLiteral(
               "Шаблон %1. Перетащите вершину мышью, чтобы изогнуть его;\n"
               "Ctrl+щелчок по отрезку добавляет вершину.\n"
               "Page Up, Page Down: выбрать вершину; стрелки: сдвинуть её (с Shift на 10);\n"
               "Insert: добавить вершину, Delete: удалить выбранную.\n"
               "Правая кнопка мыши или клавиша Menu: меню шаблона.")
        .arg(number);
}

QString CountTip(int number) {
    return QStringLiteral(
               "Число отрезков шаблона %1, от 2 до 15.\n"
               "Изменение выпрямляет шаблон. Стрелки вверх и вниз меняют число.")
        .arg(number);
}

QString SwitchTip(int number) {
    return QStringLiteral(
               "Включить шаблон %1 в построение.\n"
               "Если включены оба шаблона, они чередуются вдоль линии.")
        .arg(number);
}

QString SaveTemplateTip(int number) {
    return QStringLiteral("Сохранить рисунок шаблона %1 (200 × 100 пикселей)\nв файл %2.")
        .arg(number)
        .arg(PictureFormatNamesText());
}

QString SegmentsTip() {
    return QStringLiteral(
        "Сколько сегментов будет в кривой при этих шаблонах и шагах.\n"
        "Больше 1 000 000 не строится.");
}

// Russian numbers, as the rest of the window's texts: a decimal comma, thousands apart.
QString Number(double value, int decimals) {
    const QLocale russian(QLocale::Russian);
    return value < 1e9 ? russian.toString(value, 'f', decimals) : russian.toString(value, 'g', 6);
}

QString MeasuresText(const CurveMeasures& measures) {
    const QString none = QStringLiteral("—");
    const QString length = measures.lengthInPixels
                               ? QStringLiteral("%1 пикс., %2 базовой линии")
                                     .arg(Number(*measures.lengthInPixels, 1), Number(*measures.lengthInBases, 4))
                               : none;
    const QString dimension = measures.dimension ? Number(*measures.dimension, 4) : none;
    return QStringLiteral("Длина кривой: %1.\nРазмерность подобия: %2.").arg(length, dimension);
}

}  // namespace

void SetControlTips(TForm1& form) {
    form.Image1->setToolTip(
        QStringLiteral("Построенная кривая.\n"
                       "Правая кнопка мыши или клавиша Menu: меню узоров,\n"
                       "сохранения, копирования и печати нарисованного и справки.\n"
                       "Ctrl+Shift+C: копировать рисунок. Ctrl+P: печать. F1: справка."));
    form.CheckBox1->setToolTip(SwitchTip(1));
    form.CheckBox2->setToolTip(SwitchTip(2));
    form.Button3->setToolTip(SaveTemplateTip(1));
    form.Button4->setToolTip(SaveTemplateTip(2));
    form.Image2->setToolTip(EditorTip(1));
    form.Image3->setToolTip(EditorTip(2));
    for (QWidget* count : {static_cast<QWidget*>(form.Label2), static_cast<QWidget*>(form.SpinEdit1)})
        count->setToolTip(CountTip(1));
    for (QWidget* count : {static_cast<QWidget*>(form.Label1), static_cast<QWidget*>(form.SpinEdit3)})
        count->setToolTip(CountTip(2));
    const QString steps = QStringLiteral(
        "Сколько шагов замены выполнит построение, от 0 до 20.\n"
        "Стрелки вверх и вниз меняют число.");
    form.Label3->setToolTip(steps);
    form.SpinEdit2->setToolTip(steps);
    ShowCurveMeasures(form, form.CurrentDesign());
    form.Button1->setToolTip(
        QStringLiteral("Построить кривую из прямой базовой линии\n"
                       "и нарисовать её слева. Пробел, когда кнопка в фокусе."));
    form.Button2->setToolTip(QStringLiteral("Сохранить нарисованное слева в файл %1\n"
                                            "того размера, что на экране.")
                                 .arg(PictureFormatNamesText()));
}

void ShowCurveMeasures(TForm1& form, const Design& design) {
    const QString tip = SegmentsTip() + QStringLiteral("\n\n") + MeasuresText(MeasureCurve(design));
    form.Label4->setToolTip(tip);
    form.Edit1->setToolTip(tip);
}
