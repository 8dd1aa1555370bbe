#pragma once

#include "raster/Bitmap.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

// One run of the built program (under the cross-build's emulator, if any).
struct ProgramRun {
    int status = -1;  // the exit status; -1 if it did not exit normally
    QString out;      // standard output, UTF-8
    QString error;    // standard error, UTF-8
};

// One run of a program found on PATH.
struct ToolRun {
    int status = -1;  // the exit status; -1 if it did not start or exit normally
    std::string out, error;
};

// Runs a program to its end, its output and errors caught in files; with noDisplay, in
// an environment that names no window system. By posix_spawn rather than QProcess, whose
// way of starting processes qemu-user does not carry out.
ToolRun RunTool(const QStringList& command, bool noDisplay = false);

// Runs `tarvelina ARGS`; with noDisplay, in an environment that names no window system.
ProgramRun RunProgram(const QStringList& args, bool noDisplay = false);
// The command that starts the built program: the cross-build's emulator, if any, first.
QStringList ProgramCommand();

// The pixels of a PNG file (or any picture Qt reads), or nothing if it cannot be read.
std::optional<raster::Bitmap> ReadPicture(const std::filesystem::path& file);

// Checks an SVG file with real tools: it must be well-formed XML (xmllint) and, drawn one
// SVG pixel to one picture pixel by librsvg (rsvg-convert), differ from `bitmap` only
// along its lines: every differing pixel must lie within one pixel (in x and in y) of a
// black pixel of `bitmap`, or of `lines` where given (a picture whose lines were cut
// off at an edge the SVG draws to). `differing` receives how many pixels differ. Both
// tools read it at their default limits, as every reader must.
// On Windows, where the tools are Linux's, only the file is checked and `differing` is -1.
::testing::AssertionResult SvgDrawsAlongTheLines(const std::filesystem::path& svg, const raster::Bitmap& bitmap,
                                                 long& differing, const raster::Bitmap* lines = nullptr);

// Checks a PDF file with poppler: pdfinfo must read it without a complaint, and its page
// drawn by pdftoppm at one pixel a unit, in grey, must draw along the lines of `bitmap`:
// every pixel darker than mid-grey within one pixel (in x and in y) of a black pixel of
// `bitmap`, and nine in ten of its black pixels within one pixel of a dark one (poppler
// fills pixels by its own rule, not the raster's). `differing` receives how many pixels
// differ. On Windows only the file's presence is checked and `differing` is -1.
::testing::AssertionResult PdfDrawsAlongTheLines(const std::filesystem::path& pdf, const raster::Bitmap& bitmap,
                                                 long& differing);
