#pragma once

#include <QMessageBox>

class QTextEdit;

// A message box for a text that can be longer than a box holds, a long path say: the text
// wraps anywhere, not only at spaces (a path has none), scrolls where it is taller than
// half the screen, and can be selected and copied exactly as it is written; Ctrl+C copies
// the whole text where none of it is selected. The box keeps inside the screen's
// available area.
class LongMessageBox : public QMessageBox {
    Q_OBJECT

public:
    LongMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* parent);

    // What shows the text, in place of the box's own label.
    QTextEdit* TextView() const { return view_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitText();

    QTextEdit* view_;
};
