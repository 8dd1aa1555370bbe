// The curve's length and dimension shown beside the segment count, as the user edits.
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

TEST(CurveMeasuresShown, FollowTheTemplatesAsTheyChange) {
    WindowDriver driver;
    TForm1& form = driver.form;
    driver.ResizeDrawingArea(600, 500);  // a base of 200 pixels
    EXPECT_TRUE(
        RestingTip(form.Edit1)
            .contains(QStringLiteral("Длина кривой: 200,0 пикс., 1,0000 базовой линии.\nРазмерность подобия: 1,0000.")))
        << RestingTip(form.Edit1).toStdString();
    EXPECT_EQ(RestingTip(form.Label4), RestingTip(form.Edit1));

    // Vertex 1 of two segments lifted from (100, 50) to (100, 0): the Lévy C curve's bend,
    // two segments of 1/sqrt(2), dimension 2, sqrt(2) times longer at each of 5 steps;
    // thousands apart by a space that does not break.
    driver.Drag(form.Image2, {100, 50}, {{100, 20}, {100, 0}});
    EXPECT_TRUE(RestingTip(form.Edit1)
                    .contains(QStringLiteral(
                        "Длина кривой: 1\u00A0131,4 пикс., 5,6569 базовой линии.\nРазмерность подобия: 2,0000.")))
        << RestingTip(form.Edit1).toStdString();

    // More segments than a build makes: no length; no template: nothing.
    driver.Type(form.SpinEdit2, QStringLiteral("20"));
    EXPECT_TRUE(RestingTip(form.Edit1).contains(QStringLiteral("Длина кривой: —.\nРазмерность подобия: 2,0000.")))
        << RestingTip(form.Edit1).toStdString();
    driver.SetChecked(form.CheckBox1, false);
    EXPECT_TRUE(RestingTip(form.Edit1).contains(QStringLiteral("Длина кривой: —.\nРазмерность подобия: —.")));
}

}  // namespace
