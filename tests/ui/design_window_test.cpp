// Design files in the window: Ctrl+O, Ctrl+S, the drawing area's menu and dropped files,
// driven with real events; a saved design opens to the same pictures, a bad file to a box.
#include "design/DesignFile.h"
#include "pictures/BmpFormat.h"
#include "tests/support/FileContents.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"
#include "wording/DesignProblemText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Checks how the window opens, saves and accepts dropped design files, by what it shows, the bytes
// on disk and the boxes it raises. A test first queues answers for the dialogs and questions in
// the driver, then sends the key, click or drop that brings them up. Snapshots from StateOf,
// compared by ExpectSameState, prove that a refused file altered nothing, while the title tells
// which file the window holds and whether changes are unsaved. Boxes pile up in the driver until a
// test clears them, so counts of boxes depend on where that happens.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT returns from this helper only: the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Everything the window shows of a design and its drawing.
struct WindowState {
    Design design;
    raster::Bitmap template1, template2, drawing;
    QString segmentCount;
    QString title;
};

WindowState StateOf(const TForm1& form) {
    // The values must follow the order of WindowState's members: Image2 and Image3 hold the
    // templates and Image1 the drawing. The three bitmaps share one type, so a swap would still
    // compile. The snapshot owns its bitmaps, and later edits in the window do not reach it.
    return {form.CurrentDesign(),   form.Image2->Picture(), form.Image3->Picture(),
            form.Image1->Picture(), form.Edit1->text(),     ShownTitle(form)};
}

void ExpectSameState(const WindowState& before, const WindowState& after, const std::string& name) {
    // Coordinates are compared bit for bit, so even a last-digit change from a trip through text
    // would show.
    EXPECT_TRUE(SameBits(before.design, after.design)) << name;
    EXPECT_TRUE(SamePicture(name + "-template1", before.template1, after.template1));
    EXPECT_TRUE(SamePicture(name + "-template2", before.template2, after.template2));
    EXPECT_TRUE(SamePicture(name + "-drawing", before.drawing, after.drawing));
    EXPECT_EQ(before.segmentCount, after.segmentCount) << name;
    EXPECT_EQ(before.title, after.title) << name;
}

void PressCtrl(TForm1& form, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the focused widget, as a user's would; the form stands in when nothing has
    // the focus, since keyClick needs a widget to send to.
    QTest::keyClick(focus != nullptr ? focus : &form, key, Qt::ControlModifier);
}

// Shapes a design the start has nothing of: both templates on and bent, other counts
// and steps.
void ShapeADesign(WindowDriver& driver) {
    TForm1& form = driver.form;
    // Each count is typed before its drag, because the press point belongs to that count: the
    // start's two segments have their vertex at (100, 50), while three have one near (83, 50).
    driver.Type(form.SpinEdit1, QStringLiteral("3"));
    driver.Drag(form.Image2, {83, 50}, {{80, 20}, {77, 12}});
    // Only the second template needs switching on; the first is on from the start.
    driver.SetChecked(form.CheckBox2, true);
    driver.Type(form.SpinEdit3, QStringLiteral("4"));
    driver.Drag(form.Image3, {100, 50}, {{104, 83}});
    driver.Type(form.SpinEdit2, QStringLiteral("6"));
}

// A right click as the window system delivers it, so that Qt makes the context menu event.
void RightClick(TForm1& form, QPoint inDrawing) {
    // The click goes to the window and not to a widget, so the point is first mapped from the
    // drawing area's coordinates to the form's.
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, form.Image1->mapTo(&form, inDrawing));
}

class DesignFiles : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return folder.filePath(name); }

    // Each test gets a fixture of its own, so this folder starts empty and is removed with its
    // files afterwards.
    QTemporaryDir folder;
};

