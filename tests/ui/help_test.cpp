// The program explains itself: the user's guide (F1), the box about the program and the
// controls' tips. The guide's language follows the desktop's (run again under
// LANG=ru_RU.UTF-8 and LANG=C as DesktopLocale).
#include "tests/support/ProgramRun.h"
#include "tests/support/WindowDriver.h"
#include "ui/commands/GuideHtml.h"
#include "ui/commands/HelpCommands.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

QString SourceText(const QString& path) {
    QFile file(QStringLiteral(TARVELINA_SOURCE_DIR "/") + path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The lines of a guide that give its shape: headings and table rows, each cut to its
// first cell's marks (the words differ between the languages, the shape must not).
QStringList Shape(const QString& markdown) {
    QStringList shape;
    for (const QString& line : markdown.split(u'\n')) {
        if (line.startsWith(u'#')) shape << line.section(u' ', 0, 0);
        if (line.startsWith(u'|')) shape << QStringLiteral("|");
    }
    return shape;
}

// The guides in docs/, which the README links to, are the ones the program shows, word
// for word, and the Russian guide has the same sections and table rows: one cannot change
// without the other.
TEST(UserGuide, TheGuidesInDocsAreTheOnesTheProgramShows) {
    const QString english = SourceText(QStringLiteral("docs/guide.en.md"));
    ASSERT_FALSE(english.isEmpty());

    QFile shownEnglish(QStringLiteral(":/guide/guide.en.md"));
    QFile shownRussian(QStringLiteral(":/guide/guide.ru.md"));
    ASSERT_TRUE(shownEnglish.open(QIODevice::ReadOnly) && shownRussian.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(shownEnglish.readAll()), english);
    const QString russian = QString::fromUtf8(shownRussian.readAll());
    EXPECT_EQ(russian, SourceText(QStringLiteral("docs/guide.ru.md")));
    EXPECT_EQ(Shape(russian), Shape(english));
    EXPECT_GT(Shape(english).size(), 10);
}

// The little Markdown the guide uses, as HTML: no Markdown reader of Qt's is needed.
TEST(UserGuide, TheGuidesMarkdownBecomesHeadingsParagraphsAndTables) {
    const QString html =
        GuideHtml(QStringLiteral("## Keys\n\nPress `F1` & <go>\nnow, or a lone ` tick.\n\n"
                                 "| keys | what |\n|---|---|\n| `F1` | the guide |\n"));
    for (const char* part : {"<h2>Keys</h2>", "<p>Press <code>F1</code> &amp; &lt;go&gt; now, or a lone ` tick.</p>",
                             "<th>keys</th><th>what</th>", "<td><code>F1</code></td><td>the guide</td>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(part))) << part << "\n" << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("---")));
    EXPECT_FALSE(html.contains(QStringLiteral("|")));
}

// F1, wherever the focus is, opens the guide in a window of its own, in the desktop's
// language; the main window stays usable, and F1 again shows the same window.
TEST(DesktopLocale, F1OpensOneGuideWindowInTheDesktopsLanguage) {
    WindowDriver driver;
    TForm1& form = driver.form;
    ASSERT_EQ(form.Help->GuideWindow(), nullptr);
    driver.Press(Qt::Key_F1);
    QDialog* guide = form.Help->GuideWindow();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_FALSE(guide->isModal());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(guide));
    EXPECT_TRUE(form.screen()->availableGeometry().contains(guide->geometry())) << guide->width();

    const bool russian = QLocale::system().language() == QLocale::Russian;
    const QString shown = form.Help->GuideView()->toPlainText();
    EXPECT_TRUE(
        shown.startsWith(russian ? QStringLiteral("Как пользоваться Тарвелиной") : QStringLiteral("Using Tarvelina")))
        << shown.left(80).toStdString();
    // Shown as a document, not as the Markdown's marks.
    EXPECT_FALSE(shown.contains(QStringLiteral("##"))) << shown.left(200).toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("|---|")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Ctrl+Shift+Z")));

    // Closed and opened again, from another control: the same window.
    guide->close();
    QTest::qWait(20);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    driver.Type(form.SpinEdit2, QStringLiteral("7"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("128"));
    form.Image2->setFocus(Qt::TabFocusReason);
    driver.Press(Qt::Key_F1);
    EXPECT_EQ(form.Help->GuideWindow(), guide);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(form.findChildren<QTextBrowser*>().size(), 1);
}

// The box about the program gives the version the command line gives, the license, the
// Qt it runs on and the home page, in one box that shows all of it on the screen.
TEST(AboutBox, NamesTheProgramItsVersionLicenseQtAndHomePage) {
    const ProgramRun version = RunProgram({QStringLiteral("--version")}, true);
    ASSERT_EQ(version.status, 0);
    const QString number = version.out.section(u'\n', 0, 0).section(u' ', 1);
    ASSERT_FALSE(number.isEmpty());

    WindowDriver driver;
    EXPECT_EQ(driver.form.Help->AboutAction->text(), QStringLiteral("О программе"));
    EXPECT_EQ(driver.form.Help->GuideAction->shortcut(), QKeySequence(Qt::Key_F1));
    driver.form.Help->AboutAction->trigger();
    ASSERT_EQ(driver.boxes.size(), 1u);
    const ShownBox& box = driver.boxes[0];
    EXPECT_EQ(box.title, QStringLiteral("О программе"));
    for (const QString& part :
         {QStringLiteral("Тарвелина"), QStringLiteral("версия ") + number, QStringLiteral("Лицензия MIT"),
          QStringLiteral("Qt ") + QString::fromLatin1(qVersion()), QStringLiteral(TARVELINA_HOMEPAGE)})
        EXPECT_TRUE(box.text.contains(part)) << part.toStdString() << " in " << box.text.toStdString();
    EXPECT_TRUE(box.wholeText);
    EXPECT_TRUE(box.insideScreen);
}

// Every control of the panel, both editors and the drawing area have a short Russian tip;
// the editors' and the drawing's name their keys; resting the pointer shows the tip, in a
// number box as on its frame.
TEST(ControlTips, EveryControlTellsWhatItDoesAndItsKeys) {
    WindowDriver driver;
    TForm1& form = driver.form;
    QList<QWidget*> controls;
    for (QWidget* child : form.Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&form)) controls << child;
    ASSERT_EQ(controls.size(), 16);
    controls << form.Image1;
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (QWidget* control : controls) {
        const QString tip = control->toolTip();
        EXPECT_TRUE(tip.contains(cyrillic)) << control->objectName().toStdString();
        for (const QString& line : tip.split(u'\n'))
            EXPECT_LE(line.size(), 80) << control->objectName().toStdString() << ": " << line.toStdString();
    }
    for (QWidget* editor : {static_cast<QWidget*>(form.Image2), static_cast<QWidget*>(form.Image3)}) {
        for (const char* key : {"Перетащите", "Page Up", "Page Down", "стрелки", "Insert", "Delete", "меню"})
            EXPECT_TRUE(editor->toolTip().contains(QString::fromUtf8(key))) << key;
    }
    EXPECT_TRUE(form.Image1->toolTip().contains(QStringLiteral("меню")));
    EXPECT_NE(form.Image2->toolTip(), form.Image3->toolTip());
    for (QWidget* save : {form.Button2, form.Button3, form.Button4})
        EXPECT_TRUE(save->toolTip().contains(QStringLiteral("в файл BMP, PNG, SVG или PDF")))
            << save->toolTip().toStdString();

    auto* text = form.SpinEdit2->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    const QPoint at = text->rect().center();
    QHelpEvent hover(QEvent::ToolTip, at, text->mapToGlobal(at));
    QCoreApplication::sendEvent(text, &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), form.SpinEdit2->toolTip());
    QToolTip::hideText();
}

}  // namespace
