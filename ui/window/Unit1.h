#pragma once

#include "ImageBox.h"
#include "SpinEdit.h"
#include "StatusReport.h"
#include "Unit1Globals.h"
#include "design/Design.h"
#include "design/Lattice.h"
#include "geometry/PolyLine.h"
#include "ui/commands/CopyCommands.h"
#include "ui/commands/DesignCommands.h"
#include "ui/commands/PrintCommands.h"
#include "ui/commands/StyleCommands.h"
#include "ui/commands/VertexCommands.h"
#include "ui/session/DesignSession.h"
#include "ui/session/RecoveryOffer.h"
#include "ui/view/DrawingView.h"
#include "ui/view/StepPlayer.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class CommandTable;
class CurveMeasuresTip;
class LiveBuilding;
class PictureFitting;
class ToPixelView;
class HelpCommands;
class QCheckBox;
class QDialog;
class QFileDialog;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class StepWorkers;
class StyleCommands;
struct VectorPicture;

// The program's one window: the drawing area on the left, and on the right a panel with
// the two template editors, the steps, the segment-count display and the commands. Its
// controls carry the names they have always had; each handler is named after its
// control and event.
class TForm1 : public QWidget,
               private DesignDisplay,
               private TemplateEditors,
               private DrawingPictures,
               private PrintedDrawing,
               private DrawingWindow,
               private SteppedDrawing,
               private DocumentWindow,
               private RestoringWindow,
               private StyledWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    ImageBox* Image1;  // the drawing area
    QFrame* Panel1;
    QCheckBox* CheckBox1;
    QPushButton* Button3;
    ImageBox* Image2;  // editor of template 1
    QLabel* Label2;
    SpinEdit* SpinEdit1;
    QCheckBox* CheckBox2;
    QPushButton* Button4;
    ImageBox* Image3;  // editor of template 2
    QLabel* Label1;
    SpinEdit* SpinEdit3;
    QLabel* Label3;
    SpinEdit* SpinEdit2;  // the number of steps
    QLabel* Label4;
    QLineEdit* Edit1;  // the segment-count display
    QPushButton* Button1;
    QPushButton* Button2;
    // The save dialog, made when first needed (building it costs start-up time) and kept
    // from then on, so that it remembers the last name and file type.
    QFileDialog* SavePictureDialog1 = nullptr;

    // Every message box and the save dialog are shown through this, modally; tests put
    // their own answer here.
    std::function<int(QDialog&)> ExecModal;
    // Says a failure in a box over the window (through ExecModal), its text as it stands.
    void SayFailure(const QString& text) override;

    // Design files, through the document's commands (DesignCommands.h). The open and save
    // dialogs are made when first needed and kept, so that they remember the last folder;
    // the drawing area's menu is made with the window.
    QFileDialog* OpenDesignDialog1 = nullptr;
    QFileDialog* SaveDesignDialog1 = nullptr;
    QMenu* Image1Menu = nullptr;
    // Every command of the window, one action each, from which the menus are filled
    // (CommandTable.h).
    CommandTable* Commands = nullptr;
    // The guide (Help->GuideAction, F1) and the box about the program (Help->AboutAction).
    HelpCommands* Help = nullptr;
    // Copying the drawing to the clipboard (Copy->CopyAction) and printing it
    // (Print->PrintAction), from the drawing area's menu and on their keys.
    CopyCommands* Copy = nullptr;
    PrintCommands* Print = nullptr;
    // What the picture of `image` shows, for its SVG, its PDF and its printed page: the
    // drawing area the built curve through its view (nothing before a build), an editor
    // its template with marks.
    VectorPicture VectorOf(const ImageBox& image) const;
    // How the drawing area shows the built curve (zoom, pan, the out-of-date mark), and
    // building as you edit.
    DrawingView* Drawing = nullptr;
    LiveBuilding* Live = nullptr;
    // Showing the steps one after another on the drawing area (Steps->PlayAction, F6), and
    // saving them as an animation (Steps->SaveAction), from the drawing area's menu.
    StepPlayer* Steps = nullptr;
    // Building to the pixel in the drawing area (ToPixel->ToggleAction, in its menu).
    ToPixelView* ToPixel = nullptr;
    // Fitting the saved pictures, the clipboard and the printed page to the curve
    // (Fitting->FitPicturesAction, in the drawing area's menu).
    PictureFitting* Fitting = nullptr;
    // The drawing's accessible description tells `note`, the one in its corner (empty
    // for none), and assistive technology hears of the change.
    void DescribeDrawing(const QString& note) override;
    // Opens the design file at `path` as a new document, building nothing, after asking
    // about unsaved work, and shows its name in the title. A file that cannot be read is
    // named in a box with the reason, and the window stays as it was. Returns whether the
    // design opened.
    bool OpenDesign(const QString& path);
    void OpenDesignClick();  // Ctrl+O: asks for a design file and opens it
    void SaveDesignClick();  // Ctrl+S: saves to the document's file, or asks for a name
    // Shows the drawing area's menu at `at`, in the drawing area's pixels.
    void Image1ContextPopup(const QPoint& at);
    // At start: offers back the work windows left unsaved (RecoveryOffer.h).
    void OfferLeftWork();
    // Where the window says its figures: the segment count and time of a build, the zoom,
    // the pointer's place in a template, a save; none (the default) for nowhere.
    void ReportTo(StatusReport* status);

    // The design the controls and templates hold now, with the drawing area's size.
    Design CurrentDesign() const override;
    const CurveBase& Base() const { return base_; }  // what the steps start from
    // Sets the templates, their counts, which of them are on and the steps as if the
    // user had made them, without running the controls' change handlers a second time;
    // ends any drag and builds nothing (the drawing keeps the last build). The design's
    // drawing size is not applied: the window keeps its size. No undo step: undo goes
    // back as far as this design and no further.
    void ApplyDesign(const Design& design);
    // ApplyDesign as one change the user made at once (opening a design file, say), one
    // step for undo.
    void ChangeDesign(const Design& design);
    // The design's style as the user chose it: the drawing shown in it, one step for undo.
    void SetStyle(const Style& style) override;
    const Style& CurrentStyle() const override { return style_; }

    // Undo and redo of the user's changes to the design (Ctrl+Z; Ctrl+Shift+Z or Ctrl+Y):
    // each gives back a whole design as it was and builds nothing.
    void UndoChange() override;
    void RedoChange() override;
    // The document the window shows and edits, its history, its file, and the keeping of
    // its unsaved work.
    DesignSession& Session() { return *session_; }
    const DesignSession& Session() const { return *session_; }

    // The lattice the editors hold dragged and nudged vertices to (the editor's menu,
    // "Решётка"); none at start, as the editors always were. Drawn faintly on screen only.
    LatticeKind Lattice = LatticeKind::None;
    void SetLattice(LatticeKind kind) override;

    // The inner vertex each editor works on from the keyboard, 1..N-1 of its template.
    std::int32_t Chosen1 = 1;
    std::int32_t Chosen2 = 1;

    void FormCreate();
    void FormResize();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void SpinEdit3Change();
    void Image2MouseDown(Qt::MouseButton button, int x, int y);
    void Image2MouseMove(int x, int y);
    void Image2MouseUp(Qt::MouseButton button, int x, int y);
    void Image3MouseDown(Qt::MouseButton button, int x, int y);
    void Image3MouseMove(int x, int y);
    void Image3MouseUp(Qt::MouseButton button, int x, int y);