TEST_F(DesignFiles, ASavedDesignOpensToTheSamePicturesAndDrawing) {
    // These outlive the first window, which is destroyed at the end of the inner scope. The second
    // window can then get the design only from the file.
    WindowState saved;
    raster::Bitmap built;
    {
        WindowDriver driver;
        ShapeADesign(driver);
        // Taken before the save, so its title is still that of an unsaved design; ExpectSameState
        // would fail on it, and the checks below compare single fields.
        saved = StateOf(driver.form);
        // The answer has no extension; the title and the file read back below show that .tarvelina
        // is added.
        driver.designSaveAnswers.push_back(PathOf(QStringLiteral("узор")));
        PressCtrl(driver.form, Qt::Key_S);
        EXPECT_EQ(ShownTitle(driver.form), QStringLiteral("узор.tarvelina — Тарвелина"));
        driver.Build();
        built = driver.form.Image1->Picture();
        EXPECT_TRUE(driver.boxes.empty());
    }
    // Reading the file without a window separates a fault in saving from one in opening.
    const DesignReading file = ReadDesignFile(PathOf(QStringLiteral("узор.tarvelina")).toStdString());
    ASSERT_TRUE(file.design) << DesignProblemText(file.problem);
    EXPECT_TRUE(SameBits(*file.design, saved.design));

    WindowDriver driver;
    TForm1& form = driver.form;
    EXPECT_EQ(ShownTitle(form), QStringLiteral("Тарвелина"));
    // Opening sets the templates and counts but must not build: the drawing has to stay equal to
    // this one until Build is called.
    const raster::Bitmap blank = form.Image1->Picture();
    driver.openAnswers.push_back(PathOf(QStringLiteral("узор.tarvelina")));
    PressCtrl(form, Qt::Key_O);
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_TRUE(SameBits(form.CurrentDesign(), saved.design));
    EXPECT_EQ(form.SpinEdit1->value(), 3);
    EXPECT_EQ(form.SpinEdit3->value(), 4);
    EXPECT_EQ(form.SpinEdit2->value(), 6);
    EXPECT_EQ(form.Edit1->text(), saved.segmentCount);
    EXPECT_TRUE(SamePicture("opened-template1", saved.template1, form.Image2->Picture()));
    EXPECT_TRUE(SamePicture("opened-template2", saved.template2, form.Image3->Picture()));
    EXPECT_TRUE(SamePicture("opened-nothing-built", blank, form.Image1->Picture()));
    EXPECT_EQ(ShownTitle(form), QStringLiteral("узор.tarvelina — Тарвелина"));
    driver.Build();
    EXPECT_TRUE(SamePicture("opened-built", built, form.Image1->Picture()));
}

struct BadDesign {
    const char* name;
    QByteArray contents;  // written as the file; a null array makes no file
    const char* reason;   // a part of the box's text after the file's name
};

