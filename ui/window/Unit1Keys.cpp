// Around the editors' mouse handlers: the undo keys, the editors worked from the
// keyboard, their marks on screen and the pointer's shape over them.
#include "Unit1.h"

#include "geometry/PixelRounding.h"
#include "ui/view/EditorMarks.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace {

struct Editor {
    ImageBox& image;
    PolyLine& polyline;
    std::int32_t& selected;  // the vertex a mouse drag moves, -1 for none
    std::int32_t& chosen;
};

// The editor's picture and the vertex its keys work on, with its template and drag.
Editor EditorOf(const TemplateEditors::Controls& controls, int editor) {
    if (editor == 0) return {controls.image, *Template1, Selected1, controls.chosen};
    return {controls.image, *Template2, Selected2, controls.chosen};
}

// Keeps the chosen vertex an inner one of however many the template has now.
void KeepChosenInside(Editor editor) {
    editor.chosen = std::clamp(editor.chosen, 1, std::max(editor.polyline.SegmentCount - 1, 1));
}

// The inner vertex nearest (x, y), the first of equals; 1 for a template without one.
std::int32_t NearestInnerVertex(const PolyLine& polyline, int x, int y) {
    std::int32_t nearest = 1;
    Extended best = 0;
    for (std::int32_t b = 1; b < polyline.SegmentCount; ++b) {
        const Extended across = x - polyline.X[b];
        const Extended down = y - polyline.Y[b];
        const Extended distance = across * across + down * down;
        if (b == 1 || distance < best) {
            nearest = b;
            best = distance;
        }
    }
    return nearest;
}

bool IsUndoOrRedoKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return (modifiers == Qt::ControlModifier && (key.key() == Qt::Key_Z || key.key() == Qt::Key_Y)) ||
           (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && key.key() == Qt::Key_Z);
}

}  // namespace

void TForm1::ConnectEditingAids() {
    // The text boxes would take the undo keys for their own text.
    Edit1->installEventFilter(this);
    for (SpinEdit* box : {SpinEdit1, SpinEdit2, SpinEdit3}) {
        box->installEventFilter(this);
        box->findChild<QLineEdit*>()->installEventFilter(this);
    }

    // Runs after the handlers of the same change, which are connected first.
    connect(SpinEdit1, &SpinEdit::Change, this, &TForm1::RecordChange);
    connect(SpinEdit2, &SpinEdit::Change, this, &TForm1::RecordChange);
    connect(SpinEdit3, &SpinEdit::Change, this, &TForm1::RecordChange);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::RecordChange);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::RecordChange);

    // The editors take the focus by Tab and by a press, so that the keys then go on with
    // the vertex the mouse pressed.
    Image2->setFocusPolicy(Qt::StrongFocus);
    Image3->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(SpinEdit3, Image2);
    setTabOrder(Image2, Image3);
    for (int editor : {0, 1}) {
        ImageBox& image = EditorOf(EditorControls(editor), editor).image;
        image.installEventFilter(this);
        image.SetOverlayPainter([this, editor](QPainter& painter) {
            const Editor e = EditorOf(EditorControls(editor), editor);
            PaintLattice(painter, Lattice);
            PaintEditorMarks(painter, e.image, e.polyline, e.chosen);
        });
        connect(&image, &ImageBox::MouseDown, this, [this, editor](Qt::MouseButton, int x, int y) {
            const Editor e = EditorOf(EditorControls(editor), editor);
            // The keys go on with the vertex the mouse took, or the one nearest the press.
            e.chosen = e.selected != -1 ? e.selected : NearestInnerVertex(e.polyline, x, y);
            KeepChosenInside(e);
            RefreshEditorAids();
            ShowPointerShape(editor, x, y);
        });
        connect(&image, &ImageBox::MouseMove, this, [this, editor](int x, int y) { ShowPointerShape(editor, x, y); });
        connect(&image, &ImageBox::MouseUp, this, [this, editor](Qt::MouseButton, int x, int y) {
            RecordChange();  // the whole drag, press to release, is one step
            ShowPointerShape(editor, x, y);
        });
    }
}

bool TForm1::EditingKeysFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && IsUndoOrRedoKey(*static_cast<QKeyEvent*>(event))) {
        return true;  // left to the window's shortcuts
    }
    if (event->type() == QEvent::KeyPress && (watched == Image2 || watched == Image3)) {
        return EditorKeyPress(watched == Image2 ? 0 : 1, *static_cast<QKeyEvent*>(event));
    }
    return false;
}

