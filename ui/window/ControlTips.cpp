/*
 * Puts the Russian tips on the window's controls, in two ways. SetControlTips writes the fixed
 * ones in a single pass, building numbered texts for the paired template controls from shared
 * helpers. The segment count's tip also gives the curve's length and dimension, so
 * CurveMeasuresTip keeps a copy of the design, which Edited replaces, and renews the text through
 * an event filter just before either widget shows it.
 */
#include "ControlTips.h"

#include "ui/commands/PictureSaveTypes.h"

#include "building/CurveMeasures.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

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
    // Each arg call fills the lowest-numbered marker still left, so the number must come first and
    // the format names second.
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
    // Below 1e9 the decimals are fixed: 1234.56 with one decimal gives 1234,6, its thousands set
    // apart. From 1e9 on, six significant digits keep the tip's line short.
    return value < 1e9 ? russian.toString(value, 'f', decimals) : russian.toString(value, 'g', 6);
}

QString MeasuresText(const CurveMeasures& measures) {
    const QString none = QStringLiteral("—");
    // lengthInPixels alone decides for both lengths, so lengthInBases must be set whenever it is.
    // A missing length or dimension shows as a dash, each independently of the other.
    const QString length = measures.lengthInPixels
                               ? QStringLiteral("%1 пикс., %2 базовой линии")
                                     .arg(Number(*measures.lengthInPixels, 1), Number(*measures.lengthInBases, 4))
                               : none;
    const QString dimension = measures.dimension ? Number(*measures.dimension, 4) : none;
    return QStringLiteral("Длина кривой: %1.\nРазмерность подобия: %2.").arg(length, dimension);
}

}  // namespace

void SetControlTips(const TippedControls& controls) {
    controls.drawing.setToolTip(
        QStringLiteral("Построенная кривая.\n"
                       "Правая кнопка мыши или клавиша Menu: меню узоров,\n"
                       "сохранения, копирования и печати нарисованного и справки.\n"
                       "Ctrl+Shift+C: копировать рисунок. Ctrl+P: печать. F1: справка."));
    controls.switch1.setToolTip(SwitchTip(1));
    controls.switch2.setToolTip(SwitchTip(2));
    controls.saveTemplate1.setToolTip(SaveTemplateTip(1));
    controls.saveTemplate2.setToolTip(SaveTemplateTip(2));
    controls.editor1.setToolTip(EditorTip(1));
    controls.editor2.setToolTip(EditorTip(2));
    controls.countLabel1.setToolTip(CountTip(1));
    controls.count1.setToolTip(CountTip(1));
    controls.countLabel2.setToolTip(CountTip(2));
    controls.count2.setToolTip(CountTip(2));
    const QString steps = QStringLiteral(
        "Сколько шагов замены выполнит построение, от 0 до 20.\n"
        "Стрелки вверх и вниз меняют число.");
    controls.stepsLabel.setToolTip(steps);
    controls.steps.setToolTip(steps);
    controls.build.setToolTip(
        QStringLiteral("Построить кривую из прямой базовой линии\n"
                       "и нарисовать её слева. Пробел, когда кнопка в фокусе."));
    controls.saveDrawing.setToolTip(QStringLiteral("Сохранить нарисованное слева в файл %1\n"
                                                   "того размера, что на экране.")
                                        .arg(PictureFormatNamesText()));
}

// As a child of `label` this object is deleted with it at the latest; `count` is only referenced
// and must last as long as tips are asked for. Measuring at once gives both widgets a text before
// the first hover.
CurveMeasuresTip::CurveMeasuresTip(QLabel& label, QLineEdit& count, const Design& design)
    : QObject(&label), label_(label), count_(count), design_(design) {
    label.installEventFilter(this);
    count.installEventFilter(this);
    Measure();
}

void CurveMeasuresTip::Edited(const Design& design) { design_ = design; }

void CurveMeasuresTip::Measure() {
    // Compares with the design last measured, not the last edit: a vertex dragged away and back to
    // the same bits costs no new measuring. Before the first measuring there is nothing to
    // compare, so it goes ahead.
    if (measured_ && SameBits(*measured_, design_)) return;
    const QString tip = SegmentsTip() + QStringLiteral("\n\n") + MeasuresText(MeasureCurve(design_));
    label_.setToolTip(tip);
    count_.setToolTip(tip);
    measured_ = design_;
}

// Before the widget itself shows its tip.
bool CurveMeasuresTip::eventFilter(QObject* watched, QEvent* event) {
    // Setting a tip sends the widget a ToolTipChange event, which comes through this filter too;
    // testing for ToolTip alone keeps Measure from calling itself.
    if (event->type() == QEvent::ToolTip) Measure();
    // The base class returns false, so the event goes on to the widget, which then shows the fresh
    // text; true would suppress the tip.
    return QObject::eventFilter(watched, event);
}
