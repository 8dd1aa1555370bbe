#include "LongMessageBox.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The screen area a window over `widget` may take.
QRect AvailableArea(const QWidget* widget) {
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

}  // namespace

LongMessageBox::LongMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                               QWidget* parent)
    : QMessageBox(icon, title, text, buttons, parent), view_(new QTextEdit(this)) {
    // The box's label only wraps at spaces and grows without end; the view takes its
    // place in the layout, while the box keeps the text as its own (Ctrl+C copies it).
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    int row = 0;
    int column = 1;
    int rowSpan = 1;
    int columnSpan = 1;
    if (label != nullptr && grid != nullptr) {
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
        label->hide();
    }
    view_->setObjectName(QStringLiteral("tarvelina_message_text"));
    view_->setPlainText(text);
    view_->setReadOnly(true);
    view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view_->setFocusPolicy(Qt::ClickFocus);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->document()->setDocumentMargin(0);
    view_->viewport()->setAutoFillBackground(false);  // the box's ground, as a label has
    if (grid != nullptr) grid->addWidget(view_, row, column, rowSpan, columnSpan);
    FitText();
}

// The view as wide as the text up to half the screen (500 pixels at most, as the box's own
// label would be), and as tall as the wrapped text up to half the screen, scrolling beyond.
void LongMessageBox::FitText() {
    const QRect area = AvailableArea(parentWidget() != nullptr ? parentWidget() : this);
    const std::unique_ptr<QTextDocument> document(view_->document()->clone());
    document->setDefaultFont(view_->font());
    document->setTextWidth(-1);  // unwrapped, to find the text's own width
    const int widest = std::max(std::min(area.width() / 2, 500), 100);
    const int width = std::min(static_cast<int>(std::ceil(document->idealWidth())) + 1, widest);
    document->setTextWidth(width);
    const int textHeight = static_cast<int>(std::ceil(document->size().height()));
    const int tallest = std::max(area.height() / 2, view_->fontMetrics().lineSpacing());
    int viewWidth = width;
    if (textHeight > tallest) {
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        viewWidth += view_->verticalScrollBar()->sizeHint().width();
    } else {
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    view_->setFixedSize(viewWidth, std::min(textHeight, tallest));
}

void LongMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    // Centred over its window, the box may stand out of the screen: moved inside.
    const QRect area = AvailableArea(this);
    QRect frame = frameGeometry();
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

void LongMessageBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) && !view_->textCursor().hasSelection()) {
        QGuiApplication::clipboard()->setText(text());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}
