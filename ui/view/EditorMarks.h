#pragma once

#include "design/Lattice.h"
#include "geometry/PolyLine.h"

#include <QString>

#include <cstdint>

class QPainter;
class QWidget;

// What a template editor shows over its picture on screen: a frame while it has the
// keyboard focus, a square around the chosen vertex, and at the picture's edge a
// triangle pointing towards each inner vertex that lies outside it.
void PaintEditorMarks(QPainter& painter, const QWidget& editor, const PolyLine& polyline, std::int32_t chosen);

// The lattice's points in the 200 x 100 picture, faint grey dots under the marks; nothing
// for none. On screen only: the picture itself never holds them.
void PaintLattice(QPainter& painter, LatticeKind kind);

// The chosen vertex and where it lies, as assistive technology reads it.
QString ChosenVertexText(const PolyLine& polyline, std::int32_t chosen);
