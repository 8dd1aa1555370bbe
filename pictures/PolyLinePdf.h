#pragma once

#include "PolyLineSvg.h"

#include <cstdint>
#include <vector>

class StepWorkers;

// The picture as a one-page PDF document: a page of width x height units, one unit to a
// pixel, white, with the polyline's strokes and marks as vector paths at exactly the
// coordinates the SVG of the same picture holds. Given workers, the path's text is
// written on all their threads, the same bytes as without.
std::vector<std::uint8_t> EncodePdf(const VectorPicture& picture, StepWorkers* workers = nullptr);
// The same bytes given to the sink as they are made; false if it took no more.
bool WritePdf(const VectorPicture& picture, PictureSink& sink, StepWorkers* workers = nullptr);
