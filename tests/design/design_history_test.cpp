// The undo history: whole designs back and forth, in order, to its depth.
#include "design/DesignHistory.h"

#include <gtest/gtest.h>

namespace {

// Checks the undo history by handing it whole designs and comparing what comes back, with step
// counts to tell them apart. Undo and Redo take the present design and return the one to go to,
// holding the present one for the opposite direction. Each call therefore has to be given the
// design the last one returned.
Design WithSteps(std::int32_t steps) {
    Design design = StartDesign();
    design.steps = steps;
    return design;
}

TEST(DesignHistory, UndoesAndRedoesInOrderAndANewChangeDropsTheRedos) {
    DesignHistory history;
    EXPECT_FALSE(history.Undo(WithSteps(0)).has_value());
    history.Record(WithSteps(1));  // 1 -> 2
    history.Record(WithSteps(2));  // 2 -> 3
    EXPECT_EQ(history.Undo(WithSteps(3))->steps, 2);
    EXPECT_EQ(history.Undo(WithSteps(2))->steps, 1);
    // An undo that finds nothing keeps nothing: the next redo gives 2, not this 1.
    EXPECT_FALSE(history.Undo(WithSteps(1)).has_value());
    EXPECT_EQ(history.Redo(WithSteps(1))->steps, 2);
    EXPECT_EQ(history.RedoCount(), 1u);

    history.Record(WithSteps(2));  // 2 -> 7: what was undone is gone
    EXPECT_EQ(history.RedoCount(), 0u);
    EXPECT_FALSE(history.Redo(WithSteps(7)).has_value());
    EXPECT_EQ(history.Undo(WithSteps(7))->steps, 2);
    EXPECT_EQ(history.Undo(WithSteps(2))->steps, 1);
}

TEST(DesignHistory, KeepsEveryBitOfTheVertices) {
    Design bent = StartDesign();
    bent.templates[0].x[1] = ExtendedFromBits(0x4005, 0xA6AAAAAAAAAAAAABull);  // 83.33..., the last bit set
    // Negative zero equals zero under ==, so only a bit comparison shows whether the sign came
    // back.
    bent.templates[1].y[1] = -Extended(0);
    DesignHistory history;
    history.Record(bent);
    const std::optional<Design> back = history.Undo(StartDesign());
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(SameBits(*back, bent));
    EXPECT_FALSE(SameBits(*back, StartDesign()));  // -0 is not +0
    EXPECT_TRUE(SameBits(*history.Redo(*back), StartDesign()));
}

TEST(DesignHistory, DropsTheOldestBeyondItsDepth) {
    DesignHistory history(100);
    for (std::int32_t i = 0; i < 150; ++i) history.Record(WithSteps(i));
    EXPECT_EQ(history.UndoCount(), 100u);
    // Steps 0 to 149 go into 100 places, so 50 to 149 remain: the first undo gives 149, the last
    // 50.
    std::int32_t oldest = 150;
    Design current = WithSteps(150);
    while (const std::optional<Design> back = history.Undo(current)) {
        EXPECT_EQ(back->steps, oldest - 1);
        oldest = back->steps;
        current = *back;
    }
    EXPECT_EQ(oldest, 50);
    EXPECT_EQ(history.RedoCount(), 100u);
}

}  // namespace
