#pragma once

#include <QSpinBox>
#include <QString>

// A spin box that reports every change of its text once: typing, deleting, pasting, the
// arrows and the Up and Down keys, and the correction to the range when it loses focus,
// also a change that keeps its value ("02" for "2"). A plain QSpinBox reports only
// changes of value, and its editor only changes typed into it.
class SpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    // Shows a value without reporting it as a change: for a value restored from
    // elsewhere, whose change has already been handled.
    void SetValueQuietly(int value);

signals:
    void Change();

private:
    void ReportChange();

    QString reported_;  // the text of the last change reported
};
