/*
 * Turns keys, clicks and menu choices in the two template editors into changes of a template's
 * vertices. A change works on a copy: ShapeOf takes the polyline's shape, the copy is altered,
 * ShowChange puts it back and redraws, and RecordChange closes the undo step. Where the alteration
 * is refused, the method returns with the template untouched. target_ is the editor the bound
 * commands act on, set by focus or by Popup, and menuSegment_ carries the clicked segment from
 * Popup to the add command. Segment s runs from vertex s to vertex s + 1.
 */
#include "VertexCommands.h"

#include "CommandTable.h"
#include "VertexCoordinatesDialog.h"
#include "design/DesignHistory.h"
#include "ui/window/ImageBox.h"
#include "ui/window/SpinEdit.h"
#include "ui/window/Unit1Globals.h"

#include "design/TemplateVertices.h"
#include "geometry/PixelRounding.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// One editor's parts, held by reference, so that writing to `chosen` through a const Editor
// changes the window's own value.
struct Editor {
    ImageBox& image;
    PolyLine& polyline;
    SpinEdit& box;
    std::int32_t& chosen;
};

// Dereferences Template1 or Template2 at each call, so both must exist before VertexCommands is
// constructed.
Editor EditorOf(TemplateEditors& editors, int editor) {
    const TemplateEditors::Controls controls = editors.EditorControls(editor);
    return {controls.image, editor == 0 ? *Template1 : *Template2, controls.box, controls.chosen};
}

TemplateDesign ShapeOf(const PolyLine& polyline) {
    TemplateDesign shape;
    TakeShape(shape, polyline);
    return shape;
}

// The chosen vertex brought into the inner ones, as the count may have changed since it was
// chosen: with 5 segments the range is 1..4, so a stored 7 gives 4. The inner max keeps the upper
// bound at 1 or more, as std::clamp needs bounds in order.
std::int32_t ChosenInside(const Editor& editor) {
    return std::clamp(editor.chosen, 1, std::max(editor.polyline.SegmentCount - 1, 1));
}

// Shows the changed template as the count box's own change does, but bent: quietly, so that
// the box does not straighten it.
void ShowChange(const Editor& editor, const TemplateDesign& shape, std::int32_t chosen) {
    PutShape(shape, editor.polyline);
    editor.polyline.Redraw(editor.image.Canvas(), true);
    editor.box.SetValueQuietly(shape.segments);
    UpdateSegmentCount();
    editor.chosen = chosen;
}

}  // namespace

VertexCommands::VertexCommands(TemplateEditors& editors, CommandTable& commands, std::function<int(QDialog&)>& modal,
                               QObject* parent)
    : QObject(parent), editors_(editors), commands_(commands), modal_(modal) {
    // The menu's segment is used up by one add: the exchange leaves -1, so the next Insert goes by
    // the chosen vertex.
    commands_.Bind("add-vertex", this, [this] { Add(target_, std::exchange(menuSegment_, -1)); });
    commands_.Bind("remove-vertex", this, [this] { Remove(target_); });
    commands_.Bind("previous-vertex", this, [this] { editors_.ChooseVertex(target_, -1); });
    commands_.Bind("next-vertex", this, [this] { editors_.ChooseVertex(target_, 1); });
    commands_.Bind("vertex-coordinates", this, [this] { TypeCoordinates(target_); });
    MakeLatticeMenu();
    for (int editor : {0, 1}) {
        ImageBox& image = EditorOf(editors_, editor).image;
        image.installEventFilter(this);  // after the window's own: this one sees the events first
        MakeMenu(editor);
        const auto at = static_cast<std::size_t>(editor);
        connect(&image, &ImageBox::MouseDown, this, [this, at](Qt::MouseButton button, int x, int y) {
            if (button == Qt::RightButton) rightPress_.at(at) = QPoint(x, y);
        });
        connect(&image, &ImageBox::MouseMove, this, [this, at](int x, int y) {
            // An empty optional also differs from the point, and resetting it again does nothing.
            // A move reported at the pixel of the press keeps the click.
            if (rightPress_.at(at) != QPoint(x, y)) rightPress_.at(at).reset();  // a drag, not a click
        });
        connect(&image, &ImageBox::MouseUp, this, [this, editor](Qt::MouseButton button, int x, int y) {
            if (button == Qt::RightButton) RightRelease(editor, x, y);
        });
    }
    commands_.ReachEditors({&EditorOf(editors_, 0).image, &EditorOf(editors_, 1).image});
}