// Page Up and Page Down choose the previous and next inner vertex (alone, through their
// commands), Home and End the first and last; the arrows move the chosen one a pixel,
// with Shift ten.
bool TForm1::EditorKeyPress(int editor, const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
    const int step = modifiers == Qt::ShiftModifier ? 10 : 1;
    switch (key.key()) {
    case Qt::Key_Left:
        MoveChosenVertex(editor, -step, 0);
        return true;
    case Qt::Key_Right:
        MoveChosenVertex(editor, step, 0);
        return true;
    case Qt::Key_Up:
        MoveChosenVertex(editor, 0, -step);
        return true;
    case Qt::Key_Down:
        MoveChosenVertex(editor, 0, step);
        return true;
    case Qt::Key_PageUp:  // with Shift: alone, it is the command's key
        ChooseVertex(editor, -1);
        return true;
    case Qt::Key_PageDown:
        ChooseVertex(editor, 1);
        return true;
    case Qt::Key_Home:
        ChooseVertex(editor, -PolyLine::MaxSegments);
        return true;
    case Qt::Key_End:
        ChooseVertex(editor, PolyLine::MaxSegments);
        return true;
    default:
        return false;
    }
}

// Home and End step beyond either end and stop there; Page Up and Page Down go round.
void TForm1::ChooseVertex(int editor, int step) {
    const Editor e = EditorOf(EditorControls(editor), editor);
    const std::int32_t inner = std::max(e.polyline.SegmentCount - 1, 1);
    KeepChosenInside(e);
    if (step == 1 || step == -1) {
        e.chosen = (e.chosen - 1 + step + inner) % inner + 1;
    } else {
        e.chosen = step < 0 ? 1 : inner;
    }
    RefreshEditorAids();
}

// The move a mouse drag makes: pressed on the pixel the vertex is drawn at and moved by
// (dx, dy), through the editor's own move handler, so that the vertex and the picture
// come out as the mouse would leave them.
void TForm1::MoveChosenVertex(int editor, int dx, int dy) {
    const Editor e = EditorOf(EditorControls(editor), editor);
    // A mouse drag in either editor goes on from LastX and LastY, which this would move.
    if (Selected1 != -1 || Selected2 != -1 || e.polyline.SegmentCount < 2) return;
    KeepChosenInside(e);
    if (Lattice != LatticeKind::None) {
        // One lattice step, whatever the step the key asks for.
        const LatticePoint point = LatticeStep(Lattice, e.polyline.X[e.chosen], e.polyline.Y[e.chosen],
                                               (dx > 0) - (dx < 0), (dy > 0) - (dy < 0));
        e.polyline.X[e.chosen] = point.x;
        e.polyline.Y[e.chosen] = point.y;
        e.polyline.Redraw(e.image.Canvas(), true);
        RecordChange();
        return;
    }
    const std::optional<std::int64_t> x = RoundToPixel(e.polyline.X[e.chosen]);
    const std::optional<std::int64_t> y = RoundToPixel(e.polyline.Y[e.chosen]);
    constexpr std::int64_t kReach = std::int64_t{1} << 30;  // the mouse's positions are ints
    if (!x || !y || *x < -kReach || *x > kReach || *y < -kReach || *y > kReach) return;
    e.selected = e.chosen;
    LastX = static_cast<std::int32_t>(*x);
    LastY = static_cast<std::int32_t>(*y);
    if (editor == 0) {
        Image2MouseMove(LastX + dx, LastY + dy);
    } else {
        Image3MouseMove(LastX + dx, LastY + dy);
    }
    e.selected = -1;
    RecordChange();
}

void TForm1::SetLattice(LatticeKind kind) {
    Lattice = kind;
    Image2->update();
    Image3->update();
}

void TForm1::ShowPointerShape(int editor, int x, int y) {
    const Editor e = EditorOf(EditorControls(editor), editor);
    if (e.selected != -1) {
        e.image.setCursor(Qt::ClosedHandCursor);
    } else if (VertexWithinReach(e.polyline, x, y) != -1) {
        e.image.setCursor(Qt::OpenHandCursor);
    } else {
        e.image.unsetCursor();
    }
}

TemplateEditors::Controls TForm1::EditorControls(int editor) {
    if (editor == 0) return {*Image2, *SpinEdit1, Chosen1};
    return {*Image3, *SpinEdit3, Chosen2};
}

void TForm1::RefreshEditorAids() {
    for (int editor : {0, 1}) {
        const Editor e = EditorOf(EditorControls(editor), editor);
        KeepChosenInside(e);
        e.image.setAccessibleDescription(ChosenVertexText(e.polyline, e.chosen) +
                                         QStringLiteral(". Page Up, Page Down: другая вершина; стрелки: сдвиг"));
        e.image.update();
    }
}