TEST_F(DesignFiles, ABadFileShowsItsNameAndReasonAndChangesNothing) {
    const QByteArray good = QByteArray::fromStdString(DesignText(StartDesign()));
    // Works on a copy, so each row starts from the good text. A pattern that is not found changes
    // nothing, and the file would then open without a box and fail the count below; the patterns
    // must therefore match DesignText to the character.
    const auto edited = [&](const char* from, const char* to) { return QByteArray(good).replace(from, to); };
    // Rows with a range step outside it: 16 segments against 2 to 15, 21 steps against 0 to 20,
    // 1e10 against a limit of 1e9. Removing the vertex [100, 50] leaves 2 vertices where 2
    // segments need 3. The binary row passes its length, 16, because the text holds zero bytes:
    // taken as a plain C string it would end after the first 8.
    const BadDesign bad[] = {
        {"missing", QByteArray(), "файл не открывается"},
        {"empty", QByteArray(""), "файл пуст"},
        {"truncated", good.left(good.size() - 8), "файл обрывается на строке"},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "это не текстовый файл"},
        {"newer", edited("\"version\": 1", "\"version\": 7"), "более новой версией"},
        {"segments", edited("\"segments\": 2", "\"segments\": 16"), "«templates[0].segments» должно быть от 2 до 15"},
        {"vertices", edited("[100, 50],", ""), "«templates[0].vertices» 2 вершины"},
        {"steps", edited("\"steps\": 5", "\"steps\": 21"), "«steps» должно быть от 0 до 20"},
        {"nan", edited("[100, 50]", "[100, \"NaN\"]"), "не число (NaN)"},
        {"far", edited("[100, 50]", "[1e10, 50]"), "вне пределов ±1000000000"},
    };
    WindowDriver driver;
    TForm1& form = driver.form;
    ShapeADesign(driver);
    driver.Build();
    // Taken after a build, so a refused file that cleared the drawing or the segment count would
    // be noticed.
    const WindowState before = StateOf(form);
    for (const BadDesign& file : bad) {
        const QString path = PathOf(QString::fromUtf8(file.name) + QStringLiteral(".tarvelina"));
        // isNull, not isEmpty: the "empty" row must still write a file of no bytes, and only the
        // "missing" row goes without one.
        if (!file.contents.isNull()) WriteFile(path, file.contents);
        driver.boxes.clear();
        driver.openAnswers.push_back(path);
        PressCtrl(form, Qt::Key_O);
        // ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(driver.boxes.size(), 1U) << file.name;
        const ShownBox& box = driver.boxes.front();
        EXPECT_EQ(box.icon, QMessageBox::Critical) << file.name;
        EXPECT_TRUE(
            box.text.startsWith(QStringLiteral("Не удаётся открыть узор «%1»: ").arg(QDir::toNativeSeparators(path))))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QString::fromUtf8(file.reason))) << box.text.toStdString();
        EXPECT_TRUE(box.wholeText) << file.name;
        ExpectSameState(before, StateOf(form), file.name);
    }

    // A folder, and a 100 MB file (sparse, so nothing is written), are refused at once.
    const QString huge = PathOf(QStringLiteral("huge.tarvelina"));
    WriteFile(huge, {});
    // resize_file needs an existing file, hence the empty one written first. The braces make the
    // product, 104857600, a uintmax_t calculation.
    std::filesystem::resize_file(huge.toStdString(), std::uintmax_t{100} * 1024 * 1024);
    for (const QString& path : {folder.path(), huge}) {
        driver.boxes.clear();
        // These two arrive by drop, so the refusal is checked on that way in as well as through
        // the dialog.
        driver.DropFile(path);
        ASSERT_EQ(driver.boxes.size(), 1U);
        EXPECT_TRUE(driver.boxes.front().text.contains(path == huge ? QStringLiteral("слишком велик")
                                                                    : QStringLiteral("это папка")));
        ExpectSameState(before, StateOf(form), path.toStdString());
    }
}

