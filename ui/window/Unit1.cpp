#include "Unit1.h"

#include "ControlTips.h"
#include "PanelPlace.h"
#include "WindowPlacement.h"
#include "building/OrderBuild.h"
#include "building/StyledDrawing.h"
#include "geometry/SegmentCount.h"
#include "numbers/ExtendedPrecision.h"
#include "numbers/NearestDouble.h"
#include "ui/commands/CommandTable.h"
#include "ui/commands/CopyCommands.h"
#include "ui/commands/DesignCommands.h"
#include "ui/commands/HelpCommands.h"
#include "ui/commands/PrintCommands.h"
#include "ui/commands/StyleCommands.h"
#include "ui/commands/VertexCommands.h"
#include "ui/platform/ProgramIcon.h"
#include "ui/session/RecoveryKeeper.h"
#include "ui/view/DrawingView.h"
#include "ui/view/LiveBuilding.h"
#include "ui/view/PictureFitting.h"
#include "ui/view/ToPixelView.h"
#include "wording/RefusalText.h"
#include "workers/StepWorkers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

TForm1* Form1 = nullptr;
std::unique_ptr<PolyLine> Template1;
std::unique_ptr<PolyLine> Template2;
std::unique_ptr<PolyLine> Curve;
std::unique_ptr<PolyLine> NextCurve;
std::int32_t Selected1 = -1;
std::int32_t Selected2 = -1;
std::int32_t LastX = 0;
std::int32_t LastY = 0;

