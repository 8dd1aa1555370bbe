#include "VertexCommands.h"

#include "VertexCoordinatesDialog.h"
#include "ui/window/Unit1.h"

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

struct Editor {
    ImageBox& image;
    PolyLine& polyline;
    SpinEdit& box;
    std::int32_t& chosen;
};

Editor EditorOf(TemplateEditors& editors, int editor) {
    const TemplateEditors::Controls controls = editors.EditorControls(editor);
    return {controls.image, editor == 0 ? *Template1 : *Template2, controls.box, controls.chosen};
}

TemplateDesign ShapeOf(const PolyLine& polyline) {
    TemplateDesign shape;
    TakeShape(shape, polyline);
    return shape;
}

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

VertexCommands::VertexCommands(TemplateEditors& editors, std::function<int(QDialog&)>& modal, QObject* parent)
    : QObject(parent), editors_(editors), modal_(modal) {
    for (int editor : {0, 1}) {
        ImageBox& image = EditorOf(editors_, editor).image;
        image.installEventFilter(this);  // after the window's own: this one sees the events first
        MakeMenu(editor);
        const auto at = static_cast<std::size_t>(editor);
        connect(&image, &ImageBox::MouseDown, this, [this, at](Qt::MouseButton button, int x, int y) {
            if (button == Qt::RightButton) rightPress_.at(at) = QPoint(x, y);
        });
        connect(&image, &ImageBox::MouseMove, this, [this, at](int x, int y) {
            if (rightPress_.at(at) != QPoint(x, y)) rightPress_.at(at).reset();  // a drag, not a click
        });
        connect(&image, &ImageBox::MouseUp, this, [this, editor](Qt::MouseButton button, int x, int y) {
            if (button == Qt::RightButton) RightRelease(editor, x, y);
        });
    }
}

