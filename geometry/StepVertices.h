#pragma once

#include "PolyLine.h"
#include "SubstitutionMode.h"
#include "TemplateCopy.h"

#include <cstdint>

// The vertices that from.Substitute(mode, template1, template2, dest) stores in dest, made
// on demand a run at a time, to the same bits: a picture that reads the last step's
// vertices once, in order, is spared storing a million of them in fresh memory first.
// Made only for a step that StepSegmentCount allows, with the count it gives.
class StepVertices {
public:
    StepVertices(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2,
                 std::int32_t segmentCount)
        : from_(from), mode_(mode), offsets1_(template1), offsets2_(template2), count_(segmentCount) {}
    StepVertices(const StepVertices&) = delete;
    StepVertices& operator=(const StepVertices&) = delete;

    std::int32_t SegmentCount() const { return count_; }
    // Puts vertices first..last (0 <= first <= last <= SegmentCount()) into x and y from
    // index 0.
    void Make(std::int32_t first, std::int32_t last, Extended* x, Extended* y) const;

private:
    const PolyLine& from_;
    SubstitutionMode mode_;
    TemplateOffsets offsets1_;
    TemplateOffsets offsets2_;
    std::int32_t count_;
};
