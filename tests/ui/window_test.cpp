// The window at start-up, the segment-count display, the build command and resizing,
// driven with real mouse and key events.
#include "tests/support/ProgramRun.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"
#include "ui/platform/ProgramIcon.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// The window is checked straight after it opens, before any input. Expectations are exact, down to
// the pixel, and most are EXPECT, so one misplaced control does not hide the others.
TEST(WindowStartup, ControlsStandAtTheirPlacesWithTheirTexts) {
    // Read before the driver makes the window: compared afterwards, it shows whether building the
    // window changed the font for the whole application.
    const QFont dialogs = QApplication::font();
    WindowDriver driver;
    TForm1& form = driver.form;
    // The window's font is its own; the dialogs' is still the application's.
    EXPECT_EQ(form.Edit1->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(form.SpinEdit2->findChild<QLineEdit*>()->font().pixelSize(), 11);
    EXPECT_EQ(QApplication::font(), dialogs);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("Тарвелина"));
    EXPECT_EQ(form.pos(), QPoint(289, 201));
    EXPECT_EQ(form.size(), QSize(805, 531));
    // The drawing area and the panel share the window's width with no gap: 568 + 237 = 805, both
    // at its full height of 531.
    EXPECT_EQ(form.Image1->geometry(), QRect(0, 0, 568, 531));
    EXPECT_EQ(form.Panel1->geometry(), QRect(568, 0, 237, 531));

    // One control in the panel, with its place in the panel's own coordinates and the text it
    // shows. The two template editors have no text, so theirs is left empty.
    struct Row {
        QWidget* control;
        QRect place;
        QString text;
    };
    const Row rows[] = {
        {form.CheckBox1, {16, 16, 81, 17}, QStringLiteral("Шаблон 1")},
        {form.Button3, {144, 16, 73, 17}, QStringLiteral("Сохранить")},
        {form.Image2, {17, 37, 200, 100}, {}},
        {form.SpinEdit1, {152, 147, 65, 22}, QStringLiteral("2")},
        {form.CheckBox2, {16, 184, 81, 17}, QStringLiteral("Шаблон 2")},
        {form.Button4, {144, 184, 73, 17}, QStringLiteral("Сохранить")},
        {form.Image3, {17, 205, 200, 100}, {}},
        {form.SpinEdit3, {152, 315, 65, 22}, QStringLiteral("2")},
        {form.SpinEdit2, {152, 384, 65, 22}, QStringLiteral("5")},
        {form.Edit1, {152, 416, 65, 21}, QStringLiteral("32")},
        {form.Button1, {16, 440, 201, 33}, QStringLiteral("Построить фрактал")},
        {form.Button2, {16, 480, 201, 33}, QStringLiteral("Сохранить нарисованное в файл")},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.control->parentWidget(), form.Panel1) << row.text.toStdString();
        EXPECT_EQ(row.control->geometry(), row.place) << row.text.toStdString();
        QString text;
        // A control matches at most one of these casts. A spin box is not itself a line edit, it
        // only holds one as a child, so its text comes from the second cast. The template editors
        // match none and keep the empty string their rows expect.
        if (auto* button = qobject_cast<QAbstractButton*>(row.control)) text = button->text();
        if (auto* spin = qobject_cast<QSpinBox*>(row.control)) text = spin->text();
        if (auto* edit = qobject_cast<QLineEdit*>(row.control)) text = edit->text();
        EXPECT_EQ(text, row.text);
    }
    // The label texts are compared whole, so the space that ends "Число шагов " counts too.
    for (const auto& [label, place, text] : {std::tuple{form.Label2, QPoint(15, 148), "Число отрезков шаблона"},
                                             {form.Label1, QPoint(15, 316), "Число отрезков шаблона"},
                                             {form.Label3, QPoint(16, 384), "Число шагов "},
                                             {form.Label4, QPoint(16, 416), "Число сегментов будет"}}) {
        EXPECT_EQ(label->pos(), place);
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    }
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_FALSE(form.CheckBox2->isChecked());
    EXPECT_TRUE(form.Edit1->isReadOnly());
    // A template has 2 to 15 segments, and the steps run from 0 to 20. Tests below rely on both
    // ends of the steps: 0 draws the bare base line, and 20 gives more segments than a build
    // accepts.
    for (auto [spin, minimum, maximum] :
         {std::tuple{form.SpinEdit1, 2, 15}, {form.SpinEdit3, 2, 15}, {form.SpinEdit2, 0, 20}}) {
        EXPECT_EQ(spin->minimum(), minimum);
        EXPECT_EQ(spin->maximum(), maximum);
    }

    // The ten panel controls, then the two template editors.
    QWidget* const tabOrder[] = {form.SpinEdit1, form.Button1,   form.Button2,   form.SpinEdit2,
                                 form.Edit1,     form.Button3,   form.CheckBox1, form.CheckBox2,
                                 form.Button4,   form.SpinEdit3, form.Image2,    form.Image3};
    // Each control is compared with the one before it, so the first failure names the pair that is
    // out of order. Qt's focus chain also holds widgets that Tab never stops at, such as labels
    // and the line edits inside spin boxes, which pass their focus on through a proxy. The inner
    // loop walks past those.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        QWidget* next = tabOrder[i - 1]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus || next->focusProxy() != nullptr) next = next->nextInFocusChain();
        EXPECT_EQ(next, tabOrder[i]) << i;
    }
    EXPECT_EQ(form.focusWidget(), form.SpinEdit1);
    // The text is selected as well as focused, so a number typed at once replaces the 2 instead of
    // being added to it.
    EXPECT_EQ(form.SpinEdit1->findChild<QLineEdit*>()->selectedText(), QStringLiteral("2"));

    // Both templates start out the same, so one reference picture serves for both editors.
    const raster::Bitmap startup = LoadBitmap(TestDataPath("gdi/template-startup.bmp"));
    EXPECT_TRUE(SamePicture("startup-template1", startup, form.Image2->Picture()));
    EXPECT_TRUE(SamePicture("startup-template2", startup, form.Image3->Picture()));
    // The empty drawing area shows white, the same before its pixels are made as after.
    const QImage shown = form.Image1->grab().toImage();
    // QImage's comparison also looks at the format, so the white image is made in the format the
    // grab returned.
    QImage white(QSize(568, 531), shown.format());
    white.fill(Qt::white);
    EXPECT_EQ(shown, white);
    // The call to Picture() has to come after the first grab and before the second, since the two
    // grabs are there to show that asking for the pixels changes nothing on screen.
    EXPECT_TRUE(SamePicture("startup-drawing", raster::Bitmap(568, 531), form.Image1->Picture()));
    EXPECT_EQ(form.Image1->grab().toImage(), shown);
    EXPECT_EQ(Curve->SegmentCount, 0);
    EXPECT_TRUE(driver.boxes.empty());
}

