/*
 * Asks for a vertex's place, either as x and y or as an angle and a length from the vertex before
 * it. The constructor fills both pairs from the present place, and byAngle_ remembers which pair
 * was typed in last. On OK, accept() reads that pair alone, writes what is wrong beside the field
 * and keeps the dialog open, or else stores the place in chosen_ and closes. The pairs are not
 * kept in step while typing.
 */
#include "VertexCoordinatesDialog.h"

#include "design/DesignFile.h"
#include "design/TypedVertex.h"
#include "numbers/NearestDouble.h"
#include "numbers/ShortestExactDecimal.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {

QString Shortest(Extended value) { return QString::fromStdString(ShortestExactDecimalText(BitsOf(value))); }

double Double(Extended value) { return NearestDoubleOfBits(BitsOf(value)); }

// The angle and length are shown to 15 digits: they are only read where typed over.
QString Shown(double value) {
    const QString text = QString::number(value, 'g', 15);
    // A vertex level with the one before and to its right has -dy equal to -0, which makes the
    // angle -0 as well.
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

}  // namespace

VertexCoordinatesDialog::VertexCoordinatesDialog(QWidget* parent, int number, Place before, Place at)
    : QDialog(parent), before_(before) {
    setWindowTitle(QStringLiteral("Координаты вершины %1").arg(number));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // Subtracted in Extended and only then rounded to double, so that a small distance between
    // large coordinates keeps its digits.
    const double dx = Double(at.x - before.x);
    const double dy = Double(at.y - before.y);
    x_ = AddField(*form, QStringLiteral("&x:"), QStringLiteral("x"), Shortest(at.x));
    y_ = AddField(*form, QStringLiteral("&y:"), QStringLiteral("y"), Shortest(at.y));
    // dy is negated because y grows downwards on the screen while angles grow anticlockwise: a
    // vertex 10 above the previous one has dx 0 and dy -10, and shows 90.
    angle_ = AddField(*form, QStringLiteral("&Угол от предыдущей, °:"), QStringLiteral("angle"),
                      Shown(std::atan2(-dy, dx) * 180 / std::numbers::pi));
    length_ =
        AddField(*form, QStringLiteral("&Длина от предыдущей:"), QStringLiteral("length"), Shown(std::hypot(dx, dy)));
    for (const Field* field : {&x_, &y_}) {
        // textEdited comes only from the user's typing, not from text set by the program, so
        // filling in the fields does not switch the pair.
        connect(field->edit, &QLineEdit::textEdited, this, [this] { byAngle_ = false; });
    }
    for (const Field* field : {&angle_, &length_}) {
        connect(field->edit, &QLineEdit::textEdited, this, [this] { byAngle_ = true; });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so OK reaches the override below with its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    x_.edit->selectAll();
}

VertexCoordinatesDialog::Field VertexCoordinatesDialog::AddField(QFormLayout& form, const QString& label,
                                                                 const QString& name, const QString& text) {
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24);
    auto* problem = new QLabel(this);
    problem->setObjectName(name + QStringLiteral("Problem"));
    problem->setStyleSheet(QStringLiteral("color: #b00000"));
    row->addWidget(edit);
    row->addWidget(problem);
    auto* shown = new QLabel(label, this);
    // The "&" in the label makes a shortcut key, which moves the focus to its buddy, the edit.
    shown->setBuddy(edit);
    form.addRow(shown, row);
    return {edit, problem};
}

// Writes the field's problem, or clears it, and gives a value only where there is none.
// `coordinate` adds the check against MaxDesignCoordinate, which would be wrong for an angle or a
// length.
std::optional<Extended> VertexCoordinatesDialog::Read(const Field& field, bool coordinate) {
    const std::optional<Extended> value = TypedNumber(field.edit->text().toStdString());
    QString problem;
    if (!value) {
        problem = QStringLiteral("нужно десятичное число, например 83.5");
    } else if (coordinate && Abs(*value) > Extended(MaxDesignCoordinate)) {
        problem = QStringLiteral("не дальше 1 000 000 000 от нуля");
    }
    field.problem->setText(problem);
    if (!problem.isEmpty()) return std::nullopt;
    return value;
}

void VertexCoordinatesDialog::accept() {
    // All four, since the problem left by an earlier try may stand beside a field of the other
    // pair.
    for (const Field* field : {&x_, &y_, &angle_, &length_}) field->problem->clear();
    std::optional<Place> place;
    if (byAngle_) {
        const std::optional<Extended> angle = Read(angle_, false);
        const std::optional<Extended> length = Read(length_, false);
        // These limits come after both reads, because Read overwrites the problem text. Both
        // fields are checked before returning, so that two mistakes show at once.
        if (angle && Abs(*angle) > Extended(1'000'000)) angle_.problem->setText(QStringLiteral("не больше 1 000 000°"));
        if (length && *length < Extended(0)) length_.problem->setText(QStringLiteral("не меньше 0"));
        if (!angle || !length || !angle_.problem->text().isEmpty() || !length_.problem->text().isEmpty()) return;
        const std::optional<TypedPoint> point = PointAtAngle(before_.x, before_.y, *angle, *length);
        // A good angle and length can still lead too far: from x = 999 999 999, angle 0 and length
        // 5 pass the limit. The problem is shown beside the length.
        if (!point || Abs(point->x) > Extended(MaxDesignCoordinate) || Abs(point->y) > Extended(MaxDesignCoordinate)) {
            length_.problem->setText(QStringLiteral("вершина уйдёт дальше 1 000 000 000 от нуля"));
            return;
        }
        place = Place{point->x, point->y};
    } else {
        const std::optional<Extended> x = Read(x_, true);
        const std::optional<Extended> y = Read(y_, true);
        if (!x || !y) return;
        place = Place{*x, *y};
    }
    // Stored only once everything has passed, so an OK that is turned down leaves it as it was.
    chosen_ = place;
    QDialog::accept();
}
