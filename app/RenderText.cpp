#include "RenderText.h"

#include "pictures/PictureFormat.h"
#include "wording/RefusalText.h"
#include "wording/Words.h"

namespace {

constexpr const char* kBlackOnWhiteFrames =
    WORDS_NOOP("CommandLine", "анимация пока рисуется только чёрными линиями на белом");
constexpr const char* kBlackOnWhitePoster =
    WORDS_NOOP("CommandLine", "до пикселя рисунок пока рисуется только чёрными линиями на белом");
// %1 and %2: the formats of lines, which draw them.
constexpr const char* kWideInLinesOnly =
    WORDS_NOOP("CommandLine", "линии толще одного пикселя и сглаженные линии записываются только в %1 и %2");

// The sentence for each mode and each use it does not draw (the segments beyond a build's
// limit aside: the build's own sentence); null where the mode draws the use.
constexpr const char* kNotDrawn[kOutputModes][kDesignUses] = {
    {nullptr, nullptr, kWideInLinesOnly, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, kBlackOnWhiteFrames, kBlackOnWhiteFrames, nullptr},
    {nullptr, kBlackOnWhitePoster, kBlackOnWhitePoster,
     WORDS_NOOP("CommandLine", "до пикселя пока не строятся правила отрезков и многоугольник в основании")},
};

constexpr bool EveryRefusalSaid() {
    for (int m = 0; m < kOutputModes; ++m) {
        for (int u = 1; u < kDesignUses; ++u) {
            if (!kOutputDraws[m][u] && kNotDrawn[m][u] == nullptr) return false;
        }
    }
    return true;
}
static_assert(EveryRefusalSaid(), "a mode that does not draw a use says so in a sentence of its own");

}  // namespace

std::string OutputProblemText(const OutputProblem& problem) {
    switch (problem.kind) {
    case OutputProblem::Kind::None:
        return {};
    case OutputProblem::Kind::NoTemplate:
        return RefusalText(Refusal::NoTemplate);
    case OutputProblem::Kind::NotDrawn:
        break;
    }
    if (problem.has == DesignUse::MoreSegments) return RefusalText(Refusal::TooManySegments);
    const char* text = kNotDrawn[static_cast<int>(problem.asked)][static_cast<int>(problem.has)];
    return Filled(Translated("CommandLine", text), {RowOf(PictureFormat::Svg).name, RowOf(PictureFormat::Pdf).name});
}

bool AboutDesign(const OutputProblem& problem) {
    return problem.kind == OutputProblem::Kind::NoTemplate || problem.has == DesignUse::MoreSegments ||
           problem.has == DesignUse::SegmentRules;
}
