#pragma once

#include "raster/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Reference pictures and the scripts that drew them live in tests/data; failure
// artefacts go next to the build, in tests/artefacts.
std::filesystem::path TestDataPath(const std::string& relative);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
raster::Bitmap LoadBitmap(const std::filesystem::path& file);

// Passes when the pictures are equal pixel for pixel. Otherwise fails naming the first
// differing pixel and the count, and writes NAME-actual.bmp and NAME-diff.bmp (differing
// pixels black on white) to the artefacts folder.
::testing::AssertionResult SamePicture(const std::string& name, const raster::Bitmap& expected,
                                       const raster::Bitmap& actual);

// A picture drawn from rows of '#' (black) and '.' (white), all of one length.
raster::Bitmap PictureFromRows(const std::vector<std::string>& rows);
