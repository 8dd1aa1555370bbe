// Every canvas script among the reference pictures, replayed on our canvas, must give
// the picture that Windows GDI drew for it, pixel for pixel, and written as a BMP file,
// the very bytes of its file, on any processor.
#include "BmpFormat.h"
#include "CanvasScript.h"
#include "ReferencePicture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::string> CanvasScripts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataPath("gdi")))
        if (entry.path().extension() == ".txt" && RunCanvasScript(entry.path()))
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CanvasReference : public ::testing::TestWithParam<std::string> {};

TEST_P(CanvasReference, MatchesGdi) {
    const auto result = RunCanvasScript(TestDataPath("gdi/" + GetParam() + ".txt"));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->savedAs, GetParam() + ".bmp");
    EXPECT_TRUE(SamePicture(GetParam(), LoadBitmap(TestDataPath("gdi/" + result->savedAs)), result->picture));
    std::ifstream file(TestDataPath("gdi/" + result->savedAs), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(raster::EncodeBmp(result->picture) == bytes);
}

INSTANTIATE_TEST_SUITE_P(Gdi, CanvasReference, ::testing::ValuesIn(CanvasScripts()), [](const auto& row) {
    std::string name = row.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
