// The design file's segment rules and polygon base: version 2 only where they are used,
// every version 1 file read as before, and bad rules refused with their reason.
#include "design/DesignFile.h"
#include "design/TemplateVertices.h"
#include "wording/DesignProblemText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests how segment rules and the polygon base pass through the design file and through vertex
// edits. One design carrying both is written as text, read back and compared bit by bit. The same
// text, with one small piece replaced, then serves as the version 1 file and as the refused files.
// The last test works on the rules in memory, without the file.
Design RuledDesign() {
    Design design = StartDesign();
    TemplateDesign& shape = design.templates[0];
    AddVertex(shape, 1, Extended(370) / 3, Extended(20));
    // The added vertex leaves this template with three segments, so slots 0 to 2 are in use.
    shape.rules[0] = rule::Mirror;
    shape.rules[1] = rule::Template2 | rule::Reverse;
    shape.rules[2] = rule::Hidden;
    design.templates[1].rules[1] = rule::Kept | rule::Mirror | rule::Reverse;
    design.base = {7, true};
    return design;
}

// Replaces only the first occurrence of the given text. EXPECT_NE reports a missing piece but lets
// the function go on, so the second check is needed: replace would throw on npos.
std::string Edited(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(DesignRulesFile, VersionTwoOnlyForWhatTheOriginalHadNot) {
    const Design plain = StartDesign();
    EXPECT_EQ(DesignVersionOf(plain), 1);
    const std::string plainText = DesignText(plain);
    EXPECT_NE(plainText.find("\"version\": 1,"), std::string::npos);
    EXPECT_EQ(plainText.find("rules"), std::string::npos);
    EXPECT_EQ(plainText.find("base"), std::string::npos);

    Design ruled = RuledDesign();
    const std::string text = DesignText(ruled);
    EXPECT_EQ(DesignVersionOf(ruled), 2);
    EXPECT_NE(text.find("\"version\": 2,"), std::string::npos);
    EXPECT_NE(text.find("\"base\": {\"sides\": 7, \"turn\": \"inwards\"}"), std::string::npos) << text;
    EXPECT_NE(text.find("{\"by\": \"template 2\", \"mirror\": false, \"reverse\": true}"), std::string::npos) << text;
    const DesignReading reading = ReadDesignText(text);
    ASSERT_TRUE(reading.design) << DesignProblemText(reading.problem);
    EXPECT_TRUE(SameBits(*reading.design, ruled));

    // Each new thing alone makes version 2, and taking it away makes version 1 again.
    ruled.base = {};
    // The base is a plain segment again, but the rules of both templates still call for version 2.
    EXPECT_EQ(DesignVersionOf(ruled), 2);
    ruled.templates[0].rules.fill(rule::ByMode);
    EXPECT_EQ(DesignVersionOf(ruled), 2) << "template 2's rule";
    ruled.templates[1].rules.fill(rule::ByMode);
    EXPECT_EQ(DesignVersionOf(ruled), 1);
    // Three sides is the fewest a base may have, and with no rules left it must bring version 2 by
    // itself.
    ruled.base = {3, false};
    EXPECT_EQ(DesignVersionOf(ruled), 2);
}

// A version 1 file is read as it always was: fields of version 2 in it are passed over.
TEST(DesignRulesFile, VersionOneFilesPassOverTheNewFields) {
    // Only the number changes; the rules and the base stay in the text, so the reader has to go by
    // the version and not by which fields it finds.
    const std::string text = Edited(DesignText(RuledDesign()), "\"version\": 2", "\"version\": 1");
    const DesignReading reading = ReadDesignText(text);
    ASSERT_TRUE(reading.design) << DesignProblemText(reading.problem);
    EXPECT_TRUE(reading.design->base.IsSegment());
    EXPECT_FALSE(HasRules(reading.design->templates[0]));
    EXPECT_FALSE(HasRules(reading.design->templates[1]));
}

TEST(DesignRulesFile, RefusesBadRulesWithTheirReason) {
    const std::string good = DesignText(RuledDesign());
    // This must match the written form of the first rule to the character, spaces included, or
    // Edited will not find it.
    const std::string rule0 = "{\"by\": \"mode\", \"mirror\": true, \"reverse\": false}";
    struct Bad {
        const char* name;
        std::string text;
        const char* problem;
    };
    // Each edit lands on the first match, which for the rule fields lies in the first rule of
    // template 1, hence the paths with templates[0].rules[0]. Taking out one of three rules leaves
    // 2 for 3 segments. Putting the old list under "x" keeps the text well formed, so the refusal
    // is about the type of "rules". Sides of 2 and 13 lie just outside the range 3 to 12.
    const Bad bad[] = {
        {"a rule short", Edited(good, rule0 + ",", ""),
         "«templates[0].rules» 2 правила, а при 3 отрезках их должно быть 3"},
        {"unknown replacement", Edited(good, "\"by\": \"mode\"", "\"by\": \"template 3\""),
         "в поле «templates[0].rules[0].by» неизвестное значение «template 3»"},
        {"mirror not true or false", Edited(good, "\"mirror\": true", "\"mirror\": 1"),
         "«templates[0].rules[0].mirror» должно быть true или false"},
        {"missing reverse", Edited(good, ", \"reverse\": false}", "}"), "templates[0].rules[0].reverse"},
        {"rules not a list", Edited(good, "\"rules\": [", "\"rules\": 0, \"x\": ["),
         "«templates[0].rules» должно быть списком"},
        {"too many sides", Edited(good, "\"sides\": 7", "\"sides\": 13"), "«base.sides» должно быть от 3 до 12"},
        {"two sides", Edited(good, "\"sides\": 7", "\"sides\": 2"), "«base.sides» должно быть от 3 до 12"},
        {"unknown turn", Edited(good, "\"inwards\"", "\"sideways\""), "«base.turn» неизвестное значение «sideways»"},
    };
    for (const Bad& file : bad) {
        const DesignReading reading = ReadDesignText(file.text);
        EXPECT_FALSE(reading.design) << file.name;
        // A part of the message is enough to match, so wording around the field path and reason
        // may change freely.
        EXPECT_NE(DesignProblemText(reading.problem).find(file.problem), std::string::npos)
            << file.name << ": \"" << DesignProblemText(reading.problem) << "\" lacks \"" << file.problem << "\"";
    }
}

// Adding and removing vertices keeps each segment's rule with its segment.
TEST(DesignRulesFile, VertexEditsKeepTheRulesWithTheirSegments) {
    TemplateDesign shape = RuledDesign().templates[0];  // Mirror, Template2|Reverse, Hidden
    ASSERT_TRUE(SplitSegment(shape, 1));
    // Both halves of segment 1 take its rule, and Hidden moves from slot 2 to slot 3.
    const SegmentRule split[] = {rule::Mirror, rule::Template2 | rule::Reverse, rule::Template2 | rule::Reverse,
                                 rule::Hidden};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(shape.rules[i], split[i]) << i;
    ASSERT_TRUE(RemoveVertex(shape, 1));
    // Joining the halves leaves one copy of their rule and moves Hidden back to slot 2. The freed
    // slot 3 must return to ByMode, so no old rule stays behind the last segment.
    const SegmentRule joined[] = {rule::Mirror, rule::Template2 | rule::Reverse, rule::Hidden, rule::ByMode};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(shape.rules[i], joined[i]) << i;
}

}  // namespace
