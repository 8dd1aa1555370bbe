#pragma once

#include "PolyLine.h"
#include "SubstitutionMode.h"

// The curve partway from one step to the next: every segment of `from` bends from itself
// into its copy in `to`, the step that follows `from` (from.Substitute(mode, template1,
// template2, to)). A segment from P to Q whose copy has k segments, vertices C_0 = P to
// C_k = Q, is cut into k equal parts, S_m = P + ((Q - P) * m) / k (S_k = Q), and at
// `part` of `parts` (0 < part < parts) its vertex m lies at
//     S_m + ((C_m - S_m) * part) / parts,
// each coordinate in the extended type in that order, so that every platform draws the
// same frame. A kept or hidden segment (k = 1) stays where it is; `into` takes `to`'s
// rules, and so its gaps. The vertices of `from` stay in place: a frame is one unbroken
// line wherever `from` is. Returns false, leaving `into` alone, where `to` does not have
// the segments the step makes of `from`, or part is out of range, or `into` is `from` or
// `to`.
bool MorphStep(const PolyLine& from, const PolyLine& to, SubstitutionMode mode, const PolyLine& template1,
               const PolyLine& template2, int part, int parts, PolyLine& into);
