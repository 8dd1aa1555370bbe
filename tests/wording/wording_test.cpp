// The sentences of the Qt-free rooms in each language their catalogues give.
#include "wording/DesignProblemText.h"
#include "wording/RecoveryProblemText.h"
#include "wording/RefusalText.h"
#include "wording/Words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Speaks `code` for the test's length; Russian, the tests' language, after.
class InLanguage {
public:
    // The language is state shared by the whole program, not held in this object. The destructor
    // sets Russian whatever was spoken before, so an inner InLanguage would not bring back an
    // outer one's language.
    explicit InLanguage(const char* code) { SetWordsLanguage(code); }
    ~InLanguage() { SetWordsLanguage("ru"); }
    // A copy's destructor would switch to Russian while the original is still in scope.
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

// The cast matters where char is signed: there the byte 0xD1 reads as a negative number and would
// miss the range. Continuation bytes end at 0xBF and the quotes “ ” begin with 0xE2, so neither
// counts as Cyrillic.
bool HasCyrillic(const std::string& text) {
    // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3) return true;
    return false;
}

// Every sentence the rooms make, of every kind of problem, with a field and numbers.
std::vector<std::string> EverySentence() {
    std::vector<std::string> sentences;
    // The loop relies on the kinds being numbered without gaps from 1 and on UnknownName being the
    // last; a kind added after it would not be spoken here. The two loops below rely on their last
    // kinds in the same way.
    for (int kind = 1; kind <= static_cast<int>(DesignProblem::Kind::UnknownName); ++kind) {
        DesignProblem problem;
        problem.kind = static_cast<DesignProblem::Kind>(kind);
        problem.field = "templates[0].vertices[2]";
        problem.found = "3";
        problem.minimum = 1;
        problem.maximum = 7;
        problem.line = 2;
        problem.column = 5;
        problem.error = 2;
        sentences.push_back(DesignProblemText(problem));
    }
    for (int kind = 1; kind <= static_cast<int>(RecoveryProblem::Kind::DocumentNotDesign); ++kind) {
        RecoveryProblem problem;
        problem.kind = static_cast<RecoveryProblem::Kind>(kind);
        // A recovery problem carries a design problem inside it, so that one gets a kind too.
        problem.design.kind = DesignProblem::Kind::Empty;
        problem.document = "/home/a/b.tarvelina";
        problem.error = 13;
        sentences.push_back(RecoveryProblemText(problem));
    }
    for (int kind = 1; kind <= static_cast<int>(KeepingProblem::Kind::EveryNumberTaken); ++kind)
        sentences.push_back(KeepingProblemText({static_cast<KeepingProblem::Kind>(kind), 13, {}, 1000}));
    sentences.push_back(RefusalText(Refusal::NoTemplate));
    sentences.push_back(RefusalText(Refusal::TooManySegments));
    return sentences;
}

TEST(Words, EveryProblemIsSaidInEnglishWithItsDetails) {
    const InLanguage english("en");
    for (const std::string& sentence : EverySentence()) {
        EXPECT_FALSE(sentence.empty());
        EXPECT_FALSE(HasCyrillic(sentence)) << sentence;
        EXPECT_EQ(sentence.find('\n'), std::string::npos) << sentence;
    }
    DesignProblem range{DesignProblem::Kind::OutOfRange, "steps", 1, 12, "40"};
    EXPECT_EQ(DesignProblemText(range), "the field “steps” must be from 1 to 12, and the file has 40");
}

TEST(Words, CountsTakeEachLanguagesPluralForms) {
    // The first two sentences are spoken before `english` exists, so they need Russian to be the
    // language when the test starts.
    DesignProblem templates{DesignProblem::Kind::TemplateCount, "templates", 1, 1, "3"};
    // The sentence gives the segments as one fewer than the vertices required: 3 vertices make 2
    // segments.
    DesignProblem vertices{DesignProblem::Kind::VertexCount, "vertices", 3, 3, "1"};
    EXPECT_EQ(DesignProblemText(templates), "в поле «templates» должно быть 1 шаблон, а в файле 3");
    templates.minimum = templates.maximum = 2;
    EXPECT_EQ(DesignProblemText(templates), "в поле «templates» должно быть 2 шаблона, а в файле 3");
    const InLanguage english("en");
    EXPECT_EQ(DesignProblemText(templates), "the field “templates” must hold 2 templates, and the file has 3");
    templates.minimum = templates.maximum = 1;
    EXPECT_EQ(DesignProblemText(templates), "the field “templates” must hold 1 template, and the file has 3");
    EXPECT_EQ(DesignProblemText(vertices), "the field “vertices” has 1 vertex, and with 2 segments it must have 3");
    // 21 tells the two languages' rules apart: Russian uses the singular form after it, English
    // the plural. The count comes from `found`, which is text.
    vertices.found = "21";
    EXPECT_EQ(DesignProblemText(vertices), "the field “vertices” has 21 vertices, and with 2 segments it must have 3");
}

TEST(Words, ALanguageWithoutACatalogueFallsBackToEnglish) {
    const struct {
        const char* code;
        const char* spoken;
    } cases[] = {{"ru", "ru"}, {"ru_UA.UTF-8", "ru"}, {"en_GB", "en"}, {"de", "en"}, {"", "en"}, {"C", "en"}};
    for (const auto& c : cases) {
        // Made anew for each case, so Russian returns before the next code is set.
        const InLanguage language(c.code);
        EXPECT_EQ(WordsLanguage(), c.spoken) << c.code;
        EXPECT_EQ(RefusalText(Refusal::NoTemplate),
                  std::string(c.spoken) == "ru" ? "Не установлен ни один шаблон" : "No template is turned on")
            << c.code;
    }
}

TEST(Words, ArgumentsAreFilledInOnePass) {
    // An argument's own %2 stays as it is; filling one number after another would give "b and b".
    EXPECT_EQ(Filled("%1 and %2", {"%2", "b"}), "%2 and b");
    EXPECT_EQ(Filled("%2 before %1", {"a", "b"}), "b before a");
    // A percent sign without a number, and a number without an argument, stay in the text.
    EXPECT_EQ(Filled("100% of %3", {"a"}), "100% of %3");
}

}  // namespace
