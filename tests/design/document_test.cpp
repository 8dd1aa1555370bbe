// The document: its history, its file, and whether it has changed since it was saved or
// opened, as a comparison of designs rather than a flag kept by hand.
#include "design/Document.h"
#include "design/DesignFile.h"
#include "wording/DesignProblemText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

Design WithSteps(std::int32_t steps) {
    Design design = StartDesign();
    design.steps = steps;
    return design;
}

// One row: what happens to the document, then whether it is changed since saved.
struct Step {
    enum { Change, Undo, Redo, Save, Resize } what;
    std::int32_t steps = 0;  // the design's steps, for Change
    bool changed;
};

TEST(Document, ChangedSinceSavedIsAComparisonWithTheSavedDesign) {
    const std::vector<Step> script = {
        {Step::Resize, 0, false},  // a new drawing area's size is no change
        {Step::Change, 6, true},   // 5 -> 6
        {Step::Undo, 0, false},    // back to the design it started with
        {Step::Redo, 0, true},     // 6 again
        {Step::Save, 0, false},    // saved at 6
        {Step::Change, 7, true},   // 6 -> 7
        {Step::Change, 6, false},  // by hand, back to what was saved
        {Step::Undo, 0, true},     // 7
        {Step::Undo, 0, false},    // 6, the saved design
        {Step::Undo, 0, true},     // 5, before the save
        {Step::Change, 5, true},   // the same again: no step, still changed
    };
    Document document;
    EXPECT_FALSE(document.ChangedSinceSaved());
    EXPECT_TRUE(document.Path().empty());
    for (std::size_t i = 0; i < script.size(); ++i) {
        const Step& step = script[i];
        switch (step.what) {
        case Step::Change: {
            Design changed = document.Current();
            changed.steps = step.steps;
            document.Record(changed);
            break;
        }
        case Step::Undo:
            ASSERT_TRUE(document.Undo().has_value()) << "row " << i;
            break;
        case Step::Redo:
            ASSERT_TRUE(document.Redo().has_value()) << "row " << i;
            break;
        case Step::Save:
            document.Saved("узор.tarvelina");
            break;
        case Step::Resize: {
            Design resized = document.Current();
            resized.width = 900;
            EXPECT_FALSE(document.Record(resized)) << "row " << i;
            break;
        }
        }
        EXPECT_EQ(document.ChangedSinceSaved(), step.changed) << "row " << i;
    }
    EXPECT_EQ(document.Path(), "узор.tarvelina");
    EXPECT_EQ(document.Current().width, 900) << "undo keeps the drawing area's size";
}

TEST(Document, OpensAFileUnchangedAndBelongingToIt) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tarvelina-document-test.tarvelina";
    std::ofstream(file) << DesignText(WithSteps(9));
    const DocumentOpening opened = OpenDocument(file.string());
    ASSERT_TRUE(opened.document.has_value()) << DesignProblemText(opened.problem);
    EXPECT_EQ(opened.document->Current().steps, 9);
    EXPECT_EQ(opened.document->Path(), file.string());
    EXPECT_FALSE(opened.document->ChangedSinceSaved());
    EXPECT_EQ(opened.document->History().UndoCount(), 0u);

    std::filesystem::remove(file);
    const DocumentOpening missing = OpenDocument(file.string());
    EXPECT_FALSE(missing.document.has_value());
    EXPECT_FALSE(DesignProblemText(missing.problem).empty());
}

}  // namespace
