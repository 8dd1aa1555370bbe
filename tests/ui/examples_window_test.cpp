// The classic curves of "Образцы" in the drawing area's menu, opened with real clicks: each
// a new untitled document holding its file's design, drawn as --render draws the file,
// with its length and dimension beside the segment count.
#include "design/DesignFile.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"
#include "ui/commands/Examples.h"
#include "ui/session/RecentDesigns.h"

#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Right-clicks the drawing area and chooses the example from "Образцы".
void ChooseExample(TForm1& form, const QString& name) {
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, form.Image1->mapTo(&form, QPoint(40, 30)));
    QMenu* menu = form.Image1Menu;
    ASSERT_TRUE(menu->isVisible());
    QAction* examples = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Образцы")) examples = action;
    ASSERT_NE(examples, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(examples).center());
    QMenu* list = examples->menu();
    QTRY_VERIFY(list->isVisible());
    QAction* item = nullptr;
    for (QAction* action : list->actions())
        if (action->text() == name) item = action;
    ASSERT_NE(item, nullptr) << name.toStdString();
    QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(item).center());
    EXPECT_FALSE(menu->isVisible());
}

TEST(ExamplesMenu, OpensEachAsAnUntitledDocumentDrawnAsRenderDrawsItsFile) {
    QTemporaryDir folder;
    WindowDriver driver;
    TForm1& form = driver.form;
    const QString caption = ShownTitle(form);
    // The similarity dimensions the literature gives: log 4 / log 3 (the Koch curve and
    // its snowflake), log 5 / log 3, log 8 / log 4 (Minkowski's sausage and island),
    // log 3 / log 2 for the arrowhead and for the tree's three replaced branches, log 2 /
    // log 3 for the Cantor dust's two replaced thirds, and 2 for those that fill a piece
    // of the plane.
    const std::map<QString, QString> dimensions{
        {QStringLiteral("koch-curve"), QStringLiteral("1,2619")},
        {QStringLiteral("koch-snowflake"), QStringLiteral("1,2619")},
        {QStringLiteral("quadratic-koch"), QStringLiteral("1,4650")},
        {QStringLiteral("minkowski-sausage"), QStringLiteral("1,5000")},
        {QStringLiteral("minkowski-island"), QStringLiteral("1,5000")},
        {QStringLiteral("levy-c"), QStringLiteral("2,0000")},
        {QStringLiteral("heighway-dragon"), QStringLiteral("2,0000")},
        {QStringLiteral("heighway-dragon-one-template"), QStringLiteral("2,0000")},
        {QStringLiteral("terdragon"), QStringLiteral("2,0000")},
        {QStringLiteral("sierpinski-arrowhead"), QStringLiteral("1,5850")},
        {QStringLiteral("peano"), QStringLiteral("2,0000")},
        {QStringLiteral("gosper-flowsnake"), QStringLiteral("2,0000")},
        {QStringLiteral("cantor-dust"), QStringLiteral("0,6309")},
        {QStringLiteral("tree"), QStringLiteral("1,5850")},
    };
    ASSERT_EQ(Examples().size(), dimensions.size());
    const QStringList recent = RecentDesigns::List();
    for (const Example& example : Examples()) {
        SCOPED_TRACE(example.file.toStdString());
        ChooseExample(form, example.name);
        const QString file = QStringLiteral(TARVELINA_SOURCE_DIR "/data/examples/%1.tarvelina").arg(example.file);
        const DesignReading reading = ReadDesignFile(file.toStdString());
        ASSERT_TRUE(reading.design.has_value());
        Design expected = *reading.design;
        const Design shown = form.CurrentDesign();
        expected.width = shown.width;  // the window keeps its size
        expected.height = shown.height;
        EXPECT_TRUE(SameBits(shown, expected));
        EXPECT_TRUE(form.Session().File().isEmpty());
        EXPECT_EQ(ShownTitle(form), caption);
        EXPECT_TRUE(RestingTip(form.Edit1)
                        .contains(QStringLiteral("Размерность подобия: %1.").arg(dimensions.at(example.file))))
            << form.Edit1->toolTip().toStdString();

        // The count shown before the build is the build's, hidden and kept segments and
        // every side of a polygon included.
        const std::string count = form.Edit1->text().toStdString();
        driver.Build();
        EXPECT_EQ(count, std::to_string(Curve->SegmentCount));
        EXPECT_EQ(form.Edit1->text().toStdString(), count);
        const QString out = folder.filePath(example.file + QStringLiteral(".bmp"));
        const raster::Bitmap& drawing = form.Image1->Picture();
        const ProgramRun run =
            RunProgram({QStringLiteral("--render"), file, QStringLiteral("-o"), out, QStringLiteral("--size"),
                        QStringLiteral("%1x%2").arg(drawing.Width()).arg(drawing.Height())});
        ASSERT_EQ(run.status, 0) << run.error.toStdString();
        EXPECT_TRUE(SamePicture("example-" + example.file.toStdString(), drawing, LoadBitmap(out.toStdString())));
    }
    EXPECT_EQ(RecentDesigns::List(), recent);

    // Unsaved work is asked about first; an example saves under a name asked for.
    ChooseExample(form, Examples().front().name);  // the Koch curve, its vertex 1 at (83, 50)
    driver.Drag(form.Image2, {83, 50}, {{83, 40}});
    const Design changed = form.CurrentDesign();
    driver.unsavedAnswers.push_back(QMessageBox::Cancel);
    ChooseExample(form, Examples().front().name);
    EXPECT_EQ(driver.unsavedQuestions.size(), 1U);
    EXPECT_TRUE(SameBits(form.CurrentDesign(), changed));
    ChooseExample(form, Examples().front().name);  // Don't Save
    EXPECT_EQ(driver.unsavedQuestions.size(), 2U);
    driver.designSaveAnswers.push_back(std::nullopt);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(driver.designSaveAnswers.empty());  // the name was asked for
    EXPECT_TRUE(form.Session().File().isEmpty());
    EXPECT_TRUE(driver.boxes.empty());
}

}  // namespace
