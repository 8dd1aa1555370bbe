#pragma once

#include "design/Lattice.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class CommandTable;
class DesignHistory;
class ImageBox;
class QAction;
class QDialog;
class QMenu;
class SpinEdit;

// What the vertex commands work on: the window's two template editors, the vertex each
// works on from the keyboard, and the undo of the design.
class TemplateEditors {
public:
    struct Controls {
        ImageBox& image;
        SpinEdit& box;         // the template's segment count
        std::int32_t& chosen;  // the inner vertex the keys work on
    };
    // `editor` is 0 for template 1, 1 for template 2.
    virtual Controls EditorControls(int editor) = 0;
    // Chooses another inner vertex: `step` of +-1 the next or previous, round; beyond
    // either end, the first or last.
    virtual void ChooseVertex(int editor, int step) = 0;
    // Closes one step for undo: the design as the user has left it.
    virtual void RecordChange() = 0;
    virtual void UndoChange() = 0;
    virtual void RedoChange() = 0;
    virtual const DesignHistory& History() const = 0;
    // The lattice dragged and nudged vertices keep to.
    virtual LatticeKind EditorLattice() const = 0;
    virtual void SetLattice(LatticeKind kind) = 0;

protected:
    ~TemplateEditors() = default;
};

// Adding and removing the templates' vertices, keeping the rest of the bend: in an
// editor with the focus, Insert adds the midpoint of the segment after the chosen vertex
// (Shift+Insert: before it) and chooses it, Delete takes the chosen vertex out and
// chooses the one before; Ctrl+click on a segment adds a vertex at the click. Each
// editor has a menu of its own (a right click without a drag, or the Menu key while it
// has the focus) with these and its other commands. Every change is one step for undo,
// shows the new count in the count box without straightening the template, and does
// nothing beyond 2..15 segments or while a vertex is being dragged. F2 (or "Координаты
// вершины…") types the chosen vertex's place in a dialog, one step for undo.
class VertexCommands : public QObject {
public:
    // Watches both editors, binds the vertex commands of `commands` and makes the
    // editors' menus from it; the dialog runs through `modal`. The commands work on the
    // editor whose menu is open, or else the one that last had the focus.
    VertexCommands(TemplateEditors& editors, CommandTable& commands, std::function<int(QDialog&)>& modal,
                   QObject* parent);

    // `editor` is 0 for template 1 (Image2), 1 for template 2 (Image3). Add splits
    // `segment` at its midpoint (for -1, the one after the chosen vertex); Remove takes out
    // the chosen vertex.
    void Add(int editor, std::int32_t segment);
    void Remove(int editor);
    // Asks for the chosen vertex's place (VertexCoordinatesDialog) and moves it there.
    void TypeCoordinates(int editor);
    // Shows the editor's menu at `at`, in the editor's pixels; its "add" splits `segment`,
    // or for -1 the segment after the chosen vertex.
    void Popup(int editor, const QPoint& at, std::int32_t segment = -1);
    // Enables the commands of the editor the commands work on as they can be carried out
    // there now; EnableAll gives the keys back all of them, once the menu that showed them
    // has gone.
    void ShowWhatCanBeDone();
    void EnableAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeMenu(int editor);
    void MakeLatticeMenu();
    bool KeyPress(int editor, int key, Qt::KeyboardModifiers modifiers);
    void CtrlPress(int editor, int x, int y);
    void RightRelease(int editor, int x, int y);
    bool Dragging() const;

    TemplateEditors& editors_;
    CommandTable& commands_;
    std::function<int(QDialog&)>& modal_;
    std::array<QMenu*, 2> menus_{};
    int target_ = 0;                                   // the editor the commands work on
    std::int32_t menuSegment_ = -1;                    // what the open menu's "add" splits
    std::array<std::optional<QPoint>, 2> rightPress_;  // a right press not yet moved or released
};