void VertexCommands::MakeMenu(int editor) {
    auto* menu = new QMenu(&EditorOf(editors_, editor).image);
    menus_.at(static_cast<std::size_t>(editor)) = menu;
    commands_.Fill(*menu, kEditorMenu);
    // A menu closed without a choice leaves no segment for the keys' "add"; the choice
    // itself comes after the menu has gone.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        // Queued, so that it runs after the chosen action has read menuSegment_. Reset at once,
        // the add would split the segment after the chosen vertex and not the one clicked.
        QMetaObject::invokeMethod(
            this,
            [this] {
                menuSegment_ = -1;
                EnableAll();
            },
            Qt::QueuedConnection);
    });
}

void VertexCommands::MakeLatticeMenu() {
    QMenu* lattice = commands_.Submenu("lattice");
    auto* kinds = new QActionGroup(lattice);
    for (const auto& [text, kind] : {std::pair{QStringLiteral("Нет"), LatticeKind::None},
                                     std::pair{QStringLiteral("Квадратная"), LatticeKind::Square},
                                     std::pair{QStringLiteral("Треугольная"), LatticeKind::Triangular}}) {
        const LatticeKind chosen = kind;
        QAction* action = lattice->addAction(text, this, [this, chosen] { editors_.SetLattice(chosen); });
        action->setCheckable(true);
        kinds->addAction(action);
    }
    connect(lattice, &QMenu::aboutToShow, this, [this, lattice] {
        const QList<QAction*> actions = lattice->actions();
        // The kind's value is the index of its entry, so the entries must stand first in the
        // submenu and in the order of LatticeKind's values.
        actions.at(static_cast<qsizetype>(editors_.EditorLattice()))->setChecked(true);
    });
}

// Tries the shape of target_, so Popup sets that before calling this.
void VertexCommands::ShowWhatCanBeDone() {
    const TemplateDesign shape = ShapeOf(EditorOf(editors_, target_).polyline);
    commands_.Action("add-vertex")->setEnabled(CanAddVertex(shape));
    commands_.Action("remove-vertex")->setEnabled(CanRemoveVertex(shape));
    commands_.Action("undo")->setEnabled(editors_.History().UndoCount() > 0);
    commands_.Action("redo")->setEnabled(editors_.History().RedoCount() > 0);
}

void VertexCommands::EnableAll() {
    // A disabled action ignores its shortcut too, and what was right as the menu opened may not be
    // after the next change. Add and Remove still check for themselves.
    for (const char* name : {"add-vertex", "remove-vertex", "undo", "redo"}) commands_.Action(name)->setEnabled(true);
}

// A drag in either editor holds back the changes in both.
bool VertexCommands::Dragging() const { return Selected1 != -1 || Selected2 != -1; }

void VertexCommands::Add(int editor, std::int32_t segment) {
    const Editor e = EditorOf(editors_, editor);
    if (Dragging()) return;
    // Segment k follows vertex k, so the chosen vertex's number is also that of the segment after
    // it.
    if (segment < 0) segment = ChosenInside(e);
    TemplateDesign shape = ShapeOf(e.polyline);
    if (!SplitSegment(shape, segment)) return;
    // Splitting segment 2 puts the new vertex at 3, which becomes the chosen one.
    ShowChange(e, shape, segment + 1);
    editors_.RecordChange();
}

void VertexCommands::Remove(int editor) {
    const Editor e = EditorOf(editors_, editor);
    if (Dragging()) return;
    const std::int32_t chosen = ChosenInside(e);
    TemplateDesign shape = ShapeOf(e.polyline);
    if (!RemoveVertex(shape, chosen)) return;
    // The vertex before is chosen, but never the first point, 0: taking out 3 chooses 2, and
    // taking out 1 leaves 1.
    ShowChange(e, shape, std::max(chosen - 1, 1));
    editors_.RecordChange();
}

void VertexCommands::TypeCoordinates(int editor) {
    const Editor e = EditorOf(editors_, editor);
    if (Dragging()) return;
    const std::int32_t chosen = ChosenInside(e);
    // Stored even if the dialog is then cancelled, so that the choice agrees with the number the
    // dialog shows.
    e.chosen = chosen;
    VertexCoordinatesDialog dialog(&e.image, chosen, {e.polyline.X[chosen - 1], e.polyline.Y[chosen - 1]},
                                   {e.polyline.X[chosen], e.polyline.Y[chosen]});
    if (modal_(dialog) != QDialog::Accepted || !dialog.Chosen()) return;
    // The shape is taken after the dialog has closed, and only the one vertex in it is replaced.
    TemplateDesign shape = ShapeOf(e.polyline);
    shape.x[static_cast<std::size_t>(chosen)] = dialog.Chosen()->x;
    shape.y[static_cast<std::size_t>(chosen)] = dialog.Chosen()->y;
    ShowChange(e, shape, chosen);
    editors_.RecordChange();
}

