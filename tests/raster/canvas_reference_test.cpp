// Every canvas script among the reference pictures, replayed on our canvas, must give
// the picture that Windows GDI drew for it, pixel for pixel, and written as a BMP file,
// the very bytes of its file, on any processor.
#include "pictures/BmpFormat.h"
#include "tests/support/CanvasScript.h"
#include "tests/support/ReferencePicture.h"

#include <algorithm>
#include <optional>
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
    const std::vector<std::uint8_t> bytes = ReadBytes(TestDataPath("gdi/" + result->savedAs));
    const std::optional<raster::Bitmap> expected = DecodeBmp(bytes);
    ASSERT_TRUE(expected) << "not a 32-bit bottom-up BMP: " << result->savedAs;
    EXPECT_TRUE(SamePicture(GetParam(), *expected, result->picture));
    EXPECT_TRUE(EncodeBmp(result->picture) == bytes);
}

INSTANTIATE_TEST_SUITE_P(Gdi, CanvasReference, ::testing::ValuesIn(CanvasScripts()), [](const auto& row) {
    std::string name = row.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