namespace {

constexpr int kPanelWidth = 237;

template <typename Widget>
Widget* Place(Widget* widget, int left, int top, int width, int height) {
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* PlaceLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();  // labels take the size of their text
    return label;
}

SpinEdit* PlaceSpinBox(QWidget* parent, int left, int top, int minimum, int maximum, int value) {
    auto* box = Place(new SpinEdit(parent), left, top, 65, 22);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// A sans as narrow as the one the panel was laid out for, 8 points at 96 pixels per inch.
QFont WindowFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// Qt's editors lay their text out once in the application's font before they take their
// window's. With the window's font as the application's while the controls are made, the
// system's font is not loaded at start-up at all, a fifteenth of the work of showing the
// window; the application's font is put back for the dialogs once they are made.
class ApplicationFontWhileMade {
public:
    explicit ApplicationFontWhileMade(const QFont& font) : saved_(QApplication::font()) { QApplication::setFont(font); }
    ~ApplicationFontWhileMade() { QApplication::setFont(saved_); }
    ApplicationFontWhileMade(const ApplicationFontWhileMade&) = delete;
    ApplicationFontWhileMade& operator=(const ApplicationFontWhileMade&) = delete;

private:
    QFont saved_;
};

SubstitutionMode CurrentMode(const QCheckBox& switch1, const QCheckBox& switch2) {
    return ModeOf(switch1.isChecked(), switch2.isChecked());
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ExecModal([](QDialog& dialog) { return dialog.exec(); }) {
    // Every curve depends on it, whatever precision the system started the program with.
    if (!UseFullExtendedPrecision()) qFatal("The x87 cannot be set to 64-bit precision.");
    workers_ = std::make_unique<StepWorkers>(StepWorkers::HelpersForThisMachine());
    Form1 = this;
    session_ = new DesignSession(*this, this);  // first: its recovery number places the window
    const ApplicationFontWhileMade windowFont(WindowFont());
    CreateControls();
    FormCreate();
    ConnectHandlers();  // after creation, so that setting the controls up runs no handler
    panelPlace_ = PanelPlace(*this, *Panel1);
    Commands = new CommandTable(*this);
    Help = new HelpCommands(*this, *Commands, ExecModal);
    Copy = new CopyCommands(*this, *this, *Commands);
    Print = new PrintCommands(*this, *this, *Commands, ExecModal);
    designCommands_ =
        new DesignCommands(*session_, *this, *this, *Commands, ExecModal, {OpenDesignDialog1, SaveDesignDialog1});
    Drawing = new DrawingView(*this, *this, *Commands, *Image1, workers_.get());
    styleCommands_ = new StyleCommands(*this, *Commands, this);
    connect(this, &TForm1::DesignEdited, Drawing, qOverload<const Design&>(&DrawingView::Refresh));
    Steps = new StepPlayer(*this, *this, *Commands, *Image1, *Drawing, workers_.get(), ExecModal);
    BindCommands();
    session_->Recovery().OnProblem([this](const QString& problem) { Drawing->SetKeepingNote(problem); });
    ConnectEditingAids();
    vertexCommands_ = new VertexCommands(*this, *Commands, ExecModal, this);
    NameControls();
    SetControlTips({*Image1, *CheckBox1, *CheckBox2, *Button3, *Button4, *Image2, *Image3, *Label2, *SpinEdit1, *Label1,
                    *SpinEdit3, *Label3, *SpinEdit2, *Button1, *Button2});
    measuresTip_ = new CurveMeasuresTip(*Label4, *Edit1, CurrentDesign());
    connect(this, &TForm1::DesignEdited, measuresTip_, &CurveMeasuresTip::Edited);
    session_->Show(CurrentDesign());
    // Every change the session takes is shown at once, and built as you edit; a new file
    // or a save changes the title alone.
    connect(session_, &DesignSession::Changed, this, [this] {
        ShowDocumentInTitle();
        RefreshEditorAids();
        emit DesignEdited(session_->CurrentDocument().Current());
    });
    connect(session_, &DesignSession::FileChanged, this, &TForm1::ShowDocumentInTitle);
    Live = new LiveBuilding(*this, *Image1, *Drawing, *Commands, this);  // last: it may build at once
    connect(this, &TForm1::DesignEdited, Live, &LiveBuilding::Edited);
    ToPixel = new ToPixelView(*this, *Commands, *Image1, *Drawing);
    Drawing->SetToPixel(ToPixel);
    Fitting = new PictureFitting(*Drawing, *Commands);
}

void TForm1::BindCommands() {
    Commands->Bind("save-drawing", this, &TForm1::Button2Click);
    Commands->Bind("save-template-1", this, &TForm1::Button3Click);
    Commands->Bind("save-template-2", this, &TForm1::Button4Click);
    Commands->Bind("undo", this, &TForm1::UndoChange);
    Commands->Bind("redo", this, &TForm1::RedoChange);
    Commands->Bind("build", this, &TForm1::Button1Click);
    // The Menu key opens the drawing area's menu, which takes no focus of its own.
    Commands->Bind("drawing-menu", this, [this] { Image1ContextPopup(Image1->rect().center()); });
    Image1Menu = new QMenu(this);
    Commands->Fill(*Image1Menu, kDrawingMenu);
    // Undo and redo are offered only where there is something to undo or redo; their keys
    // stay on once the menu has gone, as a drag in progress is undone too.
    QAction* undo = Commands->Action("undo");
    QAction* redo = Commands->Action("redo");
    connect(Image1Menu, &QMenu::aboutToShow, this, [this, undo, redo] {
        undo->setEnabled(session_->History().UndoCount() > 0);
        redo->setEnabled(session_->History().RedoCount() > 0);
    });
    connect(Image1Menu, &QMenu::aboutToHide, this, [this, undo, redo] {
        QMetaObject::invokeMethod(
            this,
            [undo, redo] {
                undo->setEnabled(true);
                redo->setEnabled(true);
            },
            Qt::QueuedConnection);
    });
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image1, &QWidget::customContextMenuRequested, this, &TForm1::Image1ContextPopup);
}

void TForm1::DesignReplaced() { Drawing->Replaced(); }

void TForm1::ReportTo(StatusReport* status) {
    if (!listening_) {
        listening_ = true;
        Drawing->SetShownListener([this](bool built) { ReportShown(built); });
        for (int editor : {1, 2}) {
            connect(editor == 1 ? Image2 : Image3, &ImageBox::MouseMove, this, [this, editor](int x, int y) {
                Report(QStringLiteral("pointer"), QStringLiteral("Шаблон %1: %2, %3").arg(editor).arg(x).arg(y));
            });
        }
    }
    status_ = status;
    ReportShown(Drawing->Built());
}

void TForm1::Report(const QString& field, const QString& text) {
    if (status_ != nullptr) status_->ShowField(field, text);
}

// The interface's language decides the grouping: Russian, thousands apart by a space
// that does not break.
void TForm1::ReportShown(bool built) {
    const QLocale russian(QLocale::Russian);
    if (built) {
        Report(QStringLiteral("segments"),
               QStringLiteral("Сегментов: %1").arg(russian.toString(qlonglong{Curve->SegmentCount})));
        // Only the button's build is timed here; building as you edit shows none.
        Report(QStringLiteral("time"),
               buildTime_ < 0 ? QString() : QStringLiteral("Построено за %1 мс").arg(russian.toString(buildTime_)));
        buildTime_ = -1;
    }
    const double percent = NearestDouble(Drawing->View().scale) * 100;
    Report(QStringLiteral("zoom"), QStringLiteral("Масштаб: %1 %").arg(russian.toString(percent, 'g', 6)));
}

void TForm1::SavedTo(const QString& path) {
    if (status_ != nullptr)
        status_->ShowMessage(QStringLiteral("Сохранено в «%1»").arg(QDir::toNativeSeparators(path)));
}

void TForm1::OfferLeftWork() { ::OfferLeftWork(*session_, *this, *this, ExecModal); }

TForm1::~TForm1() {
    delete Live;  // its builder's thread ends before the window's state goes
    Live = nullptr;
    Drawing->SetToPixel(nullptr);
    delete ToPixel;  // and its frames' thread
    ToPixel = nullptr;
    // It watches the editors' events, which go on while the widgets below are taken down.
    delete vertexCommands_;
    vertexCommands_ = nullptr;
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateControls() {
    setWindowTitle(QStringLiteral("[*]Тарвелина"));
    setWindowIcon(ProgramIcon());
    setFont(WindowFont());
    PlaceOnScreen();

    Image1 = new ImageBox(ImageBox::Resolution::Device, this);
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    CheckBox1 = Place(new QCheckBox(QStringLiteral("Шаблон 1"), Panel1), 16, 16, 81, 17);
    CheckBox1->setChecked(true);
    Button3 = Place(new QPushButton(QStringLiteral("Сохранить"), Panel1), 144, 16, 73, 17);
    Image2 = Place(new ImageBox(ImageBox::Resolution::Logical, Panel1), 17, 37, 200, 100);
    Label2 = PlaceLabel(Panel1, QStringLiteral("Число отрезков шаблона"), 15, 148);
    SpinEdit1 = PlaceSpinBox(Panel1, 152, 147, 2, 15, 2);
    CheckBox2 = Place(new QCheckBox(QStringLiteral("Шаблон 2"), Panel1), 16, 184, 81, 17);
    Button4 = Place(new QPushButton(QStringLiteral("Сохранить"), Panel1), 144, 184, 73, 17);
    Image3 = Place(new ImageBox(ImageBox::Resolution::Logical, Panel1), 17, 205, 200, 100);
    Label1 = PlaceLabel(Panel1, QStringLiteral("Число отрезков шаблона"), 15, 316);
    SpinEdit3 = PlaceSpinBox(Panel1, 152, 315, 2, 15, 2);
    Label3 = PlaceLabel(Panel1, QStringLiteral("Число шагов "), 16, 384);
    SpinEdit2 = PlaceSpinBox(Panel1, 152, 384, 0, 20, 5);
    Label4 = PlaceLabel(Panel1, QStringLiteral("Число сегментов будет"), 16, 416);
    Edit1 = Place(new QLineEdit(QStringLiteral("32"), Panel1), 152, 416, 65, 21);
    Edit1->setReadOnly(true);
    Button1 = Place(new QPushButton(QStringLiteral("Построить фрактал"), Panel1), 16, 440, 201, 33);
    Button2 = Place(new QPushButton(QStringLiteral("Сохранить нарисованное в файл"), Panel1), 16, 480, 201, 33);

    QWidget* const tabOrder[] = {SpinEdit1, Button1,   Button2,   SpinEdit2, Edit1,
                                 Button3,   CheckBox1, CheckBox2, Button4,   SpinEdit3};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    SpinEdit1->setFocus();
    SpinEdit1->selectAll();
}

// The designed outer rectangle, 813 x 565 at (289, 201) around a client area of 805 x 531,
// where the screen has room for it; otherwise moved, then shrunk, to fit. Before it is
// shown the window's frame is not known, so the designed one stands for it. Windows opened
// while others run are cascaded from it.
void TForm1::PlaceOnScreen() {
    const QRect designed(289, 201, 813, 565);
    const QMargins frame(4, 30, 4, 4);
    const QScreen* screen = QGuiApplication::screenAt(designed.topLeft());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QRect outer =
        screen != nullptr
            ? FitInside(Cascaded(designed, screen->availableGeometry(), session_->Recovery().WindowNumber()),
                        screen->availableGeometry())
            : designed;
    move(outer.topLeft());
    resize(outer.size().shrunkBy(frame));
}

void TForm1::ConnectHandlers() {
    connect(SpinEdit1, &SpinEdit::Change, this, &TForm1::SpinEdit1Change);
    connect(SpinEdit2, &SpinEdit::Change, this, &TForm1::SpinEdit2Change);
    connect(SpinEdit3, &SpinEdit::Change, this, &TForm1::SpinEdit3Change);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Image2, &ImageBox::MouseDown, this, &TForm1::Image2MouseDown);
    // A drag's move changes the design at once; it becomes a step for undo on release.
    connect(Image2, &ImageBox::MouseMove, this, [this](int x, int y) {
        Image2MouseMove(x, y);
        if (Selected1 != -1) emit DesignEdited(CurrentDesign());
    });
    connect(Image2, &ImageBox::MouseUp, this, &TForm1::Image2MouseUp);
    connect(Image3, &ImageBox::MouseDown, this, &TForm1::Image3MouseDown);
    connect(Image3, &ImageBox::MouseMove, this, [this](int x, int y) {
        Image3MouseMove(x, y);
        if (Selected2 != -1) emit DesignEdited(CurrentDesign());
    });
    connect(Image3, &ImageBox::MouseUp, this, &TForm1::Image3MouseUp);
}

void TForm1::FormCreate() {
    Selected1 = -1;
    Selected2 = -1;
    Template1.reset(new PolyLine);
    Template2.reset(new PolyLine);
    Curve.reset(new (PolyLine::Pages::Large) PolyLine);
    NextCurve.reset(new (PolyLine::Pages::Large) PolyLine);
    Template1->MakeStraight(2);
    Template2->MakeStraight(2);
    Template1->Draw(Image2->Canvas(), true);
    Template2->Draw(Image3->Canvas(), true);
    // On a denser screen the editors show their templates drawn at its resolution; the
    // pictures themselves, which are saved and picked in, keep their 200 x 100 pixels.
    Image2->SetDisplayPainter([](raster::Canvas& canvas, Extended scale, int markReach) {
        Template1->DrawScaled(canvas, true, scale, markReach);
    });
    Image3->SetDisplayPainter([](raster::Canvas& canvas, Extended scale, int markReach) {
        Template2->DrawScaled(canvas, true, scale, markReach);
    });
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    (panelPlace_ != nullptr ? panelPlace_ : Panel1)->setGeometry(width() - kPanelWidth, 0, kPanelWidth, height());
    Image1->setGeometry(0, 0, std::max(width() - kPanelWidth, 0), height());
    FormResize();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (EditingKeysFilter(watched, event)) return true;
    // A window manager can give the window a device size that Qt's own size does not
    // change with (on a fractionally scaled screen): the drawing area then shows a row or
    // column more or less, and its picture follows as on a resize.
    if (event->type() == QEvent::Expose && watched == window()->windowHandle()) {
        if (Image1->PictureSize() != Image1->PictureExtent()) FormResize();
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WinIdChange && windowHandle() != nullptr) windowHandle()->installEventFilter(this);
    // Moved to a screen of another density: the drawing area takes its new size in device
    // pixels as a resize does; the editors redraw themselves when next painted.
    if (event->type() == QEvent::ScreenChangeInternal) FormResize();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange) FormResize();
#endif
    return QWidget::event(event);
}

// The drawing area's picture in device pixels, so that curves are as sharp as the screen;
// the built curve keeps its coordinates and is drawn on the whole new area.
void TForm1::FormResize() {
    const QSize size = Image1->PictureSize();
    Image1->ResizePicture(size.width(), size.height());
    if (Drawing != nullptr) Drawing->Resized();
    if (Live != nullptr) Live->Edited(CurrentDesign());
    if (measuresTip_ != nullptr) measuresTip_->Edited(CurrentDesign());
}

void UpdateSegmentCount() {
    const SubstitutionMode mode = CurrentMode(*Form1->CheckBox1, *Form1->CheckBox2);
    CurveOrder order{mode, *Template1, *Template2, Form1->SpinEdit2->value()};
    order.base = Form1->Base();
    // The build's own count, segment rules and polygon included; with no template, today's.
    const SegmentTotal count =
        mode == ModeNone ? SegmentCountAfter(order.steps, mode, Template1->SegmentCount, Template2->SegmentCount)
                         : CheckBuild(order).segments;
    Form1->Edit1->setText(QString::fromStdString(SegmentTotalText(count)));
}

void TForm1::SpinEdit2Change() { UpdateSegmentCount(); }
void TForm1::CheckBox1Click() { UpdateSegmentCount(); }
void TForm1::CheckBox2Click() { UpdateSegmentCount(); }

void TForm1::ShowProblem(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Проблема"), text, QMessageBox::Ok, this);
    ExecModal(box);
}

void TForm1::Button1Click() {
    CurveOrder order{CurrentMode(*CheckBox1, *CheckBox2), *Template1, *Template2, SpinEdit2->value()};
    order.base = base_;
    const BuildCheck check = CheckBuild(order);
    if (check.refusal != Refusal::NoTemplate) Edit1->setText(QString::fromStdString(SegmentTotalText(check.segments)));
    if (check.refusal != Refusal::None) {
        ShowProblem(QString::fromStdString(RefusalText(check.refusal)));
        return;
    }

    // The drawing area's picture is made, if it was not there, only for a curve to draw on.
    QElapsedTimer took;
    took.start();
    raster::Canvas& canvas = Image1->Canvas();
    order.width = canvas.Width();
    order.height = canvas.Height();
    BuildOrder(order, Curve, NextCurve, BuildEnd::Stored(), workers_.get());
    RedrawInStyle(*Curve, canvas, Drawing->View(), CurrentDesign(), workers_.get());  // the original view
    buildTime_ = took.elapsed();
    Live->Superseded();
    Drawing->Drawn(CurrentDesign());
}