void VertexCommands::Popup(int editor, const QPoint& at, std::int32_t segment) {
    // Set here as well as on focus, since a right click may open the menu of the editor that is
    // not the target. popup() returns at once, so what the menu's commands need has to stay in the
    // members.
    target_ = editor;
    menuSegment_ = segment;
    ShowWhatCanBeDone();
    menus_.at(static_cast<std::size_t>(editor))->popup(EditorOf(editors_, editor).image.mapToGlobal(at));
}

bool VertexCommands::eventFilter(QObject* watched, QEvent* event) {
    const int editor = watched == &editors_.EditorControls(0).image   ? 0
                       : watched == &editors_.EditorControls(1).image ? 1
                                                                      : -1;
    if (editor == -1) return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        target_ = editor;
        return false;
    case QEvent::ShortcutOverride: {
        // The Menu key opens the editor's menu here, not the drawing area's.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key as a plain KeyPress instead of running a
        // shortcut; KeyPress below then opens the menu.
        if (key->key() != Qt::Key_Menu || key->modifiers() != Qt::NoModifier) return false;
        event->accept();
        return true;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped, so that the keypad's Insert with Shift counts as the main
        // one.
        return KeyPress(editor, key->key(), key->modifiers() & ~Qt::KeypadModifier);
    }
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Ctrl must be the only modifier. The position is rounded down and not towards zero, so
        // -0.5 gives pixel -1, outside the image, and not 0.
        if (press->button() != Qt::LeftButton || press->modifiers() != Qt::ControlModifier) return false;
        // The pixel the editor reports the press at.
        CtrlPress(editor, static_cast<int>(std::floor(press->position().x())),
                  static_cast<int>(std::floor(press->position().y())));
        return false;  // the press goes on, and takes the new vertex as any other
    }
    default:
        return false;
    }
}

bool VertexCommands::KeyPress(int editor, int key, Qt::KeyboardModifiers modifiers) {
    const Editor e = EditorOf(editors_, editor);
    // Insert alone, Delete and F2 are the commands' own keys.
    if (key == Qt::Key_Insert && modifiers == Qt::ShiftModifier) {
        // The segment before the chosen vertex. ChosenInside is at least 1, so this is at least 0
        // and cannot be taken for the -1 that means "after the chosen vertex". With vertex 3
        // chosen, segment 2 is split and the new vertex is again number 3.
        Add(editor, ChosenInside(e) - 1);
        return true;
    }
    if (modifiers != Qt::NoModifier) return false;
    if (key == Qt::Key_Menu) {
        // At the chosen vertex, if it is in sight.
        const std::int32_t chosen = ChosenInside(e);
        // RoundToPixel may give no value; the menu then opens at the editor's centre, as it does
        // for a vertex outside the image. In an image 200 pixels wide, x from 0 to 199 is in
        // sight.
        const std::optional<std::int64_t> x = RoundToPixel(e.polyline.X[chosen]);
        const std::optional<std::int64_t> y = RoundToPixel(e.polyline.Y[chosen]);
        const bool inSight = x && y && *x >= 0 && *x < e.image.width() && *y >= 0 && *y < e.image.height();
        const QPoint at = inSight ? QPoint(static_cast<int>(*x), static_cast<int>(*y)) : e.image.rect().center();
        Popup(editor, at);
        return true;
    }
    return false;
}

// A Ctrl+press on a vertex takes it as any press does; on a segment it adds a vertex there.
void VertexCommands::CtrlPress(int editor, int x, int y) {
    const Editor e = EditorOf(editors_, editor);
    // The vertices are tried first: a press close to one is also close to the segments that meet
    // there, and would otherwise add a second vertex beside it.
    if (Dragging() || VertexWithinReach(e.polyline, x, y) != -1) return;
    TemplateDesign shape = ShapeOf(e.polyline);
    const std::int32_t segment = SegmentWithinReach(shape, x, y);
    if (segment == -1 || !AddVertex(shape, segment, x, y)) return;
    ShowChange(e, shape, segment + 1);
    editors_.RecordChange();
}

// A right click opened on a segment adds to that segment; elsewhere, or on a vertex (which
// the press has chosen), after the chosen vertex.
void VertexCommands::RightRelease(int editor, int x, int y) {
    const auto at = static_cast<std::size_t>(editor);
    // An empty optional equals no point, so a release after a drag, or without a press here, is
    // not a click. The press is forgotten either way, before the menu opens.
    const bool click = rightPress_.at(at) == QPoint(x, y);
    rightPress_.at(at).reset();
    if (!click) return;
    const Editor e = EditorOf(editors_, editor);
    const std::int32_t segment =
        VertexWithinReach(e.polyline, x, y) != -1 ? -1 : SegmentWithinReach(ShapeOf(e.polyline), x, y);
    Popup(editor, {x, y}, segment);
}
