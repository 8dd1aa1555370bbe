/*
 * Answers the commands "guide" and "about". The guide is a window made at the first request, kept,
 * and shown again later without blocking; its text goes from a resource through GuideText and
 * GuideHtml into the text browser. The about box is made anew each time and run through
 * `execModal_`.
 */
#include "HelpCommands.h"

#include "CommandTable.h"

#include "GuideHtml.h"

#include "ui/platform/ProgramIcon.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Asks for the system's locale, not the program's default one, which can be set apart from it.
bool RussianDesktop() { return QLocale::system().language() == QLocale::Russian; }

}  // namespace

HelpCommands::HelpCommands(QWidget& window, CommandTable& commands, const std::function<int(QDialog&)>& execModal)
    : QObject(&window),
      GuideAction(commands.Bind("guide", this, &HelpCommands::ShowGuide)),
      AboutAction(commands.Bind("about", this, &HelpCommands::ShowAbout)),
      window_(window),
      execModal_(execModal) {}

QString HelpCommands::GuideText() {
    QFile file(RussianDesktop() ? QStringLiteral(":/guide/guide.ru.md") : QStringLiteral(":/guide/guide.en.md"));
    // With no text to read the guide's window still opens, but empty.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void HelpCommands::ShowGuide() {
    // Language, text and size are settled here once; later calls only bring the same window back.
    if (guide_ == nullptr) {
        // A window of its own beside the main one, which stays usable while the guide is read.
        guide_ = new QDialog(&window_, Qt::Window);
        guide_->setWindowTitle(RussianDesktop() ? QStringLiteral("Справка — Тарвелина")
                                                : QStringLiteral("Tarvelina: the user's guide"));
        // The desktop's own font for reading, not the panel's narrow one.
        guide_->setFont(QApplication::font());
        view_ = new QTextBrowser(guide_);
        // Web links open in the desktop's browser instead of replacing the guide in this view.
        view_->setOpenExternalLinks(true);
        view_->document()->setDocumentMargin(12);
        view_->setHtml(GuideHtml(GuideText()));
        auto* layout = new QVBoxLayout(guide_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
        // As wide as the guide's tables read well, and no larger than the screen.
        QSize size(720, 640);
        // At most nine tenths of the free area each way: on 1024 by 600 the limit is 922 by 540,
        // so the window becomes 720 by 540.
        if (const QScreen* screen = window_.screen())
            size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
        guide_->resize(size);
    }
    guide_->show();
    // If the guide is already open, perhaps behind other windows, show() alone would not bring it
    // forward.
    guide_->raise();
    guide_->activateWindow();
}

QString HelpCommands::AboutText() {
    const QString homepage = QStringLiteral(TARVELINA_HOMEPAGE);
    // One arg() call fills all the places in a single pass, so a "%" in a value is not taken for a
    // place. The homepage is escaped because it stands both in the attribute and in the text.
    return QStringLiteral(
               "<p><b>Тарвелина</b> (Tarvelina), версия %1</p>"
               "<p>Рисует самоподобные кривые по шаблонам, изогнутым мышью.</p>"
               "<p>Лицензия MIT. © 2026 The Tarvelina developers.</p>"
               "<p>Работает на Qt %2.</p>"
               "<p><a href=\"%3\">%3</a></p>")
        .arg(QStringLiteral(TARVELINA_VERSION), QString::fromLatin1(qVersion()), homepage.toHtmlEscaped());
}

void HelpCommands::ShowAbout() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("О программе"), AboutText(), QMessageBox::Ok, &window_);
    box.setTextFormat(Qt::RichText);
    // Lets the homepage link be followed and the text be selected, by mouse or keyboard.
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    box.setIconPixmap(ProgramIcon().pixmap(64));
    execModal_(box);
}