// The keys are shown beside the commands; the editor itself takes them.
void VertexCommands::MakeMenu(int editor) {
    const auto at = static_cast<std::size_t>(editor);
    auto* menu = new QMenu(&EditorOf(editors_, editor).image);
    menus_.at(at) = menu;
    EditorMenu& actions = actions_.at(at);
    actions.add = menu->addAction(QStringLiteral("Добавить вершину\tIns"), this,
                                  [this, editor, at] { Add(editor, menuSegment_.at(at)); });
    actions.remove = menu->addAction(QStringLiteral("Удалить вершину\tDel"), this, [this, editor] { Remove(editor); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Предыдущая вершина\tPgUp"), this,
                    [this, editor] { editors_.ChooseVertex(editor, -1); });
    menu->addAction(QStringLiteral("Следующая вершина\tPgDown"), this,
                    [this, editor] { editors_.ChooseVertex(editor, 1); });
    menu->addAction(QStringLiteral("Координаты вершины…\tF2"), this, [this, editor] { TypeCoordinates(editor); });
    QMenu* lattice = menu->addMenu(QStringLiteral("Решётка"));
    auto* kinds = new QActionGroup(lattice);
    for (const auto& [text, kind] : {std::pair{QStringLiteral("Нет"), LatticeKind::None},
                                     std::pair{QStringLiteral("Квадратная"), LatticeKind::Square},
                                     std::pair{QStringLiteral("Треугольная"), LatticeKind::Triangular}}) {
        const LatticeKind chosen = kind;
        QAction* action = lattice->addAction(text, this, [chosen] { Form1->SetLattice(chosen); });
        action->setCheckable(true);
        kinds->addAction(action);
    }
    connect(lattice, &QMenu::aboutToShow, this, [lattice] {
        const QList<QAction*> actions = lattice->actions();
        actions.at(static_cast<qsizetype>(Form1->Lattice))->setChecked(true);
    });
    menu->addSeparator();
    actions.undo = menu->addAction(QStringLiteral("Отменить\tCtrl+Z"), this, [this] { editors_.UndoChange(); });
    actions.redo = menu->addAction(QStringLiteral("Вернуть\tCtrl+Shift+Z"), this, [this] { editors_.RedoChange(); });
}

bool VertexCommands::Dragging() const { return Selected1 != -1 || Selected2 != -1; }

void VertexCommands::Add(int editor, std::int32_t segment) {
    const Editor e = EditorOf(editors_, editor);
    if (Dragging()) return;
    if (segment < 0) segment = ChosenInside(e);
    TemplateDesign shape = ShapeOf(e.polyline);
    if (!SplitSegment(shape, segment)) return;
    ShowChange(e, shape, segment + 1);
    editors_.RecordChange();
}

void VertexCommands::Remove(int editor) {
    const Editor e = EditorOf(editors_, editor);
    if (Dragging()) return;
    const std::int32_t chosen = ChosenInside(e);
    TemplateDesign shape = ShapeOf(e.polyline);
    if (!RemoveVertex(shape, chosen)) return;
    ShowChange(e, shape, std::max(chosen - 1, 1));
    editors_.RecordChange();
}

void VertexCommands::TypeCoordinates(int editor) {
    const Editor e = EditorOf(editors_, editor);
    if (Dragging()) return;
    const std::int32_t chosen = ChosenInside(e);
    e.chosen = chosen;
    VertexCoordinatesDialog dialog(&e.image, chosen, {e.polyline.X[chosen - 1], e.polyline.Y[chosen - 1]},
                                   {e.polyline.X[chosen], e.polyline.Y[chosen]});
    if (modal_(dialog) != QDialog::Accepted || !dialog.Chosen()) return;
    TemplateDesign shape = ShapeOf(e.polyline);
    shape.x[static_cast<std::size_t>(chosen)] = dialog.Chosen()->x;
    shape.y[static_cast<std::size_t>(chosen)] = dialog.Chosen()->y;
    ShowChange(e, shape, chosen);
    editors_.RecordChange();
}

void VertexCommands::Popup(int editor, const QPoint& at, std::int32_t segment) {
    const auto index = static_cast<std::size_t>(editor);
    const Editor e = EditorOf(editors_, editor);
    const TemplateDesign shape = ShapeOf(e.polyline);
    menuSegment_.at(index) = segment;
    const EditorMenu& actions = actions_.at(index);
    actions.add->setEnabled(CanAddVertex(shape));
    actions.remove->setEnabled(CanRemoveVertex(shape));
    actions.undo->setEnabled(editors_.History().UndoCount() > 0);
    actions.redo->setEnabled(editors_.History().RedoCount() > 0);
    menus_.at(index)->popup(e.image.mapToGlobal(at));
}

bool VertexCommands::eventFilter(QObject* watched, QEvent* event) {
    const int editor = watched == &editors_.EditorControls(0).image   ? 0
                       : watched == &editors_.EditorControls(1).image ? 1
                                                                      : -1;
    if (editor == -1) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The Menu key opens the editor's menu here, not the drawing area's.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Menu || key->modifiers() != Qt::NoModifier) return false;
        event->accept();
        return true;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return KeyPress(editor, key->key(), key->modifiers() & ~Qt::KeypadModifier);
    }
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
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
    if (key == Qt::Key_Insert && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        const std::int32_t chosen = ChosenInside(e);
        Add(editor, modifiers == Qt::ShiftModifier ? chosen - 1 : chosen);
        return true;
    }
    if (modifiers != Qt::NoModifier) return false;
    if (key == Qt::Key_Delete) {
        Remove(editor);
        return true;
    }
    if (key == Qt::Key_F2) {
        TypeCoordinates(editor);
        return true;
    }
    if (key == Qt::Key_Menu) {
        // At the chosen vertex, if it is in sight.
        const std::int32_t chosen = ChosenInside(e);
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
    const bool click = rightPress_.at(at) == QPoint(x, y);
    rightPress_.at(at).reset();
    if (!click) return;
    const Editor e = EditorOf(editors_, editor);
    const std::int32_t segment =
        VertexWithinReach(e.polyline, x, y) != -1 ? -1 : SegmentWithinReach(ShapeOf(e.polyline), x, y);
    Popup(editor, {x, y}, segment);
}