signals:
    // The design the window shows may have changed, `design` as it stands now: after every
    // handler of a change has run (a drag's move, a box, a key, undo, a file opened).
    void DesignEdited(const Design& design);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void PlaceOnScreen();
    void ConnectHandlers();
    // What is added around the handlers: undo, the editors' keys, marks and pointer
    // shapes, and the names assistive technology reads.
    void ConnectEditingAids();
    void NameControls();
    // Closes one undo step: the design as the user left it, if it differs from the last.
    void RecordChange() override;
    // The undo keys taken from the text boxes, and the editors' keys; true when taken.
    bool EditingKeysFilter(QObject* watched, QEvent* event);
    bool EditorKeyPress(int editor, const QKeyEvent& key);
    void MoveChosenVertex(int editor, int dx, int dy);
    void ChooseVertex(int editor, int step) override;
    void ShowPointerShape(int editor, int x, int y);
    // The title: the document's file name, or the window's own caption, with the mark of
    // a design changed since it was saved.
    void ShowDocumentInTitle();
    // The editors' marks on screen and their description for assistive technology.
    void RefreshEditorAids();
    void ShowProblem(const QString& text) override;
    Design Shown() const override { return CurrentDesign(); }
    Controls EditorControls(int editor) override;
    const DesignHistory& History() const override { return session_->History(); }
    const raster::Bitmap& DrawingPixels() const override;
    VectorPicture DrawingLines() const override;
    QString PrintName() const override;
    void Show(const Design& design) override { ApplyDesign(design); }
    void DesignReplaced() override;
    void SavedTo(const QString& path) override;
    void Report(const QString& field, const QString& text);
    void ReportShown(bool built);
    LatticeKind EditorLattice() const override { return Lattice; }
    // The commands the window's own handlers carry out, and the drawing area's menu.
    void BindCommands();
    QFileDialog& SaveDialog();
    void SavePicture(const ImageBox& image);

    QString OfferedPictureName(int picture, const QString& type) const;
    QString lastSavedNames_[3];  // the drawing's, template 1's and template 2's last saved
    Style style_;                // the design's style, which the drawing area's menu sets
    QString lastSavedType_;
    std::unique_ptr<StepWorkers> workers_;  // share the build's steps among the cores
    DesignSession* session_ = nullptr;      // first made: its recovery number places the window
    DesignCommands* designCommands_ = nullptr;
    CurveMeasuresTip* measuresTip_ = nullptr;
    StatusReport* status_ = nullptr;
    bool listening_ = false;                    // to the drawing and the editors, for the status bar
    qint64 buildTime_ = -1;                     // the button's last build, in milliseconds, until shown
    VertexCommands* vertexCommands_ = nullptr;  // adding and removing the templates' vertices
    StyleCommands* styleCommands_ = nullptr;    // the style entries of the drawing area's menu
    QWidget* panelPlace_ = nullptr;             // the panel, or what scrolls it on a small screen
    CurveBase base_;  // what the steps start from, as the design shown gave it: no control sets it
};
