// Opening and saving design files: Ctrl+O and Ctrl+S, the drawing area's menu, files
// dropped on the window, and the design's name in the title.
#include "Unit1.h"

#include "BitmapFile.h"
#include "DesignFile.h"
#include "LongMessageBox.h"
#include "MessagePath.h"
#include "SystemPath.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>

#include <algorithm>

namespace {

QString DesignFilter() { return QStringLiteral("Узоры Тарвелины (*.tarvelina)"); }

// The one local file a drag carries, or an empty string.
QString DraggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

// The commands sit in the drawing area's menu and are the window's actions too, so that
// their keys work wherever the focus is. The Menu key opens the drawing area's menu,
// which takes no focus of its own.
void TForm1::CreateDesignCommands() {
    auto* open = new QAction(QStringLiteral("Открыть узор…"), this);
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &TForm1::OpenDesignClick);
    auto* save = new QAction(QStringLiteral("Сохранить узор…"), this);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &TForm1::SaveDesignClick);
    auto* saveDrawing = new QAction(QStringLiteral("Сохранить нарисованное в файл…"), this);
    connect(saveDrawing, &QAction::triggered, this, &TForm1::Button2Click);
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(Qt::Key_Menu);
    connect(menuKey, &QAction::triggered, this, [this] { Image1ContextPopup(Image1->rect().center()); });
    addActions({open, save, menuKey});

    Image1Menu = new QMenu(this);
    Image1Menu->addActions({open, save});
    Image1Menu->addSeparator();
    Image1Menu->addAction(saveDrawing);
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image1, &QWidget::customContextMenuRequested, this, &TForm1::Image1ContextPopup);
    setAcceptDrops(true);
}

void TForm1::Image1ContextPopup(const QPoint& at) { Image1Menu->popup(Image1->mapToGlobal(at)); }

QFileDialog& TForm1::OpenDesignDialog() {
    if (OpenDesignDialog1 != nullptr) return *OpenDesignDialog1;
    OpenDesignDialog1 = new QFileDialog(this, QStringLiteral("Открыть узор"));
    OpenDesignDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDesignDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDesignDialog1->setNameFilters({DesignFilter(), QStringLiteral("Все файлы (*)")});
    return *OpenDesignDialog1;
}

QFileDialog& TForm1::SaveDesignDialog() {
    if (SaveDesignDialog1 != nullptr) return *SaveDesignDialog1;
    SaveDesignDialog1 = new QFileDialog(this, QStringLiteral("Сохранить узор"));
    SaveDesignDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // The window asks before replacing, through its own box, which tests can answer.
    SaveDesignDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    SaveDesignDialog1->setDefaultSuffix(QStringLiteral("tarvelina"));
    SaveDesignDialog1->setNameFilters({DesignFilter()});
    return *SaveDesignDialog1;
}

void TForm1::OpenDesignClick() {
    QFileDialog& dialog = OpenDesignDialog();
    if (ExecModal(dialog) != QDialog::Accepted) return;
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty()) OpenDesign(path);
}

bool TForm1::OpenDesign(const QString& path) {
    const DesignReading reading = ReadDesignFile(SystemPath(path));
    if (!reading.design) {
        LongMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                           QStringLiteral("Не удаётся открыть узор «%1»: %2.")
                               .arg(MessagePath(path), QString::fromStdString(reading.problem)),
                           QMessageBox::Ok, this);
        ExecModal(box);
        return false;
    }
    ChangeDesign(*reading.design);
    document_.Saved(SystemPath(path));
    ShowDesignName(path);
    return true;
}

void TForm1::SaveDesignClick() {
    QFileDialog& dialog = SaveDesignDialog();
    if (ExecModal(dialog) != QDialog::Accepted) return;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path)) {
        LongMessageBox ask(QMessageBox::Question, QApplication::applicationDisplayName(),
                           QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(MessagePath(path)),
                           QMessageBox::Yes | QMessageBox::No, this);
        ask.setDefaultButton(QMessageBox::No);
        if (ExecModal(ask) != QMessageBox::Yes) return;
    }

    Design design = CurrentDesign();
    // A drawing area squeezed to nothing, or wider than a design file holds, is saved at
    // the nearest size the file takes, so that the design always opens again.
    design.width = std::clamp(design.width, MinDrawingSide, MaxDrawingSide);
    design.height = std::clamp(design.height, MinDrawingSide, MaxDrawingSide);
    const std::string text = DesignText(design);
    const QString reason = SaveFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!reason.isEmpty()) {
        LongMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                           QStringLiteral("Не удаётся сохранить узор «%1»: %2").arg(MessagePath(path), reason),
                           QMessageBox::Ok, this);
        ExecModal(box);
        return;
    }
    dialog.selectFile(path);  // the next save starts from this name
    document_.Saved(SystemPath(path));
    ShowDesignName(path);
}

void TForm1::ShowDesignName(const QString& path) {
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" — Тарвелина"));
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over: a box about a bad file must not hold up the program
    // the file came from.
    QMetaObject::invokeMethod(
        this, [this, path] { OpenDesign(path); }, Qt::QueuedConnection);
}
