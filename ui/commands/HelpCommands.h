#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CommandTable;
class QAction;
class QDialog;
class QTextBrowser;
class QWidget;

// The program explains itself: the user's guide (F1, "Справка") in a window of its own,
// not modal, made when first asked for and kept, so that it keeps its place and where it
// was read to; and the box about the program ("О программе"). The guide is the one in
// docs/ (guide.ru.md, guide.en.md), in Russian on a Russian desktop and in English on any
// other.
class HelpCommands : public QObject {
public:
    // Binds the commands "guide" and "about" of `commands`; the guide's window and the
    // about box stand over `window`, the box shown through `execModal` as it stands then.
    HelpCommands(QWidget& window, CommandTable& commands, const std::function<int(QDialog&)>& execModal);

    QAction* const GuideAction;  // "Справка", F1
    QAction* const AboutAction;  // "О программе"

    void ShowGuide();
    void ShowAbout();
    // The guide's window and what shows its text, null before it is first shown.
    QDialog* GuideWindow() const { return guide_; }
    QTextBrowser* GuideView() const { return view_; }

    // The guide's Markdown in the desktop's language, from the program's resources.
    static QString GuideText();
    // The about box's text: the name, version, license, Qt version and home page.
    static QString AboutText();

private:
    QWidget& window_;
    const std::function<int(QDialog&)>& execModal_;
    QDialog* guide_ = nullptr;
    QTextBrowser* view_ = nullptr;
};