// With the two-segment templates of start-up the count is 2 to the power of the steps: 5 steps
// give 32, 20 give 1048576, and 0 give 1, the base line alone. Switching on the second template as
// well leaves it at 32, and with no template on it is 0 whatever the steps.
TEST(SegmentCountDisplay, FollowsTheTemplatesAndSteps) {
    WindowDriver driver;
    TForm1& form = driver.form;
    struct Row {
        const char* name;
        bool template1, template2;
        const char* steps;
        const char* expected;
    };
    const Row rows[] = {
        {"neither", false, false, "5", "0"},
        {"template2_only", false, true, "5", "32"},
        {"both", true, true, "5", "32"},
        {"no_steps", true, true, "0", "1"},
        {"twenty_steps", true, false, "20", "1048576"},
        {"one_step", true, true, "1", "2"},
    };
    // All rows run in one window, so each sets both check boxes and the steps, and nothing depends
    // on what the row before left behind.
    for (const Row& row : rows) {
        driver.SetChecked(form.CheckBox1, row.template1);
        driver.SetChecked(form.CheckBox2, row.template2);
        driver.Type(form.SpinEdit2, QString::fromLatin1(row.steps));
        EXPECT_EQ(form.Edit1->text(), QString::fromLatin1(row.expected)) << row.name;
    }
}

