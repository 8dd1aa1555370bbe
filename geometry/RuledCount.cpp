#include "RuledStep.h"
#include "SegmentCount.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace {

SegmentTotal SaturatingAdd(SegmentTotal a, SegmentTotal b) {
    return a > SegmentTotalSaturated - b ? SegmentTotalSaturated : a + b;
}

bool AnyRule(const TemplateRules& t) {
    for (std::int32_t k = 0; k < t.segments; ++k) {
        if (t.RuleOf(k) != rule::ByMode) return true;
    }
    return false;
}

// The polylines of the steps, each kept as a tree of shared parts, since a million
// segments and far more are few parts: a part is one segment of some rule, or a run of
// parts one after another. A part's next step depends on the part alone, and, for the
// mode's alternation, on whether an odd number of segments lies before it; so each part
// is stepped once for each, and its steps are counted exactly without ever being laid out.
class RuledCount {
public:
    RuledCount(SubstitutionMode mode, TemplateRules t1, TemplateRules t2) : mode_(mode), t1_(t1), t2_(t2) {
        leaves_.fill(-1);
    }

    std::int32_t Base(std::int32_t segments) {
        if (segments == 1) return Leaf(rule::ByMode);
        return Run(std::vector<std::int32_t>(static_cast<std::size_t>(segments), Leaf(rule::ByMode)));
    }
    // The part's next step, as it lies after an odd number of segments or not.
    std::int32_t Step(std::int32_t part, bool oddBefore) {
        if (!parts_[static_cast<std::size_t>(part)].alternates) oddBefore = false;
        const std::uint64_t key = static_cast<std::uint64_t>(part) * 2 + (oddBefore ? 1 : 0);
        if (const auto found = stepped_.find(key); found != stepped_.end()) return found->second;
        const Part& p = parts_[static_cast<std::size_t>(part)];
        std::int32_t made;
        if (p.leaf) {
            made = StepLeaf(p.rule, !oddBefore);
        } else {
            const std::vector<std::int32_t> within = p.within;  // parts_ may grow below
            std::vector<std::int32_t> next;
            next.reserve(within.size());
            bool odd = oddBefore;
            for (const std::int32_t w : within) {
                next.push_back(Step(w, odd));
                odd = odd != parts_[static_cast<std::size_t>(w)].odd;
            }
            made = Run(std::move(next));
        }
        stepped_.emplace(key, made);
        return made;
    }
    SegmentTotal Length(std::int32_t part) const { return parts_[static_cast<std::size_t>(part)].length; }

private:
    struct Part {
        SegmentTotal length = 1;  // saturating
        bool odd = true;          // the length's parity, exact however long
        bool leaf = true;
        SegmentRule rule = rule::ByMode;
        bool alternates = false;  // its next step depends on its position's parity
        std::vector<std::int32_t> within;
    };

    std::int32_t Leaf(SegmentRule r) {
        std::int32_t& id = leaves_[r];
        if (id >= 0) return id;
        Part p;
        p.rule = r;
        // Only a segment left to the mode's alternation takes its template from its position.
        p.alternates =
            mode_ == ModeAlternate && ReplacingTemplate(r, mode_, true) != ReplacingTemplate(r, mode_, false);
        id = Add(std::move(p));
        return id;
    }
    std::int32_t Run(std::vector<std::int32_t> within) {
        Part p;
        p.leaf = false;
        p.length = 0;
        p.odd = false;
        for (const std::int32_t w : within) {
            const Part& part = parts_[static_cast<std::size_t>(w)];
            p.length = SaturatingAdd(p.length, part.length);
            p.odd = p.odd != part.odd;
            p.alternates = p.alternates || part.alternates;
        }
        p.within = std::move(within);
        return Add(std::move(p));
    }
    std::int32_t StepLeaf(SegmentRule r, bool oddPosition) {
        const int by = ReplacingTemplate(r, mode_, oddPosition);
        if (by == 0) return Leaf(r);
        const TemplateRules& t = by == 1 ? t1_ : t2_;
        std::vector<std::int32_t> copy;
        const bool reversed = (r & rule::Reverse) != 0;
        for (std::int32_t j = 0; j < t.segments; ++j) {
            const std::int32_t k = reversed ? t.segments - 1 - j : j;
            copy.push_back(Leaf(rule::Composed(r, t.RuleOf(k))));
        }
        return Run(std::move(copy));
    }
    std::int32_t Add(Part p) {
        parts_.push_back(std::move(p));
        return static_cast<std::int32_t>(parts_.size() - 1);
    }

    SubstitutionMode mode_;
    TemplateRules t1_, t2_;
    std::vector<Part> parts_;
    std::array<std::int32_t, 256> leaves_;
    std::unordered_map<std::uint64_t, std::int32_t> stepped_;
};

}  // namespace

SegmentTotal RuledSegmentCountAfter(std::int64_t steps, SubstitutionMode mode, TemplateRules t1, TemplateRules t2,
                                    std::int32_t baseSegments, std::vector<SegmentTotal>* each) {
    if (each != nullptr) each->assign(1, static_cast<SegmentTotal>(baseSegments));
    if (mode == ModeNone) return 0;
    t1.segments = std::max(t1.segments, 0);
    t2.segments = std::max(t2.segments, 0);
    const bool ruled = ((mode & ModeTemplate1) != 0 && AnyRule(t1)) || ((mode & ModeTemplate2) != 0 && AnyRule(t2));
    SegmentTotal count = static_cast<SegmentTotal>(baseSegments);
    if (!ruled) {
        for (std::int64_t step = 0; step < steps; ++step) {
            const SegmentTotal next = NextSegmentCount(count, mode, static_cast<SegmentTotal>(t1.segments),
                                                       static_cast<SegmentTotal>(t2.segments));
            if (next == count && each == nullptr) break;  // a fixed point stays put
            count = next;
            if (each != nullptr) each->push_back(count);
        }
        return count;
    }
    RuledCount parts(mode, t1, t2);
    std::int32_t line = parts.Base(baseSegments);
    for (std::int64_t step = 0; step < steps && count != SegmentTotalSaturated; ++step) {
        line = parts.Step(line, false);
        count = parts.Length(line);
        if (each != nullptr) each->push_back(count);
    }
    return count;
}
