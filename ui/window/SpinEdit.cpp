#include "SpinEdit.h"

#include <QLineEdit>
#include <QSignalBlocker>

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    // Qt takes a typed number only on Enter and on leaving the box; value() keeps the last.
    setKeyboardTracking(false);
    pause_.setSingleShot(true);
    pause_.setInterval(kTypingPause);
    connect(this, &QSpinBox::valueChanged, this, &SpinEdit::ReportChange);
    connect(lineEdit(), &QLineEdit::textEdited, this, &SpinEdit::Typed);
    // After Qt has read the text: a value it changed has been reported already.
    connect(this, &QAbstractSpinBox::editingFinished, this, &SpinEdit::TakeTyped);
    connect(&pause_, &QTimer::timeout, this, [this] {
        interpretText();
        TakeTyped();
    });
}

void SpinEdit::Typed(const QString& text) {
    QString copy = text;
    int position = lineEdit()->cursorPosition();
    typed_ = true;
    typedWhole_ = validate(copy, position) == QValidator::Acceptable;
    if (typedWhole_) {
        pause_.start();
    } else {
        pause_.stop();
    }
}

void SpinEdit::ReportChange() {
    typed_ = false;
    pause_.stop();
    emit Change();
}

// The value typed is the one the box had: still a change the user made, once.
void SpinEdit::TakeTyped() {
    pause_.stop();
    if (!typed_) return;
    typed_ = false;
    if (typedWhole_) emit Change();
}

void SpinEdit::SetValueQuietly(int value) {
    const QSignalBlocker quiet(this);
    const QSignalBlocker quietText(lineEdit());
    typed_ = false;
    pause_.stop();
    setValue(value);
}
