// Every curve case among the reference pictures, replayed through the window with real
// events, must give the picture GDI drew for it: builds with straight and dragged
// templates, and the template editor's own picture.
#include "design/DesignFile.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"
#include "wording/DesignProblemText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> CurveCases() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataPath("gdi"))) {
        std::ifstream in(entry.path());
        std::string line;
        while (entry.path().extension() == ".txt" && std::getline(in, line))
            if (line.rfind("kind ", 0) == 0) names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<QPoint> Points(std::istringstream& words) {
    std::vector<QPoint> points;
    for (int x = 0, y = 0; words >> x >> y;) points.emplace_back(x, y);
    return points;
}

// Applies one item of a case to editor `editor` (1 or 2): "straight N" or "drag PX PY QX QY ...".
void ApplyToEditor(WindowDriver& driver, int editor, std::istringstream& words) {
    TForm1& form = driver.form;
    std::string what;
    words >> what;
    if (what == "straight" || what == "segments") {
        int count = 0;
        words >> count;
        driver.Type(editor == 1 ? form.SpinEdit1 : form.SpinEdit3, QString::number(count));
    } else if (what == "drag") {
        std::vector<QPoint> points = Points(words);
        const QPoint press = points.front();
        points.erase(points.begin());
        driver.Drag(editor == 1 ? form.Image2 : form.Image3, press, points);
    } else {
        FAIL() << "unknown editor item " << what;
    }
}

// What a case's script sets up, and what it expects of a build.
struct CaseSetup {
    std::string kind;
    QString expectedCount;
};

// Replays the script of case `name` in the driver's window, up to the build.
CaseSetup SetUpCase(WindowDriver& driver, const std::string& name) {
    TForm1& form = driver.form;
    std::ifstream in(TestDataPath("gdi/" + name + ".txt"));
    std::string line, kind;
    QString expectedCount;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string item;
        if (!(words >> item) || item[0] == '#') continue;
        if (item == "kind") {
            words >> kind;
        } else if (item == "image") {
            int width = 0, height = 0;
            words >> width >> height;
            driver.ResizeDrawingArea(width, height);
        } else if (item == "template1" || item == "template2") {
            ApplyToEditor(driver, item == "template1" ? 1 : 2, words);
        } else if (kind == "template") {  // a template case edits template 1
            std::istringstream again(line);
            ApplyToEditor(driver, 1, again);
        } else if (item == "segments") {  // the count a build must give
            std::string count;
            words >> count;
            expectedCount = QString::fromStdString(count);
        } else if (item == "mode") {
            int mode = 0;
            words >> mode;
            driver.SetChecked(form.CheckBox1, (mode & 2) != 0);
            driver.SetChecked(form.CheckBox2, (mode & 1) != 0);
        } else if (item == "steps") {
            std::string steps;
            words >> steps;
            driver.Type(form.SpinEdit2, QString::fromStdString(steps));
        } else {
            ADD_FAILURE() << "unknown item " << item;
        }
    }
    return {kind, expectedCount};
}

// Replays the case `name` through a new window and compares its picture.
void ReplayCase(const std::string& name) {
    WindowDriver driver;
    TForm1& form = driver.form;
    const auto [kind, expectedCount] = SetUpCase(driver, name);
    const raster::Bitmap expected = LoadBitmap(TestDataPath("gdi/" + name + ".bmp"));
    if (kind == "template") {
        EXPECT_TRUE(SamePicture(name, expected, form.Image2->Picture()));
        return;
    }
    ASSERT_EQ(kind, "build");
    driver.Build();
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(form.Edit1->text(), expectedCount);
    EXPECT_EQ(QString::number(Curve->SegmentCount), expectedCount);
    EXPECT_TRUE(SamePicture(name, expected, form.Image1->Picture()));
}

class CurveReference : public ::testing::TestWithParam<std::string> {};

TEST_P(CurveReference, MatchesGdi) { ReplayCase(GetParam()); }

// The design files that reproduce the build cases from the command line (see
// command_line_test.cpp) hold what the window holds after each case's script, in every
// bit. With TARVELINA_WRITE_DESIGNS=1 in the environment they are written afresh.
class CurveReferenceDesign : public ::testing::TestWithParam<std::string> {};

TEST_P(CurveReferenceDesign, IsTheWindows) {
    WindowDriver driver;
    ASSERT_EQ(SetUpCase(driver, GetParam()).kind, "build");
    const Design design = driver.form.CurrentDesign();
    const std::filesystem::path file = TestDataPath("designs/" + GetParam() + ".tarvelina");
    if (qEnvironmentVariableIntValue("TARVELINA_WRITE_DESIGNS") == 1) std::ofstream(file) << DesignText(design);
    const DesignReading reading = ReadDesignFile(file.string());
    ASSERT_TRUE(reading.design) << DesignProblemText(reading.problem);
    EXPECT_TRUE(SameBits(*reading.design, design));
}

#if !TARVELINA_SOFT_EXTENDED
// Some systems start programs with the x87 rounding every result to 53 bits; the window
// must compute its curves at the full 64 bits all the same.
TEST(CurveReferenceAt53Bits, TheWindowComputesAtFullPrecision) {
    std::uint16_t started = 0;
    asm volatile("fnstcw %0" : "=m"(started));
    const auto doublePrecision = static_cast<std::uint16_t>((started & ~0x0300) | 0x0200);
    for (const char* name : {"build-precision-3", "build-precision-6", "build-precision-756", "build-bent3-6"}) {
        asm volatile("fldcw %0" : : "m"(doublePrecision));
        ReplayCase(name);
    }
    asm volatile("fldcw %0" : : "m"(started));
}
#endif

std::string RowName(const ::testing::TestParamInfo<std::string>& row) {
    std::string name = row.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

std::vector<std::string> BuildCases() {
    std::vector<std::string> names = CurveCases();
    std::erase_if(names, [](const std::string& name) { return name.rfind("build-", 0) != 0; });
    return names;
}

INSTANTIATE_TEST_SUITE_P(Gdi, CurveReference, ::testing::ValuesIn(CurveCases()), RowName);
INSTANTIATE_TEST_SUITE_P(Gdi, CurveReferenceDesign, ::testing::ValuesIn(BuildCases()), RowName);

}  // namespace