TEST(BuildCommand, RefusesWithoutTemplateAndKeepsTheDisplay) {
    WindowDriver driver;
    TForm1& form = driver.form;
    // Only the first template is on at start-up, so clearing its box leaves none to build from.
    driver.SetChecked(form.CheckBox1, false);
    driver.Build();
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].title, QStringLiteral("Проблема"));
    EXPECT_EQ(driver.boxes[0].text, QStringLiteral("Не установлен ни один шаблон"));
    EXPECT_EQ(driver.boxes[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(driver.boxes[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("0"));
    // The curve still has no segments: the refusal comes before anything is built.
    EXPECT_EQ(Curve->SegmentCount, 0);
}

TEST(BuildCommand, RefusesTooManySegmentsAndLeavesTheDrawing) {
    WindowDriver driver;
    TForm1& form = driver.form;
    // A build that succeeds comes first, so that there is a drawing of 32 segments which the
    // refused build could spoil.
    driver.Build();
    const raster::Bitmap before = form.Image1->Picture();
    driver.Type(form.SpinEdit2, QStringLiteral("20"));
    driver.Build();
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].title, QStringLiteral("Проблема"));
    EXPECT_EQ(driver.boxes[0].text, QStringLiteral("Слишком много сегментов"));
    EXPECT_EQ(driver.boxes[0].icon, QMessageBox::NoIcon);
    // The display still tells the count that was refused, 2 to the 20th, while the curve and its
    // picture stay those of the earlier build.
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1048576"));
    EXPECT_TRUE(SamePicture("refused", before, form.Image1->Picture()));
    EXPECT_EQ(Curve->SegmentCount, 32);

    // One step fewer halves the count to 524288, which is accepted. The limit therefore lies
    // between the two counts. The number of boxes stays at 1 because this build adds none.
    driver.Type(form.SpinEdit2, QStringLiteral("19"));
    driver.Build();
    EXPECT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(Curve->SegmentCount, 524'288);
}

TEST(BuildCommand, StartupBuildMatchesTheReferenceAndNoStepsDrawsTheBase) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Build();
    EXPECT_TRUE(
        SamePicture("build-startup", LoadBitmap(TestDataPath("gdi/build-startup.bmp")), form.Image1->Picture()));
    EXPECT_EQ(Curve->SegmentCount, 32);

    driver.Type(form.SpinEdit2, QStringLiteral("0"));
    driver.Build();
    EXPECT_EQ(Curve->SegmentCount, 1);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1"));
    // With no steps the curve is the base line, the middle third of the area at half its height.
    // In whole numbers that is 568 / 3 = 189 up to but not including 1136 / 3 = 378, on row 531 /
    // 2 = 265.
    raster::Bitmap base(568, 531);
    for (int x = 568 / 3; x < 2 * 568 / 3; ++x) base.View().At(x, 531 / 2) = raster::Color::Black;
    EXPECT_TRUE(SamePicture("base-segment", base, form.Image1->Picture()));
}

// The built curve keeps its coordinates: shrinking the area and growing it again shows
// all of it, until the next build starts from the new area's base line.
TEST(Resize, KeepsTheCurveUntilTheNextBuildUsesTheNewSize) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.Type(form.SpinEdit2, QStringLiteral("0"));
    driver.Build();
    const raster::Bitmap built = form.Image1->Picture();

    // The base line lies on row 265, outside an area 200 pixels high. If only the visible pixels
    // were kept, it would be gone when the area grows again.
    driver.ResizeDrawingArea(300, 200);
    ASSERT_EQ(form.Image1->size(), QSize(300, 200));
    EXPECT_EQ(form.Image1->Picture().Width(), 300);
    EXPECT_EQ(form.Image1->Picture().Height(), 200);

    driver.ResizeDrawingArea(900, 600);
    // The old picture is expected unscaled at the top left, with the added columns and rows blank.
    raster::Bitmap grown(900, 600);
    for (int y = 0; y < 531; ++y)
        for (int x = 0; x < 568; ++x) grown.View().At(x, y) = built.Pixel(x, y);
    EXPECT_TRUE(SamePicture("resized", grown, form.Image1->Picture()));

    driver.Build();
    raster::Bitmap rebuilt(900, 600);
    // The new base line is measured from the grown area: columns 300 to 599 of 900, on row 600 / 2
    // = 300.
    for (int x = 300; x < 600; ++x) rebuilt.View().At(x, 300) = raster::Color::Black;
    EXPECT_TRUE(SamePicture("rebuilt", rebuilt, form.Image1->Picture()));
}

