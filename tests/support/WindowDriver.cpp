#include "WindowDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QCursor>
#include <QFileDialog>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Whether the box shows all of its text: its label is wide and tall enough, or, in a
// long message's box, every line fits the view's width and what is taller scrolls.
bool WholeText(const QMessageBox& box) {
    // The long message's view is looked for first; a box without it is measured by QMessageBox's
    // own label, found by Qt's internal object name. A box with neither counts as not showing its
    // text.
    if (const auto* view = box.findChild<QTextEdit*>(QStringLiteral("tarvelina_message_text"))) {
        const QSizeF text = view->document()->size();
        return view->isVisible() && text.width() <= view->viewport()->width() &&
               (text.height() <= view->viewport()->height() || view->verticalScrollBar()->isVisible());
    }
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return label != nullptr && label->minimumSizeHint().width() <= label->width() &&
           label->heightForWidth(label->width()) <= label->height();
}

std::unique_ptr<TForm1> ShownForm() {
    auto form = std::make_unique<TForm1>();
    // On a real X server the pointer is real too: were it over the window when it maps,
    // the server's own enter and motion events would come in among a test's made ones.
    // The warp goes out before the window is mapped, so the server never sends them.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCursor::setPos(form->screen()->geometry().bottomRight());
    form->show();
    form->activateWindow();
    // ADD_FAILURE records the failure without leaving the function, so the caller gets a form in
    // either case.
    if (!QTest::qWaitForWindowActive(form.get())) ADD_FAILURE() << "window never shown";
    return form;
}

}  // namespace

raster::Bitmap BitmapOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    raster::Bitmap bitmap(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) bitmap.View().At(x, y) = static_cast<raster::Color>(rgb.pixel(x, y));
    return bitmap;
}

WindowDriver::WindowDriver() : owned_(ShownForm()), form(*owned_) {
    form.ExecModal = [this](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            box->show();
            const bool unsaved = box->standardButtons().testFlag(QMessageBox::Discard);
            (unsaved ? unsavedQuestions : boxes)
                .push_back({box->windowTitle(), box->text(), WholeText(*box),
                            box->screen()->availableGeometry().contains(box->frameGeometry()), box->icon(),
                            box->standardButtons()});
            box->hide();
            if (unsaved) {
                QMessageBox::StandardButton answer = QMessageBox::Discard;
                if (!unsavedAnswers.empty()) {
                    answer = unsavedAnswers.front();
                    unsavedAnswers.pop_front();
                }
                return static_cast<int>(answer);
            }
            if (!box->standardButtons().testFlag(QMessageBox::Yes)) return static_cast<int>(QMessageBox::Ok);
            QMessageBox::StandardButton answer = QMessageBox::No;
            if (!questionAnswers.empty()) {
                answer = questionAnswers.front();
                questionAnswers.pop_front();
            }
            return static_cast<int>(answer);
        }
        if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
            std::optional<QString> answer;
            if (!printAnswers.empty()) {
                answer = printAnswers.front();
                printAnswers.pop_front();
            }
            if (!answer) return static_cast<int>(QDialog::Rejected);
            // As "print to file" as PDF leaves the printer.
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(*answer);
            return static_cast<int>(QDialog::Accepted);
        }
        if (qobject_cast<QFileDialog*>(&dialog) == nullptr) {
            // Any other dialog is the next answer's to fill in and close; with none left, cancelled.
            if (dialogAnswers.empty()) return static_cast<int>(QDialog::Rejected);
            const std::function<int(QDialog&)> answer = dialogAnswers.front();
            dialogAnswers.pop_front();
            return answer(dialog);
        }
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        if (&files == form.OpenDesignDialog1 || &files == form.SaveDesignDialog1) {
            auto& answers = &files == form.OpenDesignDialog1 ? openAnswers : designSaveAnswers;
            std::optional<QString> answer;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            if (!answer) return static_cast<int>(QDialog::Rejected);
            if (typeOpenAnswers && &files == form.OpenDesignDialog1) return TypeName(files, *answer);
            files.selectFile(*answer);
            return static_cast<int>(QDialog::Accepted);
        }
        const QStringList selected = files.selectedFiles();
        dialogStarts.emplace_back(selected.value(0), files.selectedNameFilter());
        std::optional<SaveAnswer> answer;
        if (!saveAnswers.empty()) {
            answer = saveAnswers.front();
            saveAnswers.pop_front();
        }
        if (!answer) return static_cast<int>(QDialog::Rejected);
        if (!answer->type.isEmpty()) files.selectNameFilter(answer->type);
        files.selectFile(answer->file);
        return ConfirmName(files, answer->replace);
    };
}

WindowDriver::~WindowDriver() = default;

// The widget keeps its title as it was set, including a "[*]" placeholder; the native window has
// the text after Qt has filled that in. Before a native window exists, the widget's title is used.
QString ShownTitle(const QWidget& window) {
    return window.windowHandle() != nullptr ? window.windowHandle()->title() : window.windowTitle();
}