TEST_F(DesignFiles, TheDrawingAreasMenuOffersTheCommands) {
    WindowDriver driver;
    TForm1& form = driver.form;
    RightClick(form, {40, 30});
    QMenu* menu = form.Image1Menu;
    ASSERT_TRUE(menu->isVisible());
    QStringList texts;
    // Separators are actions too and have no text, so they appear as empty strings in the expected
    // list and count in the indices used below.
    for (const QAction* action : menu->actions()) texts << action->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Новый узор"),
                                  QStringLiteral("Открыть узор…"),
                                  QStringLiteral("Недавние узоры"),
                                  QStringLiteral("Образцы"),
                                  QStringLiteral("Сохранить узор"),
                                  QStringLiteral("Сохранить узор как…"),
                                  QString(),
                                  QStringLiteral("Сохранить нарисованное в файл…"),
                                  QStringLiteral("Копировать рисунок"),
                                  QStringLiteral("Печать…"),
                                  QStringLiteral("Показать шаги"),
                                  QStringLiteral("Сохранить анимацию…"),
                                  QStringLiteral("Переходы между шагами"),
                                  QStringLiteral("Оформление линий"),
                                  QString(),
                                  QStringLiteral("Отменить"),
                                  QStringLiteral("Повторить"),
                                  QString(),
                                  QStringLiteral("Строить сразу"),
                                  QString(),
                                  QStringLiteral("До пикселя"),
                                  QStringLiteral("Порог до пикселя"),
                                  QString(),
                                  QStringLiteral("Вписать кривую"),
                                  QStringLiteral("Вписывать кривую при сохранении, копировании и печати"),
                                  QString(),
                                  QStringLiteral("Справка"),
                                  QStringLiteral("О программе")}));
    // Each entry's shortcut, in the same order, "|" between them.
    const QStringList keys = QStringLiteral(
                                 "Ctrl+N|Ctrl+O|||Ctrl+S|Ctrl+Shift+S|||Ctrl+Shift+C|Ctrl+P|F6|||||Ctrl+Z|Ctrl+Shift+Z|"
                                 "|Ctrl+F5|||||Ctrl+9|||F1|")
                                 .split(QLatin1Char('|'));
    // The loop indexes both lists, so unequal lengths must stop the test here. The closing "|" of
    // the key string yields the empty last field, for the entry without a shortcut.
    ASSERT_EQ(keys.size(), menu->actions().size());
    for (int i = 0; i < menu->actions().size(); ++i)
        EXPECT_EQ(menu->actions()[i]->shortcut(), QKeySequence(keys[i])) << i;
    const auto choose = [&](int index) {
        // Clicks the entry where the menu draws it, so the menu must be open. The index counts
        // from 0 with separators included: 1 opens a design, 4 saves it, 7 saves the drawing. A
        // new entry above them shifts these numbers.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[index]).center());
        EXPECT_FALSE(menu->isVisible());
    };

    // "save the drawing" is the picture dialog of Button2
    driver.Build();
    // With neither an extension nor a chosen filter, the picture is expected as drawing.bmp.
    driver.saveAnswers.push_back(WindowDriver::SaveAnswer{PathOf(QStringLiteral("drawing")), {}});
    choose(7);
    const std::vector<std::uint8_t> bmp = EncodeBmp(form.Image1->Picture());
    EXPECT_EQ(Contents(PathOf(QStringLiteral("drawing.bmp"))),
              QByteArray(reinterpret_cast<const char*>(bmp.data()), static_cast<qsizetype>(bmp.size())));

    // the Menu key opens it too, wherever the focus is
    form.SpinEdit2->setFocus();
    QTest::keyClick(form.SpinEdit2, Qt::Key_Menu);
    ASSERT_TRUE(menu->isVisible());
    driver.designSaveAnswers.push_back(PathOf(QStringLiteral("from-menu.tarvelina")));
    choose(4);
    EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("from-menu.tarvelina"))));

    // The file was saved before this drag and holds the start design. Without the drag, the window
    // would already match it and opening would prove nothing.
    driver.Drag(form.Image2, {100, 50}, {{100, 10}});
    RightClick(form, {300, 200});
    driver.openAnswers.push_back(PathOf(QStringLiteral("from-menu.tarvelina")));
    choose(1);
    EXPECT_TRUE(SameBits(form.CurrentDesign(), StartDesign()));
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(DesignFiles, ADroppedDesignOpensAndTheTitleNamesIt) {
    WindowDriver driver;
    TForm1& form = driver.form;
    ShapeADesign(driver);
    const Design shaped = form.CurrentDesign();
    driver.designSaveAnswers.push_back(PathOf(QStringLiteral("мой узор.tarvelina")));
    PressCtrl(form, Qt::Key_S);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("мой узор.tarvelina — Тарвелина"));

    // Written directly and not by the window, so the drop is the first the window hears of this
    // file.
    WriteFile(PathOf(QStringLiteral("start.tarvelina")), QByteArray::fromStdString(DesignText(StartDesign())));
    driver.DropFile(PathOf(QStringLiteral("start.tarvelina")));
    EXPECT_TRUE(SameBits(form.CurrentDesign(), StartDesign()));
    EXPECT_EQ(ShownTitle(form), QStringLiteral("start.tarvelina — Тарвелина"));

    // Going back to the first file shows that a drop replaces both the design and the name each
    // time, not just once.
    driver.DropFile(PathOf(QStringLiteral("мой узор.tarvelina")));
    EXPECT_TRUE(SameBits(form.CurrentDesign(), shaped));
    EXPECT_EQ(ShownTitle(form), QStringLiteral("мой узор.tarvelina — Тарвелина"));
    EXPECT_TRUE(driver.boxes.empty());
}