TEST(Resize, ABuildInAWindowWiderThan10000PixelsStartsFromWhite) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.ResizeDrawingArea(12000, 60);
    ASSERT_EQ(form.Image1->size(), QSize(12000, 60));
    driver.Type(form.SpinEdit2, QStringLiteral("0"));
    driver.Build();
    raster::Bitmap base(12000, 60);
    // The middle third of 12000 columns is 4000 to 7999, on row 60 / 2 = 30. The whole picture is
    // compared, so the columns past 10000 must be as blank as the rest.
    for (int x = 4000; x < 8000; ++x) base.View().At(x, 30) = raster::Color::Black;
    EXPECT_TRUE(SamePicture("wide-build", base, form.Image1->Picture()));
}

}  // namespace

namespace {

// The window's icon is the drawing the icon files hold, at every size, on a transparent
// ground: only the curve and its edge cover anything, so that it stands on any panel.
TEST(WindowStartup, TheIconIsTheCurveOnATransparentGroundAtEverySize) {
    WindowDriver driver;
    const QIcon icon = driver.form.windowIcon();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage drawn = ProgramIconImage(size);
        const QImage shown = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        // QIcon may return a pixmap smaller than the one asked for, so the size is settled before
        // the pixels are compared.
        ASSERT_EQ(shown.size(), QSize(size, size));
        EXPECT_EQ(shown, drawn) << size;
        int clear = 0;
        int line = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Each comparison adds 0 or 1. A line pixel is fully opaque and has more than
                // twice as much blue as red, so faint edge pixels and pale ones are not counted.
                clear += qAlpha(drawn.pixel(x, y)) == 0;
                line += qAlpha(drawn.pixel(x, y)) == 255 && qBlue(drawn.pixel(x, y)) > 2 * qRed(drawn.pixel(x, y));
            }
        }
        // The four corners and the centre must be clear, since the curve is an outline with
        // nothing filled inside it.
        for (QPoint ground : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1),
                              QPoint(size / 2, size / 2)})
            EXPECT_EQ(qAlpha(drawn.pixel(ground)), 0) << size << ": " << ground.x() << ", " << ground.y();
        EXPECT_GT(clear, size * size / 4) << size;  // much of the square is ground
        EXPECT_GT(line, size) << size;              // a dark line runs round it
    }
}

// The scalable icon is the 256-pixel drawing: drawn by librsvg, it covers the same pixels.
TEST(WindowStartup, TheScalableIconDrawsAsThe256PixelOne) {
#ifdef _WIN32
    // The skip returns from the test at once, so the converter is not started on Windows.
    GTEST_SKIP() << "the scalable icon is Linux desktops'; Windows shows the .ico, and librsvg is Linux's";
#endif
    QTemporaryDir folder;
    QFile svg(folder.filePath(QStringLiteral("tarvelina.svg")));
    // The file is closed before the converter starts, because bytes still in QFile's buffer would
    // be missing from what it reads.
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly) && svg.write(ProgramIconSvg().toUtf8()) > 0);
    svg.close();
    const QString png = folder.filePath(QStringLiteral("tarvelina.png"));
    const ToolRun rsvg = RunTool({QStringLiteral("rsvg-convert"), QStringLiteral("-w"), QStringLiteral("256"),
                                  QStringLiteral("-o"), png, svg.fileName()});
    ASSERT_EQ(rsvg.status, 0) << "rsvg-convert (librsvg2-bin) did not run: " << rsvg.error;
    const QImage byLibrsvg = QImage(png).convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = ProgramIconImage(256);
    ASSERT_EQ(byLibrsvg.size(), drawn.size());
    // Antialiasing differs at the edges: every pixel close, nearly all of them equal.
    int different = 0;
    // Only the alpha is compared, that is, what is covered and not in which colour. A difference
    // of up to 160 is let through at a single pixel, but anything above 16 is counted, and the
    // count must stay below 65536 / 100 = 655. A few rough edge pixels pass, while a shifted or
    // missing stretch of curve does not.
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb a = byLibrsvg.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            const int alpha = std::abs(qAlpha(a) - qAlpha(b));
            EXPECT_LE(alpha, 160) << x << ", " << y;
            different += alpha > 16;
        }
    }
    EXPECT_LT(different, 256 * 256 / 100);
}

}  // namespace