// Confirms the name as the dialog's Save button does, which asks with a modal box of its
// own before replacing a file: that box is answered with a click on Yes or No.
int WindowDriver::ConfirmName(QFileDialog& dialog, bool replace) {
    QPointer<QMessageBox> answered;
    QTimer watch;
    // An interval of 0 fires whenever the event loop is idle, including the nested loop in which
    // accept() waits for the replace question. That is how the click arrives while accept() has
    // not yet returned.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box may still be the active one when the timer fires again, and must not be answered
        // twice. QPointer turns null once the box is deleted, so a later box at the same address
        // still counts as new.
        if (question == nullptr || question == answered) return;
        answered = question;
        replaceQuestions.push_back(question->text());
        QAbstractButton* button = question->button(replace ? QMessageBox::Yes : QMessageBox::No);
        if (button == nullptr) {
            ADD_FAILURE() << "the replace question has no Yes or No";
            // Closes the box all the same, or accept() would wait for an answer for ever.
            question->reject();
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    });
    watch.start();
    // Answering No can make accept() return without closing the dialog and setting a result;
    // result() then still gives this Rejected.
    dialog.setResult(QDialog::Rejected);
    // QFileDialog makes accept() protected, while it is public in QDialog; being virtual, the call
    // through the base still runs the file dialog's version.
    static_cast<QDialog&>(dialog).accept();  // the file dialog's own, as its Save button calls it
    watch.stop();
    return dialog.result();
}

// Types the name once the dialog shows, into its name box, where the focus starts. The
// completion list shows once the dialog has read the folder: until then the last key is
// typed again. A dialog that Return does not close is cancelled, as a failure.
int WindowDriver::TypeName(QFileDialog& dialog, const QString& name) {
    QTimer::singleShot(0, &dialog, [&dialog, name] {
        auto* completer = dialog.findChild<QCompleter*>();
        if (completer == nullptr || name.isEmpty()) {
            ADD_FAILURE() << "the dialog has no completion";
            dialog.reject();
            return;
        }
        if (!QTest::qWaitFor([&dialog] { return dialog.isAncestorOf(QApplication::focusWidget()); }))
            ADD_FAILURE() << "the dialog never took the keyboard";
        for (const QChar c : name) PressOnScreen(Qt::Key_unknown, {}, c);
        for (int i = 0; i < 200 && !completer->popup()->isVisible(); ++i) {
            PressOnScreen(Qt::Key_Backspace);
            PressOnScreen(Qt::Key_unknown, {}, name.back());
            QTest::qWait(20);
        }
        if (!completer->popup()->isVisible()) ADD_FAILURE() << "the completion list never showed";
        PressOnScreen(Qt::Key_Return);
        QTimer::singleShot(5000, &dialog, [&dialog] {
            if (!dialog.isVisible()) return;
            ADD_FAILURE() << "Return left the dialog open";
            dialog.reject();
        });
    });
    const int result = dialog.exec();
    // As the desktop gives the keyboard back to the window once its dialog is gone.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) ADD_FAILURE() << "the window never took the keyboard back";
    return result;
}

void WindowDriver::PressOnScreen(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, static_cast<QWindow*>(nullptr), key, text, modifiers);
}

void WindowDriver::Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

void WindowDriver::Build() { Click(form.Button1); }

void WindowDriver::ChooseFromDrawingMenu(const QString& text) {
    // The form's window: itself, or the program's window around it.
    QWidget* window = form.window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, form.Image1->mapTo(window, QPoint(40, 30)));
    QMenu* menu = form.Image1Menu;
    ASSERT_TRUE(menu->isVisible());
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    FAIL() << "no " << text.toStdString() << " in the menu";
}

void WindowDriver::SetChecked(QCheckBox* box, bool checked) {
    // A click toggles the box, so one that already has the wanted state is left alone.
    if (box->isChecked() != checked) Click(box);
}

void WindowDriver::Type(QSpinBox* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

QString ShownMenuText(const QAction& action) {
    const QString key = action.shortcut().toString(QKeySequence::PortableText);
    return key.isEmpty() ? action.text() : action.text() + QLatin1Char('\t') + key;
}

QString RestingTip(QWidget* widget) {
    QHelpEvent rest(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &rest);
    return widget->toolTip();
}

void Hover(QWidget* widget, QPoint at) {
    QWidget* window = widget->window();
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at));
}

void WindowDriver::Drag(QWidget* picture, QPoint press, const std::vector<QPoint>& moves, Qt::MouseButton button) {
    QTest::mousePress(picture, button, {}, press);
    for (const QPoint& point : moves) QTest::mouseMove(picture, point);
    // The button is released at the last point moved to; without moves, at the press point, which
    // makes a plain click.
    QTest::mouseRelease(picture, button, {}, moves.empty() ? press : moves.back());
}

void WindowDriver::DropFile(const QString& path) { DropUrl(QUrl::fromLocalFile(path)); }

void WindowDriver::DropUrl(const QUrl& url) {
    QMimeData data;
    data.setUrls({url});
    const QPoint at = form.Image1->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted()) return;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
    QCoreApplication::processEvents();
}

void WindowDriver::Press(Qt::Key key, Qt::KeyboardModifiers modifiers, int times) {
    for (int i = 0; i < times; ++i) {
        // Asked again for each press, since a key such as Tab can move the focus to another
        // widget.
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) focus = &form;
        QTest::keyClick(focus, key, modifiers);
    }
}

void WindowDriver::ResizeDrawingArea(int width, int height) {
    // What the window has beside the picture is added to the wanted width: with a window of 800
    // and a picture of 600, asking for 700 gives 900. The height is the window's own.
    form.resize(width + form.width() - form.Image1->width(), height);  // the panel's place, scrolling or not
    QCoreApplication::processEvents();
}
