// The curve cases among the reference pictures, built by the core alone: the templates
// shaped as the editors shape them, the build command's base segment and steps, Redraw.
// This is the check of the curves wherever the window is not built.
#include "geometry/CurveBuild.h"
#include "geometry/PolyLine.h"
#include "raster/Canvas.h"
#include "tests/support/ReferencePicture.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

std::vector<std::string> BuildCases() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataPath("gdi")))
        if (entry.path().extension() == ".txt" && entry.path().stem().string().rfind("build-", 0) == 0)
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A press at (px, py) takes the highest inner vertex within a squared distance below
// 10; each move to (x, y) moves it by (x + X) - last x, as the editor does.
void Drag(PolyLine& t, std::istringstream& words) {
    int px = 0, py = 0;
    words >> px >> py;
    std::int32_t picked = -1;
    for (std::int32_t b = 1; b < t.SegmentCount; ++b) {
        const Extended across = px - t.X[b], down = py - t.Y[b];
        if (across * across + down * down < 10) picked = b;
    }
    for (int x = 0, y = 0; words >> x >> y; px = x, py = y) {
        if (picked < 0) continue;
        t.X[picked] = (x + t.X[picked]) - px;
        t.Y[picked] = (y + t.Y[picked]) - py;
    }
}

class CurveCore : public ::testing::TestWithParam<std::string> {};

TEST_P(CurveCore, MatchesGdi) {
    std::unique_ptr<PolyLine> t1(new PolyLine), t2(new PolyLine), curve(new PolyLine), next(new PolyLine);
    t1->MakeStraight(2);
    t2->MakeStraight(2);
    int width = 0, height = 0, steps = 5, segments = 0;
    SubstitutionMode mode = ModeTemplate1;
    std::ifstream in(TestDataPath("gdi/" + GetParam() + ".txt"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string item, what;
        if (!(words >> item) || item[0] == '#' || item == "kind") continue;
        if (item == "image") {
            words >> width >> height;
        } else if (item == "template1" || item == "template2") {
            PolyLine& t = item == "template1" ? *t1 : *t2;
            words >> what;
            if (what == "drag") {
                Drag(t, words);
            } else {
                int count = 0;
                words >> count;
                t.MakeStraight(count);
            }
        } else if (item == "mode") {
            int code = 0;
            words >> code;
            mode = static_cast<SubstitutionMode>(code);
        } else if (item == "steps") {
            words >> steps;
        } else if (item == "segments") {
            words >> segments;
        }
    }
    BuildCurve(curve, next, mode, *t1, *t2, steps, width, height);
    EXPECT_EQ(curve->SegmentCount, segments);
    raster::Bitmap picture(width, height);
    raster::Canvas canvas(picture);
    curve->Redraw(canvas, false);
    EXPECT_TRUE(SamePicture("core-" + GetParam(), LoadBitmap(TestDataPath("gdi/" + GetParam() + ".bmp")), picture));
}

INSTANTIATE_TEST_SUITE_P(Gdi, CurveCore, ::testing::ValuesIn(BuildCases()), [](const auto& row) {
    std::string name = row.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
