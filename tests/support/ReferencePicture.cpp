/*
 * Loads, builds and compares bitmaps for tests. A comparison that finds differing pixels saves the
 * actual picture and a map of the differences to the artefacts folder and names them in its
 * message; equal pictures, and pictures of unequal size, write no files.
 */
#include "ReferencePicture.h"

#include "pictures/BmpFormat.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

std::filesystem::path TestDataPath(const std::string& relative) {
    return std::filesystem::path(TARVELINA_TEST_DATA) / relative;
}

// Binary mode keeps line-end bytes as they are on Windows. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

raster::Bitmap LoadBitmap(const std::filesystem::path& file) {
    auto bitmap = DecodeBmp(ReadBytes(file));
    if (!bitmap) throw std::runtime_error("not a 32-bit bottom-up BMP: " + file.string());
    // The bitmap sits inside the optional, so a plain return would copy it; std::move hands its
    // contents over.
    return std::move(*bitmap);
}

namespace {

void WriteBitmap(const std::filesystem::path& file, const raster::Bitmap& bitmap) {
    // An ofstream does not create folders, so they are made first; this also covers a picture name
    // with a slash in it.
    std::filesystem::create_directories(file.parent_path());
    const auto bytes = EncodeBmp(bitmap);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

::testing::AssertionResult SamePicture(const std::string& name, const raster::Bitmap& expected,
                                       const raster::Bitmap& actual) {
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
        return ::testing::AssertionFailure() << name << ": size " << actual.Width() << "x" << actual.Height()
                                             << ", expected " << expected.Width() << "x" << expected.Height();
    raster::Bitmap diff(actual.Width(), actual.Height());
    long differing = 0;
    std::ostringstream first;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (expected.Pixel(x, y) != actual.Pixel(x, y)) {
                // The scan goes row by row, so the pixel reported is the leftmost one in the
                // topmost differing row.
                if (differing++ == 0) first << "(" << x << ", " << y << ")";
                diff.View().At(x, y) = raster::Color::Black;
            }
    if (differing == 0) return ::testing::AssertionSuccess();
    const std::filesystem::path folder = TARVELINA_TEST_ARTEFACTS;
    WriteBitmap(folder / (name + "-actual.bmp"), actual);
    WriteBitmap(folder / (name + "-diff.bmp"), diff);
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ, the first at " << first.str()
                                         << "; see " << (folder / (name + "-actual.bmp")).string() << " and -diff.bmp";
}

// The first row sets the width, and each later row must be at least as long because its characters
// are read by index. Rows "#.." and ".#." give a 3 x 2 picture, black at (0, 0) and (1, 1); no
// rows give 0 x 0.
raster::Bitmap PictureFromRows(const std::vector<std::string>& rows) {
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    raster::Bitmap picture(width, static_cast<int>(rows.size()));
    int y = 0;
    for (const std::string& row : rows) {
        for (int x = 0; x < width; ++x)
            if (row[x] == '#') picture.View().At(x, y) = raster::Color::Black;
        ++y;
    }
    return picture;
}
