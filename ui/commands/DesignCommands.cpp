#include "DesignCommands.h"

#include "ui/window/Unit1.h"

#include "CopyCommands.h"
#include "HelpCommands.h"
#include "PrintCommands.h"

#include "Examples.h"
#include "ui/platform/DialogCompletion.h"
#include "ui/platform/LongMessageBox.h"
#include "ui/platform/MessagePath.h"
#include "ui/platform/SystemPath.h"
#include "ui/session/RecentDesigns.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSessionManager>

namespace {

QString DesignFilter() { return QStringLiteral("Узоры Тарвелины (*.tarvelina)"); }

// A recent design's path as the menu shows it: "&" as itself, not a mnemonic, and a long
// path cut in the middle to 60 average characters, keeping its start and its file name.
QString RecentItemText(const QString& path, const QFontMetrics& metrics) {
    QString text = metrics.elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, 60 * metrics.averageCharWidth());
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

QString DesignCommands::DraggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) return {};
#ifndef _WIN32
    // The URL carries the name's bytes, %-encoded: taken as they are, as Qt's own text of
    // them would lose those that are not UTF-8.
    if (url.host().isEmpty()) {
        const QByteArray name = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        return SystemPathText(name.toStdString());
    }
#endif
    return url.toLocalFile();
}

// The Menu key opens the drawing area's menu, which takes no focus of its own. Undo and
// redo show their keys in the menu; the window's own shortcuts carry them out.
DesignCommands::DesignCommands(TForm1& form) : QObject(&form), form_(form) {
    const auto command = [&](const QString& text, const QKeySequence& key, auto handler) {
        auto* action = new QAction(text, &form);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QAction* create = command(QStringLiteral("Новый узор"), QKeySequence::New, &DesignCommands::NewClick);
    QAction* open = command(QStringLiteral("Открыть узор…"), QKeySequence::Open, &DesignCommands::OpenClick);
    QAction* save = command(QStringLiteral("Сохранить узор"), QKeySequence::Save, &DesignCommands::SaveClick);
    QAction* saveAs = command(QStringLiteral("Сохранить узор как…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                              &DesignCommands::SaveAsClick);
    auto* saveDrawing = new QAction(QStringLiteral("Сохранить нарисованное в файл…"), &form);
    connect(saveDrawing, &QAction::triggered, &form, &TForm1::Button2Click);
    auto* undo = new QAction(QStringLiteral("Отменить"), &form);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undo, &QAction::triggered, &form, &TForm1::UndoChange);
    auto* redo = new QAction(QStringLiteral("Повторить"), &form);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(redo, &QAction::triggered, &form, &TForm1::RedoChange);
    auto* menuKey = new QAction(&form);
    menuKey->setShortcut(Qt::Key_Menu);
    connect(menuKey, &QAction::triggered, this, [this] { Popup(form_.Image1->rect().center()); });
    form.addActions({create, open, save, saveAs, menuKey});

    form.Image1Menu = new QMenu(&form);
    form.Image1Menu->addActions({create, open});
    recent_ = form.Image1Menu->addMenu(QStringLiteral("Недавние узоры"));
    recent_->setToolTipsVisible(true);  // the whole path of an item cut short
    connect(recent_, &QMenu::aboutToShow, this, &DesignCommands::FillRecentMenu);
    QMenu* examples = form.Image1Menu->addMenu(QStringLiteral("Образцы"));
    for (const Example& example : Examples()) {
        examples->addAction(example.name, this, [this, example] { OpenExample(example); });
    }
    form.Image1Menu->addActions({save, saveAs});
    form.Image1Menu->addSeparator();
    form.Image1Menu->addActions({saveDrawing, form.Copy->CopyAction, form.Print->PrintAction});
    form.Image1Menu->addSeparator();
    form.Image1Menu->addActions({undo, redo});
    form.Image1Menu->addSeparator();
    form.Image1Menu->addActions({form.Help->GuideAction, form.Help->AboutAction});
    connect(form.Image1Menu, &QMenu::aboutToShow, this, [this, undo, redo] {
        undo->setEnabled(form_.Session().History().UndoCount() > 0);
        redo->setEnabled(form_.Session().History().RedoCount() > 0);
    });
    form.Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(form.Image1, &QWidget::customContextMenuRequested, this, &DesignCommands::Popup);
    form.setAcceptDrops(true);
    // Logging out of the desktop asks as closing the window does, where the session lets it.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        if (session.allowsInteraction()) {
            if (!MayDropChanges()) session.cancel();
            session.release();
        }
    });
}

void DesignCommands::Popup(const QPoint& at) { form_.Image1Menu->popup(form_.Image1->mapToGlobal(at)); }

void DesignCommands::FillRecentMenu() {
    recent_->clear();
    const QStringList paths = RecentDesigns::List();
    for (const QString& path : paths) {
        QAction* action = recent_->addAction(RecentItemText(path, recent_->fontMetrics()));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    if (paths.isEmpty()) recent_->addAction(QStringLiteral("Нет недавних узоров"))->setEnabled(false);
    recent_->addSeparator();
    QAction* clear = recent_->addAction(QStringLiteral("Очистить список"));
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, [] { RecentDesigns::Clear(); });
}

