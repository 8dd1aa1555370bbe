#pragma once

#include "PicturePath.h"
#include "PictureText.h"
#include "ShownCurve.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The piece of a picture's path for the segments [first, last) written as runs, each an
// element of its own (an SVG path, a PDF stroke): runEnd(a) is where the run from a ends
// (past a, not past last), head(out, a) writes the run's head, then its path follows,
// started anew with a moveto, then `tail`. A run with nothing in the reach leaves nothing,
// its head taken back. Path is the picture's path writer (SvgPath, PdfPath).
template <class Path, class RunEnd, class Head>
void WritePathRuns(std::vector<std::uint8_t>& piece, const VectorPicture& picture, std::int32_t first,
                   std::int32_t last, const Reach& reach, const RunEnd& runEnd, const Head& head,
                   std::string_view tail) {
    PictureText out(piece);
    Path path{out};
    for (std::int32_t a = first; a < last;) {
        const std::int32_t b = runEnd(a);
        out.Flush();
        const std::size_t start = piece.size();
        head(out, a);
        out.Flush();
        const std::size_t drawn = piece.size();
        TraceShownPath(picture, a, b, reach, path, true);
        out.Flush();
        if (piece.size() == drawn) {
            piece.resize(start);
        } else {
            out << tail;
        }
        a = b;
    }
    out.Flush();
}
