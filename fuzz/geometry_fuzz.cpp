// Fuzzes the curve core: templates with inner vertices anywhere within +-10^6, any mode,
// 2..15 segments, and as many steps as keep the predicted count within 1,000,000. Each
// step must give exactly the predicted count, start every copy on the start of the
// segment it replaces and end on the old last vertex, bit for bit. And the segment-count
// rule, for any steps and template counts, must agree with a checked reference: exact
// while it fits, saturated (never wrapped) beyond.
#include "ByteReader.h"

#include "geometry/CurveBuild.h"
#include "geometry/PolyLine.h"
#include "geometry/SegmentCount.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Stores {
    std::unique_ptr<PolyLine> template1{new PolyLine};
    std::unique_ptr<PolyLine> template2{new PolyLine};
    std::unique_ptr<PolyLine> curve{new (PolyLine::Pages::Large) PolyLine};
    std::unique_ptr<PolyLine> next{new (PolyLine::Pages::Large) PolyLine};
};

Stores& TheStores() {
    static Stores stores;  // a fuzzer runs millions of inputs: map the stores once
    return stores;
}

void Shape(PolyLine& t, ByteReader& in) {
    t.MakeStraight(2 + in.Take<std::uint8_t>() % 14);
    for (int i = 1; i < t.SegmentCount; ++i) {
        t.X[i] = in.Take<std::int32_t>() % 1'000'001 + Extended(in.Take<std::uint8_t>()) / 256;
        t.Y[i] = in.Take<std::int32_t>() % 1'000'001 + Extended(in.Take<std::uint8_t>()) / 256;
    }
}

// The count rule with every product and sum checked; nothing when it overflows 128 bits.
std::optional<SegmentTotal> CheckedCount(std::int64_t steps, SubstitutionMode mode, SegmentTotal t1, SegmentTotal t2) {
    if (mode == ModeNone) return 0;
    SegmentTotal count = 1;
    for (std::int64_t step = 0; step < steps && step < 400; ++step) {
        SegmentTotal odd = 0, even = 0, next = 0;
        const SegmentTotal half = count / 2;
        const SegmentTotal oddSegments = half + count % 2;
        bool overflow = false;
        if (mode == ModeTemplate1) overflow = __builtin_mul_overflow(count, t1, &next);
        if (mode == ModeTemplate2) overflow = __builtin_mul_overflow(count, t2, &next);
        if (mode == ModeAlternate)
            overflow = __builtin_mul_overflow(oddSegments, t1, &odd) || __builtin_mul_overflow(half, t2, &even) ||
                       __builtin_add_overflow(odd, even, &next);
        if (overflow || next == SegmentTotalSaturated) return std::nullopt;
        count = next;
    }
    return count;
}

void CheckCountRule(ByteReader& in) {
    const auto steps = in.Take<std::int64_t>();
    const auto mode = static_cast<SubstitutionMode>(in.Take<std::uint8_t>() % 4);
    const auto t1 = in.Take<std::int32_t>() % 40;
    const auto t2 = in.Take<std::int32_t>() % 40;
    const SegmentTotal count = SegmentCountAfter(steps, mode, t1, t2);
    const auto expected = CheckedCount(steps, mode, SegmentTotal(t1 < 0 ? 0 : t1), SegmentTotal(t2 < 0 ? 0 : t2));
    // Beyond 400 steps the reference stops counting; only growing counts get that far
    // without settling, and they have saturated long before.
    if (expected && (steps <= 400 || *expected <= 1)) Check(count == *expected);
    if (!expected) Check(count == SegmentTotalSaturated);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    Stores& s = TheStores();
    const auto mode = static_cast<SubstitutionMode>(1 + in.Take<std::uint8_t>() % 3);
    Shape(*s.template1, in);
    Shape(*s.template2, in);
    const int width = 1 + in.Take<std::uint16_t>() % 4000;
    const int height = 1 + in.Take<std::uint16_t>() % 4000;
    int steps = in.Take<std::uint8_t>() % 21;
    const std::int32_t t1 = s.template1->SegmentCount;
    const std::int32_t t2 = s.template2->SegmentCount;
    while (SegmentCountAfter(steps, mode, t1, t2) > PolyLine::MaxSegments) --steps;

    BuildCurve(s.curve, s.next, mode, *s.template1, *s.template2, 0, width, height);
    const Extended startX = s.curve->X[0], startY = s.curve->Y[0];
    const Extended endX = s.curve->X[1], endY = s.curve->Y[1];
    for (int step = 0; step < steps; ++step) {
        const PolyLine& c = *s.curve;
        PolyLine& d = *s.next;
        Check(c.Substitute(mode, *s.template1, *s.template2, d));
        Check(SegmentTotal(d.SegmentCount) == NextSegmentCount(SegmentTotal(c.SegmentCount), mode, t1, t2));
        std::int32_t first = 0;  // where the copy of segment i starts
        for (std::int32_t i = 1; i <= c.SegmentCount; ++i) {
            Check(d.X[first] == c.X[i - 1] && d.Y[first] == c.Y[i - 1]);
            first += (mode == ModeTemplate2 || (mode == ModeAlternate && i % 2 == 0)) ? t2 : t1;
        }
        Check(first == d.SegmentCount);
        Check(d.X[first] == c.X[c.SegmentCount] && d.Y[first] == c.Y[c.SegmentCount]);
        std::swap(s.curve, s.next);
    }
    Check(SegmentTotal(s.curve->SegmentCount) == SegmentCountAfter(steps, mode, t1, t2));
    Check(s.curve->X[0] == startX && s.curve->Y[0] == startY);
    Check(s.curve->X[s.curve->SegmentCount] == endX && s.curve->Y[s.curve->SegmentCount] == endY);

    CheckCountRule(in);
    return 0;
}