void DesignCommands::OpenRecent(const QString& path) {
    if (!QFileInfo::exists(path)) {
        RecentDesigns::Remove(path);
        LongMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                           QStringLiteral("Узора «%1» больше нет: его удалили или переместили. Он убран из списка.")
                               .arg(MessagePath(path)),
                           QMessageBox::Ok, &form_);
        form_.ExecModal(box);
        return;
    }
    if (MayDropChanges()) Open(path);
}

// Each open starts from the document's folder (or the last one chosen) with no name left
// over from a cancelled attempt.
QFileDialog& DesignCommands::OpenDialog() {
    QFileDialog*& dialog = form_.OpenDesignDialog1;
    if (dialog == nullptr) {
        dialog = new QFileDialog(&form_, QStringLiteral("Открыть узор"));
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilters({DesignFilter(), QStringLiteral("Все файлы (*)")});
        CloseCompletionWithDialog(*dialog);
    }
    const QString file = form_.Session().File();
    if (!file.isEmpty()) dialog->setDirectory(QFileInfo(file).absolutePath());
    dialog->selectFile(QString());
    return *dialog;
}

QFileDialog& DesignCommands::SaveDialog() {
    QFileDialog*& dialog = form_.SaveDesignDialog1;
    if (dialog == nullptr) {
        dialog = new QFileDialog(&form_, QStringLiteral("Сохранить узор"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // The window asks before replacing, through its own box, which tests can answer.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setDefaultSuffix(QStringLiteral("tarvelina"));
        dialog->setNameFilters({DesignFilter()});
        CloseCompletionWithDialog(*dialog);
    }
    const QString file = form_.Session().File();
    if (!file.isEmpty()) dialog->setDirectory(QFileInfo(file).absolutePath());
    dialog->selectFile(file.isEmpty() ? QString() : QFileInfo(file).fileName());
    return *dialog;
}

void DesignCommands::NewClick() {
    if (MayDropChanges()) form_.Session().Start(StartDesign(), QString());
}

void DesignCommands::OpenClick() {
    if (!MayDropChanges()) return;
    QFileDialog& dialog = OpenDialog();
    if (form_.ExecModal(dialog) != QDialog::Accepted) return;
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty()) Open(path);
}

bool DesignCommands::Open(const QString& path) {
    const QString problem = form_.Session().Open(path);
    if (!problem.isEmpty()) {
        form_.SayFailure(QStringLiteral("Не удаётся открыть узор «%1»: %2.").arg(MessagePath(path), problem));
        return false;
    }
    form_.Drawing->Replaced();
    return true;
}

// As a new document of no file: saving asks for a name, and the recent designs do not
// list it.
void DesignCommands::OpenExample(const Example& example) {
    const std::optional<Design> design = ExampleDesign(example);
    if (design && MayDropChanges()) form_.Session().Start(*design, QString());
}

bool DesignCommands::SaveClick() {
    const QString file = form_.Session().File();
    return file.isEmpty() ? SaveAsClick() : WriteTo(file);
}

bool DesignCommands::SaveAsClick() {
    QFileDialog& dialog = SaveDialog();
    if (form_.ExecModal(dialog) != QDialog::Accepted) return false;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return false;
    // The document's own file is simply saved again.
    if (QFileInfo::exists(path) && QFileInfo(path) != QFileInfo(form_.Session().File())) {
        LongMessageBox ask(QMessageBox::Question, QApplication::applicationDisplayName(),
                           QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(MessagePath(path)),
                           QMessageBox::Yes | QMessageBox::No, &form_);
        ask.setDefaultButton(QMessageBox::No);
        if (form_.ExecModal(ask) != QMessageBox::Yes) return false;
    }
    return WriteTo(path);
}

bool DesignCommands::WriteTo(const QString& path) {
    const QString reason = form_.Session().SaveTo(path);
    if (!reason.isEmpty()) {
        form_.SayFailure(QStringLiteral("Не удаётся сохранить узор «%1»: %2").arg(MessagePath(path), reason));
        return false;
    }
    return true;
}

// Qt's own question, its buttons in the desktop's language: Save (the default), Don't
// Save (the program's own words), Cancel (also Escape).
bool DesignCommands::MayDropChanges() {
    if (!form_.Session().CurrentDocument().ChangedSinceSaved()) return true;
    const QString file = form_.Session().File();
    const QString text =
        file.isEmpty() ? QStringLiteral("Узор изменён. Сохранить изменения?")
                       : QStringLiteral("Узор «%1» изменён. Сохранить изменения?").arg(QFileInfo(file).fileName());
    QMessageBox ask(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &form_);
    ask.setDefaultButton(QMessageBox::Save);
    ask.setEscapeButton(QMessageBox::Cancel);
    // Qt's Russian says "Отклонить"; a desktop program says what it does.
    ask.button(QMessageBox::Discard)->setText(QCoreApplication::translate("DesignCommands", "Don't Save"));
    switch (form_.ExecModal(ask)) {
    case QMessageBox::Save:
        return SaveClick();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}
