/*
 * Turns the reason a drawing was not put out into a sentence for the user. Refusals that depend on
 * the output mode are looked up in a table by the mode asked for and the design's use it cannot
 * draw; the others come from the shared refusal texts. A compile-time check ties that table to
 * kOutputDraws, so a newly refused use cannot go without words.
 */
#include "RenderText.h"

#include "wording/RefusalText.h"
#include "wording/Words.h"

namespace {

constexpr const char* kBlackOnWhiteFrames =
    WORDS_NOOP("CommandLine", "анимация пока рисуется только чёрными линиями на белом");
constexpr const char* kBlackOnWhitePoster =
    WORDS_NOOP("CommandLine", "до пикселя рисунок пока рисуется только чёрными линиями на белом");
constexpr const char* kMixedAlternationPoster =
    WORDS_NOOP("CommandLine",
               "до пикселя пока не строятся чередующиеся шаблоны, в которых одни отрезки следуют "
               "чередованию, а другие сохраняются, скрыты или называют свой шаблон");

// The sentence for each mode and each use it does not draw (the segments beyond a build's
// limit aside: the build's own sentence); null where the mode draws the use.
constexpr const char* kNotDrawn[kOutputModes][kDesignUses] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, kBlackOnWhiteFrames, kBlackOnWhiteFrames, nullptr, nullptr},
    {nullptr, kBlackOnWhitePoster, kBlackOnWhitePoster, nullptr, kMixedAlternationPoster},
};

// Column 0 is not checked, and it is null in every row.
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
    // Must come before the lookup: the table leaves this use null, so there would be no sentence
    // to translate.
    if (problem.has == DesignUse::MoreSegments) return RefusalText(Refusal::TooManySegments);
    // The context has to match the one the sentences are marked with above.
    return Translated("CommandLine", kNotDrawn[static_cast<int>(problem.asked)][static_cast<int>(problem.has)]);
}

bool AboutDesign(const OutputProblem& problem) {
    return problem.kind == OutputProblem::Kind::NoTemplate || problem.has == DesignUse::MoreSegments ||
           problem.has == DesignUse::SegmentRules || problem.has == DesignUse::MixedAlternation;
}
