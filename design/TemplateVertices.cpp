/*
 * Edits a template's outline in place and finds the segment under a point. With n segments, the
 * vertices are x and y at 0..n and the rules are at 0..n-1, so the arrays must move in step with
 * the count. Each edit checks its arguments before it changes anything, then shifts the entries
 * and changes the count last, as the loops still need the old one.
 */
#include "TemplateVertices.h"

#include <cstddef>

namespace {

std::size_t At(std::int32_t index) { return static_cast<std::size_t>(index); }

// The squared distance from (x, y) to the segment from vertex i to i + 1.
Extended SquaredDistanceToSegment(const TemplateDesign& shape, std::int32_t i, Extended x, Extended y) {
    const Extended ax = shape.x[At(i)];
    const Extended ay = shape.y[At(i)];
    const Extended dx = shape.x[At(i + 1)] - ax;
    const Extended dy = shape.y[At(i + 1)] - ay;
    const Extended length = dx * dx + dy * dy;
    Extended t = 0;
    // Two vertices at one place give length 0: t stays 0, which avoids a division by zero and
    // measures to the vertex itself.
    if (length > 0) {
        t = ((x - ax) * dx + (y - ay) * dy) / length;
        if (t < 0) t = 0;
        if (t > 1) t = 1;
    }
    const Extended across = x - (ax + t * dx);
    const Extended down = y - (ay + t * dy);
    return across * across + down * down;
}

}  // namespace

bool CanAddVertex(const TemplateDesign& shape) { return shape.segments < TemplateDesign::MaxSegments; }
bool CanRemoveVertex(const TemplateDesign& shape) { return shape.segments > TemplateDesign::MinSegments; }

Extended Midpoint(Extended a, Extended b) { return (a + b) / Extended(2); }

bool AddVertex(TemplateDesign& shape, std::int32_t segment, Extended x, Extended y) {
    if (!CanAddVertex(shape) || segment < 0 || segment >= shape.segments) return false;
    // Runs from the end down so that no vertex is overwritten before it is copied: with 3 segments
    // and segment 1, 3 goes to 4, then 2 to 3, and slot 2 is free.
    for (std::int32_t i = shape.segments; i > segment; --i) {
        shape.x[At(i + 1)] = shape.x[At(i)];
        shape.y[At(i + 1)] = shape.y[At(i)];
    }
    // Both halves of the segment keep its rule.
    for (std::int32_t i = shape.segments; i > segment; --i) shape.rules[At(i)] = shape.rules[At(i - 1)];
    shape.x[At(segment + 1)] = x;
    shape.y[At(segment + 1)] = y;
    ++shape.segments;
    return true;
}

bool SplitSegment(TemplateDesign& shape, std::int32_t segment) {
    // Checked here too, as the coordinates are read before AddVertex makes its own check; a full
    // template is left to AddVertex to refuse.
    if (segment < 0 || segment >= shape.segments) return false;
    const Extended x = Midpoint(shape.x[At(segment)], shape.x[At(segment + 1)]);
    const Extended y = Midpoint(shape.y[At(segment)], shape.y[At(segment + 1)]);
    return AddVertex(shape, segment, x, y);
}

bool RemoveVertex(TemplateDesign& shape, std::int32_t vertex) {
    if (!CanRemoveVertex(shape) || vertex < 1 || vertex >= shape.segments) return false;
    // Runs upwards, as entries move down by one.
    for (std::int32_t i = vertex; i < shape.segments; ++i) {
        shape.x[At(i)] = shape.x[At(i + 1)];
        shape.y[At(i)] = shape.y[At(i + 1)];
    }
    // The joined segment keeps the first one's rule.
    for (std::int32_t i = vertex; i + 1 < shape.segments; ++i) shape.rules[At(i)] = shape.rules[At(i + 1)];
    shape.rules[At(shape.segments - 1)] = rule::ByMode;
    // Beyond the last vertex a template holds zeros, so that equal templates are equal in every bit.
    shape.x[At(shape.segments)] = 0;
    shape.y[At(shape.segments)] = 0;
    --shape.segments;
    return true;
}

std::int32_t SegmentWithinReach(const TemplateDesign& shape, Extended x, Extended y) {
    std::int32_t nearest = -1;
    // Squared units: 3 away gives 9 and counts, 4 away gives 16 and does not.
    Extended nearestDistance = 10;
    for (std::int32_t i = 0; i < shape.segments; ++i) {
        const Extended distance = SquaredDistanceToSegment(shape, i, x, y);
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}
