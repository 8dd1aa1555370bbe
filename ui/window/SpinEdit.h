#pragma once

#include <QSpinBox>
#include <QString>
#include <QTimer>

// A spin box that reports a change once the number in it is whole: a number typed is
// taken on Enter, on leaving the box, or after a short pause with a value in range, as
// one change, also one that keeps its value ("02" for "2"); the arrows and the Up and
// Down keys report each step at once. While a number is being typed, value() stays the
// last one taken, and a text that is not yet a number in range ("1" on the way to "12"
// in 2..15) is never taken: leaving the box puts the last value back.
class SpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    // Shows a value without reporting it as a change: for a value restored from
    // elsewhere, whose change has already been handled. A number being typed is dropped.
    void SetValueQuietly(int value);

    // How long typing must rest before a number in range is taken, in milliseconds.
    static constexpr int kTypingPause = 800;

signals:
    void Change();

private:
    void Typed(const QString& text);
    void ReportChange();
    void TakeTyped();

    QTimer pause_;
    bool typed_ = false;       // typed since the last change reported
    bool typedWhole_ = false;  // and what was typed last is a number in range
};
