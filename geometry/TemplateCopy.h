#pragma once

#include "PolyLine.h"

#include <cstdint>
#include <optional>

// What a substitution step does to one segment, shared by the step that stores its
// result and the one that only draws it, so that both give the very same vertices.

// A template's vertices less the start (50, 50) of its base: the same in every copy, so
// worked out once for each step, exactly as each copy would (the same subtraction of
// the same values), for templates of up to kHeld segments, as every design's are.
// Mirrored, the offsets across the base are negated, which is exact: the copy is the
// template's reflection across its base, to the bit.
class TemplateOffsets {
public:
    explicit TemplateOffsets(const PolyLine& t, bool mirrored = false)
        : t_(t), held_(t.SegmentCount <= kHeld ? t.SegmentCount : 0), mirrored_(mirrored) {
        for (std::int32_t k = 0; k < held_; ++k) {
            u_[k] = t.X[k] - 50;
            v_[k] = mirrored ? -(t.Y[k] - 50) : t.Y[k] - 50;
        }
    }
    std::int32_t Count() const { return t_.SegmentCount; }
    Extended U(std::int32_t k) const { return k < held_ ? u_[k] : t_.X[k] - 50; }
    Extended V(std::int32_t k) const {
        if (k < held_) return v_[k];
        return mirrored_ ? -(t_.Y[k] - 50) : t_.Y[k] - 50;
    }
    const PolyLine& Template() const { return t_; }

private:
    static constexpr std::int32_t kHeld = 16;
    const PolyLine& t_;
    std::int32_t held_;
    bool mirrored_;
    Extended u_[kHeld];
    Extended v_[kHeld];
};

// Calls put(k, x, y) with template t's vertex k mapped onto the segment that starts at
// (px, py) and runs (dx, dy). The template's base (50, 50)-(150, 50) goes onto the segment
// and its downward direction onto the segment's direction turned a quarter clockwise on
// screen. The order of operations is part of the result: each line is evaluated exactly
// as written, in extended precision. Inline in every loop, as a call costs the software
// type's steps many instructions. The vertex goes straight to put, as a pair returned
// passes the software type's values through memory.
template <typename Put>
[[gnu::always_inline]] inline void MapVertex(const TemplateOffsets& t, std::int32_t k, Extended px, Extended py,
                                             Extended dx, Extended dy, Put&& put) {
    const Extended u = t.U(k);
    const Extended v = t.V(k);
    const Extended x = ((u * dx) / 100 + px) - (v * dy) / 100;
    const Extended y = ((u * dy) / 100 + py) + (v * dx) / 100;
    put(k, x, y);
}

// Calls put(k, x, y) for template t's vertices k = 0..count-1 (all but the last), mapped
// onto the segment that starts at (px, py) and runs (dx, dy).
template <typename Put>
inline void MapTemplate(const TemplateOffsets& t, Extended px, Extended py, Extended dx, Extended dy, Put&& put) {
    const std::int32_t count = t.Count();
    for (std::int32_t k = 0; k < count; ++k) {
        MapVertex(t, k, px, py, dx, dy, put);
    }
}

// The template that replaces segment i (counting from 1) in the mode: alternating, odd
// segments take template 1.
inline const TemplateOffsets& TemplateForSegment(SubstitutionMode mode, std::int32_t i,
                                                 const TemplateOffsets& template1, const TemplateOffsets& template2) {
    if (mode == ModeTemplate1) return template1;
    if (mode == ModeTemplate2) return template2;
    return i % 2 == 1 ? template1 : template2;
}

// MapTemplate onto segment i of `from` (counting from 1), as the step maps it.
template <typename Put>
inline void MapOntoSegment(const TemplateOffsets& t, const PolyLine& from, std::int32_t i, Put&& put) {
    const Extended px = from.X[i - 1];
    const Extended py = from.Y[i - 1];
    const Extended dx = from.X[i] - from.X[i - 1];
    const Extended dy = from.Y[i] - from.Y[i - 1];
    MapTemplate(t, px, py, dx, dy, put);
}

// The segment count after one step from `from`, or from a polyline of `segments`
// segments, or nothing when the step cannot be made: no template taken, a count out of
// range, or a result over MaxSegments.
std::optional<std::int32_t> StepSegmentCount(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1,
                                             const PolyLine& template2);
std::optional<std::int32_t> StepSegmentCount(std::int32_t segments, SubstitutionMode mode, const PolyLine& template1,
                                             const PolyLine& template2);
