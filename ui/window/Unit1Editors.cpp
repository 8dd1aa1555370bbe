// The template editors: the segment count of each template and dragging its inner
// vertices with the mouse.
#include "Unit1.h"

// The highest inner vertex within reach of the press (squared distance below 10, in
// extended precision); the first and last vertices are never taken.
std::int32_t VertexWithinReach(const PolyLine& polyline, int x, int y) {
    std::int32_t within = -1;
    for (std::int32_t b = 1; b < polyline.SegmentCount; ++b) {
        const Extended across = x - polyline.X[b];
        const Extended down = y - polyline.Y[b];
        if (across * across + down * down < 10) within = b;
    }
    return within;
}

namespace {

// Takes the vertex within reach of the press as the dragged one, or none.
void PickVertex(const PolyLine& polyline, std::int32_t& selected, int x, int y) {
    selected = VertexWithinReach(polyline, x, y);
    LastX = x;
    LastY = y;
}

// Moves the dragged vertex by the mouse's displacement since the last position (or, on a
// lattice, to the lattice point under the pointer), painting
// the template over in white first and in black after.
void DragVertex(PolyLine& polyline, std::int32_t selected, ImageBox& image, int x, int y) {
    if (selected == -1) return;
    raster::Canvas& canvas = image.Canvas();
    canvas.SetPenColor(raster::Color::White);
    polyline.Draw(canvas, true);
    if (Form1->Lattice == LatticeKind::None) {
        polyline.X[selected] = (x + polyline.X[selected]) - LastX;
        polyline.Y[selected] = (y + polyline.Y[selected]) - LastY;
    } else {
        // On a lattice the vertex goes to the lattice point nearest the pointer.
        const LatticePoint point = NearestLatticePoint(Form1->Lattice, Extended(x), Extended(y));
        polyline.X[selected] = point.x;
        polyline.Y[selected] = point.y;
    }
    LastX = x;
    LastY = y;
    canvas.SetPenColor(raster::Color::Black);
    polyline.Draw(canvas, true);
}

// Straightens the template into the box's number of segments, which the box holds to
// 2..15. A drag in progress ends: its vertex may no longer be an inner one.
void ChangeSegmentCount(PolyLine& polyline, std::int32_t& selected, const SpinEdit& box, ImageBox& image) {
    selected = -1;
    polyline.MakeStraight(box.value());
    polyline.Redraw(image.Canvas(), true);
    UpdateSegmentCount();
}

}  // namespace

void TForm1::SpinEdit1Change() { ChangeSegmentCount(*Template1, Selected1, *SpinEdit1, *Image2); }
void TForm1::SpinEdit3Change() { ChangeSegmentCount(*Template2, Selected2, *SpinEdit3, *Image3); }

void TForm1::Image2MouseDown(Qt::MouseButton, int x, int y) { PickVertex(*Template1, Selected1, x, y); }
void TForm1::Image2MouseMove(int x, int y) { DragVertex(*Template1, Selected1, *Image2, x, y); }
void TForm1::Image2MouseUp(Qt::MouseButton, int, int) { Selected1 = -1; }

void TForm1::Image3MouseDown(Qt::MouseButton, int x, int y) { PickVertex(*Template2, Selected2, x, y); }
void TForm1::Image3MouseMove(int x, int y) { DragVertex(*Template2, Selected2, *Image3, x, y); }
void TForm1::Image3MouseUp(Qt::MouseButton, int, int) { Selected2 = -1; }
