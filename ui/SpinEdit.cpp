#include "SpinEdit.h"

#include <QLineEdit>
#include <QSignalBlocker>

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent), reported_(text()) {
    // Both run after the box has read its text, so value() is current in either.
    connect(this, &QSpinBox::textChanged, this, &SpinEdit::ReportChange);
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::ReportChange);
}

void SpinEdit::ReportChange() {
    if (text() == reported_) return;  // the other signal of the same change
    reported_ = text();
    emit Change();
}

void SpinEdit::SetValueQuietly(int value) {
    const QSignalBlocker quiet(this);
    const QSignalBlocker quietText(lineEdit());
    setValue(value);
    reported_ = text();
}
