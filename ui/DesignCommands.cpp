/*
 * Ties the opening and saving of designs to the main window. The constructor puts actions, a menu
 * and drop support on the form, whose Image1 must already exist. A triggered command runs a file
 * dialog through the form's ExecModal and goes on only if it is accepted. Opening reads a file and
 * hands its design to the form; saving takes the form's current design, brings its size within
 * limits and writes it as text. Success ends in DocumentSaved, a failed read or write in an error
 * box without it. The dialogs and the menu are kept in the form's own members.
 */
#include "DesignCommands.h"

#include "Unit1.h"

#include "BitmapFile.h"
#include "DesignFile.h"
#include "LongMessageBox.h"
#include "MessagePath.h"
#include "SystemPath.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>

#include <algorithm>

namespace {

QString DesignFilter() { return QStringLiteral("Узоры Тарвелины (*.tarvelina)"); }

}  // namespace

// Two files dragged together, a link to a remote address and null data all give the empty string.
QString DesignCommands::DraggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The Menu key opens the drawing area's menu, which takes no focus of its own.
DesignCommands::DesignCommands(TForm1& form) : QObject(&form), form_(form) {
    auto* open = new QAction(QStringLiteral("Открыть узор…"), &form);
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &DesignCommands::OpenClick);
    auto* save = new QAction(QStringLiteral("Сохранить узор…"), &form);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &DesignCommands::SaveClick);
    // This action goes into the menu but not among the window's actions below, and has no keys.
    auto* saveDrawing = new QAction(QStringLiteral("Сохранить нарисованное в файл…"), &form);
    connect(saveDrawing, &QAction::triggered, &form, &TForm1::Button2Click);
    auto* menuKey = new QAction(&form);
    menuKey->setShortcut(Qt::Key_Menu);
    // A key press has no pointer position, so the menu opens at the middle of the drawing area.
    connect(menuKey, &QAction::triggered, this, [this] { Popup(form_.Image1->rect().center()); });
    form.addActions({open, save, menuKey});

    form.Image1Menu = new QMenu(&form);
    form.Image1Menu->addActions({open, save});
    form.Image1Menu->addSeparator();
    form.Image1Menu->addAction(saveDrawing);
    // Qt emits customContextMenuRequested only under this policy.
    form.Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(form.Image1, &QWidget::customContextMenuRequested, this, &DesignCommands::Popup);
    form.setAcceptDrops(true);
}

void DesignCommands::Popup(const QPoint& at) { form_.Image1Menu->popup(form_.Image1->mapToGlobal(at)); }

QFileDialog& DesignCommands::OpenDialog() {
    // A reference to the form's pointer, so the assignment below stores the new dialog in the form
    // and later calls find it there. The pointer must start as null. SaveDialog works the same
    // way.
    QFileDialog*& dialog = form_.OpenDesignDialog1;
    if (dialog != nullptr) return *dialog;
    dialog = new QFileDialog(&form_, QStringLiteral("Открыть узор"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({DesignFilter(), QStringLiteral("Все файлы (*)")});
    return *dialog;
}

QFileDialog& DesignCommands::SaveDialog() {
    QFileDialog*& dialog = form_.SaveDesignDialog1;
    if (dialog != nullptr) return *dialog;
    dialog = new QFileDialog(&form_, QStringLiteral("Сохранить узор"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The window asks before replacing, through its own box, which tests can answer.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without an extension gets this one before SaveClick sees it: "a" comes back as
    // "a.tarvelina", so the check for an existing file looks at the name that will be written.
    dialog->setDefaultSuffix(QStringLiteral("tarvelina"));
    dialog->setNameFilters({DesignFilter()});
    return *dialog;
}

void DesignCommands::OpenClick() {
    QFileDialog& dialog = OpenDialog();
    if (form_.ExecModal(dialog) != QDialog::Accepted) return;
    // value(0) gives an empty string when the list is empty, where at(0) would fail.
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty()) Open(path);
}

bool DesignCommands::Open(const QString& path) {
    const DesignReading reading = ReadDesignFile(SystemPath(path));
    if (!reading.design) {
        // Both texts go into one arg call, which fills them in a single pass; with two calls, a
        // "%2" within the path would be taken for the place of the reason.
        LongMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                           QStringLiteral("Не удаётся открыть узор «%1»: %2.")
                               .arg(MessagePath(path), QString::fromStdString(reading.problem)),
                           QMessageBox::Ok, &form_);
        form_.ExecModal(box);
        return false;
    }
    // Nothing in the form changes until the whole file has been read as a design.
    form_.ChangeDesign(*reading.design);
    form_.DocumentSaved(path);
    return true;
}

void DesignCommands::SaveClick() {
    QFileDialog& dialog = SaveDialog();
    if (form_.ExecModal(dialog) != QDialog::Accepted) return;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path)) {
        LongMessageBox ask(QMessageBox::Question, QApplication::applicationDisplayName(),
                           QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(MessagePath(path)),
                           QMessageBox::Yes | QMessageBox::No, &form_);
        // Enter keeps the old file, and any answer but Yes ends the save with nothing written.
        ask.setDefaultButton(QMessageBox::No);
        if (form_.ExecModal(ask) != QMessageBox::Yes) return;
    }

    // A copy: the clamping below changes what is written, not the drawing in the window.
    Design design = form_.CurrentDesign();
    // A drawing area squeezed to nothing, or wider than a design file holds, is saved at
    // the nearest size the file takes, so that the design always opens again.
    design.width = std::clamp(design.width, MinDrawingSide, MaxDrawingSide);
    design.height = std::clamp(design.height, MinDrawingSide, MaxDrawingSide);
    const std::string text = DesignText(design);
    const QString reason = SaveFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    // Returning before DocumentSaved keeps the form from taking an unwritten design as saved.
    if (!reason.isEmpty()) {
        LongMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                           QStringLiteral("Не удаётся сохранить узор «%1»: %2").arg(MessagePath(path), reason),
                           QMessageBox::Ok, &form_);
        form_.ExecModal(box);
        return;
    }
    dialog.selectFile(path);  // the next save starts from this name
    form_.DocumentSaved(path);
}
