/*
 * Decides whether a mode can put a design out, returning the first use, in enum order, that the
 * design has and the mode's table row rules out. Colours and line width are read from the style
 * passed in, the other uses from the design.
 */
#include "OutputCheck.h"

#include "design/Design.h"
#include "geometry/SegmentCount.h"
#include "style/Style.h"

namespace {

// Whether the style colours the line or the ground: any field but the width and the
// smoothing away from the plain style's.
bool UsesColors(Style style) {
    style.width = Style{}.width;
    style.smooth = false;
    return !style.IsPlain();
}

bool Uses(DesignUse use, const Design& design, const Style& style) {
    switch (use) {
    case DesignUse::MoreSegments:
        return CheckBuild(design).refusal == Refusal::TooManySegments;
    case DesignUse::Colors:
        return UsesColors(style);
    case DesignUse::WideLines:
        return !style.IsThin();
    case DesignUse::SegmentRules:
        return UsesRules(design);
    case DesignUse::MixedAlternation: {
        const auto rulesOf = [](const TemplateDesign& t) { return TemplateRules{t.segments, t.rules.data()}; };
        return MixesAlternation(ModeOf(design), rulesOf(design.templates[0]), rulesOf(design.templates[1]));
    }
    }
    return false;
}

}  // namespace

OutputProblem CheckOutput(OutputMode mode, const Design& design, const Style& style) {
    if (ModeOf(design) == ModeNone) return {OutputProblem::Kind::NoTemplate, mode};
    for (int u = 0; u < kDesignUses; ++u) {
        const auto use = static_cast<DesignUse>(u);
        // The table is asked first, so a use the mode draws is never looked for. For ToPixel, a
        // coloured design with too many segments passes MoreSegments and is reported for Colors.
        if (!OutputDraws(mode, use) && Uses(use, design, style)) return {OutputProblem::Kind::NotDrawn, mode, use};
    }
    return {};
}

OutputProblem CheckOutput(OutputMode mode, const Design& design) { return CheckOutput(mode, design, design.style); }