#ifndef _WIN32
// A name in Windows-1251, as old archives hold them, is no UTF-8: dropped as a file
// manager drops it, its own bytes %-encoded, the design opens, and Ctrl+S saves it back
// under those same bytes.
TEST_F(DesignFiles, ADroppedDesignWhoseNameIsNotUtf8OpensAndSavesUnderItsOwnName) {
    WindowDriver driver;
    TForm1& form = driver.form;
    Design other = StartDesign();
    other.steps = 7;
    other.templates[1].on = true;
    // 0xCF opens a two-byte UTF-8 sequence and 0xF0 cannot continue it, so the name is invalid as
    // UTF-8 from its first byte.
    const std::string name = "\xcf\xf0\xe8\xec\xe5\xf0 1.tarvelina";  // "Пример 1"
    // The path is joined from bytes, since passing the name through a QString could replace the
    // bytes that do not decode.
    const std::filesystem::path file = std::filesystem::path(QFile::encodeName(folder.path()).toStdString()) / name;
    std::ofstream(file, std::ios::binary) << DesignText(other);

    // Percent-encoding turns each such byte into plain ASCII, 0xCF into %CF, and leaves "/" alone.
    // The path begins with "/", which gives the URL its three slashes.
    driver.DropUrl(QUrl::fromEncoded("file://" + QByteArray::fromStdString(file.string()).toPercentEncoding("/")));
    EXPECT_TRUE(driver.boxes.empty()) << (driver.boxes.empty() ? "" : driver.boxes[0].text.toStdString());
    EXPECT_TRUE(SameBits(form.CurrentDesign(), other));

    // A design other than the one on disk, so the text read back below can match only if Ctrl+S
    // really wrote the file.
    form.ChangeDesign(StartDesign());
    // No save answer is queued: the document already has a file, so Ctrl+S must write to it
    // without asking for a name.
    PressCtrl(form, Qt::Key_S);
    EXPECT_TRUE(driver.boxes.empty());
    std::ifstream saved(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, DesignText(StartDesign()));
    // A save under a converted name would leave a second file beside the first; a count of one
    // rules that out.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    std::filesystem::remove(file);  // a name QTemporaryDir's own text of it would not find
}
#endif

TEST_F(DesignFiles, SavingAsksBeforeReplacingAndReportsAFailure) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const QString path = PathOf(QStringLiteral("old.tarvelina"));
    WriteFile(path, "old contents");
    ShapeADesign(driver);

    driver.designSaveAnswers.push_back(path);
    // The name is accepted in the dialog but the replacement refused, so the save has to end
    // without touching the file or giving the document a name.
    driver.questionAnswers.push_back(QMessageBox::No);
    PressCtrl(form, Qt::Key_S);
    ASSERT_EQ(driver.boxes.size(), 1U);
    EXPECT_EQ(driver.boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(driver.boxes[0].text,
              QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(driver.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Contents(path), QByteArray("old contents"));
    EXPECT_EQ(ShownTitle(form), QStringLiteral("*Тарвелина"));  // still unsaved

    // The refused save left the document without a file, so Ctrl+S asks for a name again and needs
    // a second answer.
    driver.designSaveAnswers.push_back(path);
    driver.questionAnswers.push_back(QMessageBox::Yes);
    PressCtrl(form, Qt::Key_S);
    EXPECT_EQ(Contents(path).toStdString(), DesignText(form.CurrentDesign()));
    EXPECT_EQ(ShownTitle(form), QStringLiteral("old.tarvelina — Тарвелина"));

    // Both replace questions are still in the list; clearing them makes the next count cover the
    // failed save alone.
    driver.boxes.clear();
    const QString nowhere = PathOf(QStringLiteral("no folder/design.tarvelina"));
    driver.designSaveAnswers.push_back(nowhere);
    // Plain Ctrl+S would now write straight to old.tarvelina, so reaching the dialog takes the
    // save-as shortcut.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);  // save as
    ASSERT_EQ(driver.boxes.size(), 1U);
    EXPECT_EQ(driver.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(driver.boxes[0].text.startsWith(
        QStringLiteral("Не удаётся сохранить узор «%1»: ").arg(QDir::toNativeSeparators(nowhere))));
    // A failed save-as keeps the former file name, and the title has no asterisk, as the design is
    // still the one saved there.
    EXPECT_EQ(ShownTitle(form), QStringLiteral("old.tarvelina — Тарвелина"));

    // cancelled dialogs do nothing
    driver.boxes.clear();
    // Nothing is queued for either dialog, which the driver treats as the user cancelling.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    PressCtrl(form, Qt::Key_O);
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(ShownTitle(form), QStringLiteral("old.tarvelina — Тарвелина"));
}

}  // namespace
