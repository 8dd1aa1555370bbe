#pragma once

#include "Design.h"

#include <cstdint>

// Adding and removing a template's vertices by hand. Every other vertex keeps its bits and
// its order, the ends stay where they are, and the template keeps 2..15 segments: a
// change that would leave that range does nothing and returns false. A segment split in
// two gives both halves its rule; two segments joined keep the first one's.

bool CanAddVertex(const TemplateDesign& shape);
bool CanRemoveVertex(const TemplateDesign& shape);

// (a + b) / 2, rounded once, as the extended type does it on every processor.
Extended Midpoint(Extended a, Extended b);

// Puts (x, y) into segment `segment` (0..segments-1, from vertex `segment` to the next):
// it becomes vertex segment + 1.
bool AddVertex(TemplateDesign& shape, std::int32_t segment, Extended x, Extended y);
// Puts the segment's midpoint into it.
bool SplitSegment(TemplateDesign& shape, std::int32_t segment);
// Takes out inner vertex `vertex` (1..segments-1), joining its two segments into one.
bool RemoveVertex(TemplateDesign& shape, std::int32_t vertex);

// The segment nearest (x, y), if its squared distance from it is below 10 (as a press
// reaches a vertex); the first of equally near ones; -1 for none.
std::int32_t SegmentWithinReach(const TemplateDesign& shape, Extended x, Extended y);
