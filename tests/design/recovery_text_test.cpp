// The recovery file's text: the work comes back in every bit with its file's name,
// whatever bytes the name holds; any design reader opens it as the current design; a
// damaged one is refused with its reason.
#include "design/DesignFile.h"
#include "design/RecoveryText.h"
#include "wording/DesignProblemText.h"
#include "wording/RecoveryProblemText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <string>

namespace {

// Differs from StartDesign in its first two templates, steps and width, so a field lost on the way
// through the text shows up as a difference.
Design Bent() {
    Design design = StartDesign();
    design.templates[0].segments = 3;
    // Dividing as Extended keeps the type's full precision: a writer that rounded 250/3 to a
    // double would bring back other bits.
    design.templates[0].x = {50, Extended(250) / 3, Extended(350) / 3, 150};
    // Negative zero equals zero by value, so only a comparison of bits notices a lost sign.
    design.templates[0].y = {50, -Extended(0), Extended(1) / 3, 50};
    design.templates[1].on = true;
    design.steps = 7;
    design.width = 300;
    return design;
}

TEST(RecoveryText, TheWorkComesBackInEveryBitWithItsFilesName) {
    // The empty name stands for work that has no file yet. The name with %20 must come back with
    // those three characters and not a space, since the text uses % for its own escapes.
    const std::string names[] = {
        "",
#ifdef _WIN32
        "C:/Users/user/узоры/снежинка.tarvelina",
        "C:\\Users\\user\\a \"quoted\" %20 name.tarvelina",
        "\\\\server\\share\\узор.tarvelina",
#else
        "/home/user/узоры/снежинка.tarvelina",
        "/home/user/a \"quoted\" %20 name.tarvelina",
        std::string("/tmp/not-utf8-\xff\xfe\x01\n.tarvelina"),
#endif
    };
    for (const std::string& name : names) {
        // The saved design differs from the current one, so a reader that swapped the two would
        // fail.
        const RecoveredWork work{Bent(), name, StartDesign()};
        const std::string text = RecoveryText(work);
        const RecoveryReading back = ReadRecoveryText(text);
        // The assertion stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(back.work) << name << ": " << RecoveryProblemText(back.problem);
        EXPECT_TRUE(SameBits(back.work->design, work.design)) << name;
        EXPECT_TRUE(SameBits(back.work->saved, work.saved)) << name;
        EXPECT_EQ(back.work->documentPath, name);

        // Any design reader takes it for the current design, passing the extra fields over.
        const DesignReading design = ReadDesignText(text);
        ASSERT_TRUE(design.design) << DesignProblemText(design.problem);
        EXPECT_TRUE(SameBits(*design.design, work.design));
    }
}

// Changes the first occurrence only and needs `from` to be in the text: find's npos is not
// checked, and the result would then be no single-spot edit.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return text.substr(0, at) + to + text.substr(at + from.size());
}

TEST(RecoveryText, ADamagedFileIsRefusedWithItsReason) {
    const std::string whole = RecoveryText({Bent(), "/a.tarvelina", StartDesign()});
    const std::string plainDesign = DesignText(Bent());
    struct Case {
        const char* what;
        std::string text;
    };
    // From the fourth row on, each text is the whole one with a single spot changed. Including the
    // closing quote in "/a%4\"" leaves the escape one digit at the very end of the name. The saved
    // design is itself text inside a string, so turning its { into [ breaks it while the outer
    // file still parses.
    const Case cases[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"a design file without the work's fields", plainDesign},
        {"a bad escape in the name", Replaced(whole, "/a.tarvelina", "%G.tarvelina")},
        {"an escape cut off at the end of the name", Replaced(whole, "/a.tarvelina\"", "/a%4\"")},
        {"a broken saved design", Replaced(whole, "\"saved\": \"{", "\"saved\": \"[")},
        // A name cut short by the system at its NUL would be another file: "notes.txt".
        {"a NUL in the name", Replaced(whole, "/a.tarvelina", "/home/user/notes.txt%00.tarvelina")},
        {"a name of no folder", Replaced(whole, "/a.tarvelina", "a.tarvelina")},
#ifdef _WIN32
        {"a control character in the name", Replaced(whole, "/a.tarvelina", "C:/a%0A.tarvelina")},
#endif
    };
    for (const Case& c : cases) {
        const RecoveryReading reading = ReadRecoveryText(c.text);
        EXPECT_FALSE(reading.work) << c.what;
        EXPECT_FALSE(RecoveryProblemText(reading.problem).empty()) << c.what;
    }
}

// What a refusal carries, and the sentence made of it: a translation words it from the value.
TEST(RecoveryText, ARefusalCarriesWhatWentWrong) {
    using Kind = RecoveryProblem::Kind;
#ifdef _WIN32
    const char* const name = "C:/a.tarvelina";  // a whole path there has its drive
#else
    const char* const name = "/a.tarvelina";
#endif
    // The name has to be a whole path on this platform, so that the rows damaged elsewhere are not
    // refused for their name and the "a.tarvelina" row is refused for losing its folder.
    const std::string whole = RecoveryText({Bent(), name, StartDesign()});
    struct Case {
        const char* what;
        std::string text;
        Kind kind;
        DesignProblem::Kind design;
        const char* sentence;
    };
    // The design's kind is None unless the failure came from reading a design: the text itself
    // (Design) or the one inside the field (SavedDesign). A plain design has neither extra field,
    // and the missing «document» is the one reported. Renaming "saved" to "kept" leaves valid
    // JSON, so only the field's absence is at issue.
    const Case cases[] = {
        {"empty", "", Kind::Design, DesignProblem::Kind::Empty, "файл пуст"},
        {"no document", DesignText(Bent()), Kind::NoDocument, DesignProblem::Kind::None, "нет поля «document»"},
        {"no saved", Replaced(whole, "\"saved\"", "\"kept\""), Kind::NoSaved, DesignProblem::Kind::None,
         "нет поля «saved»"},
        {"no file name", Replaced(whole, name, "a.tarvelina"), Kind::DocumentNotName, DesignProblem::Kind::None,
         "поле «document» не имя файла"},
        {"a broken saved design", Replaced(whole, "\"saved\": \"{", "\"saved\": \"["), Kind::SavedDesign,
         DesignProblem::Kind::NotJson, "в поле «saved»: это не разметка JSON: ошибка в строке 2, столбце 11"},
    };
    for (const Case& c : cases) {
        const RecoveryProblem problem = ReadRecoveryText(c.text).problem;
        EXPECT_EQ(problem.kind, c.kind) << c.what;
        EXPECT_EQ(problem.design.kind, c.design) << c.what;
        EXPECT_EQ(RecoveryProblemText(problem), c.sentence) << c.what;
    }
    // These problems are built by hand because they concern a file on disk, while ReadRecoveryText
    // is given only text.
    const RecoveryProblem gone{Kind::DocumentGone, {}, "/a.txt", 0};
    EXPECT_EQ(RecoveryProblemText(gone), "узор принадлежал файлу «/a.txt», которого нет и который не назван как узор");
    const RecoveryProblem unread{Kind::FileCannotRead, {}, {}, EIO};
    // The system's words are taken from strerror, as they vary by platform; with error 0, as
    // below, the sentence ends without them.
    EXPECT_EQ(RecoveryProblemText(unread), std::string("файл не читается: ") + std::strerror(EIO));
    EXPECT_EQ(RecoveryProblemText({Kind::FileCannotOpen, {}, {}, 0}), "файл не открывается");
}

}  // namespace
