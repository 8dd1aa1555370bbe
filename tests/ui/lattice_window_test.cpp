// The editors' lattice ("Решётка" in an editor's menu), driven with real events: a drag
// and the arrow keys move a vertex from lattice point to lattice point, one undo step
// each, and the lattice shows on screen only.
#include "raster/Canvas.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void ChooseLattice(TForm1& form, const QString& name) {
    QTest::mouseClick(form.Image2, Qt::RightButton, {}, {20, 90});
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* lattice = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Решётка")) lattice = action;
    ASSERT_NE(lattice, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(lattice).center());
    QMenu* kinds = lattice->menu();
    QTRY_VERIFY(kinds->isVisible());
    for (QAction* action : kinds->actions()) {
        if (action->text() == name) {
            QTest::mouseClick(kinds, Qt::LeftButton, {}, kinds->actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no " << name.toStdString();
}

void ExpectVertexAt(LatticePoint point) {
    EXPECT_EQ(BitsOf(Template1->X[1]), BitsOf(point.x));
    EXPECT_EQ(BitsOf(Template1->Y[1]), BitsOf(point.y));
}

TEST(EditorLattice, DragAndKeysMoveFromLatticePointToLatticePoint) {
    WindowDriver driver;
    TForm1& form = driver.form;
    EXPECT_EQ(form.Lattice, LatticeKind::None);
    ChooseLattice(form, QStringLiteral("Треугольная"));
    ASSERT_EQ(form.Lattice, LatticeKind::Triangular);
    const std::size_t steps = form.Session().History().UndoCount();

    // Dragged near the Koch curve's peak, the vertex lands on it: two rows up.
    driver.Drag(form.Image2, {100, 50}, {{99, 40}, {98, 23}});
    ExpectVertexAt(LatticePointAt(LatticeKind::Triangular, 2, 2));
    driver.Press(Qt::Key_Left);
    ExpectVertexAt(LatticePointAt(LatticeKind::Triangular, 1, 2));
    driver.Press(Qt::Key_Down, Qt::ShiftModifier);  // one step down to the left, Shift or not
    ExpectVertexAt(LatticePointAt(LatticeKind::Triangular, 1, 1));
    EXPECT_EQ(form.Session().History().UndoCount(), steps + 3);

    // The lattice is drawn over the picture on screen, never into it.
    raster::Bitmap drawn(200, 100);
    raster::Canvas canvas(drawn);
    Template1->Redraw(canvas, true);
    EXPECT_TRUE(SamePicture("lattice-editor", drawn, form.Image2->Picture()));

    ChooseLattice(form, QStringLiteral("Квадратная"));
    driver.Press(Qt::Key_Right);  // from (75, 35.6) the nearest square point is (83.3, 33.3); one right
    ExpectVertexAt(LatticePointAt(LatticeKind::Square, 3, 1));
    driver.Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectVertexAt(LatticePointAt(LatticeKind::Triangular, 1, 1));

    // Off again, a drag moves by the pointer's displacement as it always has.
    ChooseLattice(form, QStringLiteral("Нет"));
    const Extended x = Template1->X[1];
    driver.Drag(form.Image2, {75, 36}, {{79, 36}});
    EXPECT_EQ(Template1->X[1], (79 + x) - 75);
}

}  // namespace
