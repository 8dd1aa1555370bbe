#pragma once

#include "geometry/PolyLine.h"

#include <cstdint>
#include <memory>

class TForm1;

// The window's state, alive from start-up to the end of the process: the unit's globals,
// for the parts of the window that read them without the window's class.
extern TForm1* Form1;
extern std::unique_ptr<PolyLine> Template1;  // edited in Image2
extern std::unique_ptr<PolyLine> Template2;  // edited in Image3
extern std::unique_ptr<PolyLine> Curve;      // after a build, the curve on display
extern std::unique_ptr<PolyLine> NextCurve;  // receives each substitution step
extern std::int32_t Selected1;               // template-1 vertex being dragged, -1 for none
extern std::int32_t Selected2;               // the same for template 2
extern std::int32_t LastX;                   // last mouse position seen by either editor
extern std::int32_t LastY;

// Shows in Edit1 how many segments a build with the current controls would make.
void UpdateSegmentCount();
// The inner vertex a press at (x, y) in the template's editor picks, -1 for none.
std::int32_t VertexWithinReach(const PolyLine& polyline, int x, int y);
