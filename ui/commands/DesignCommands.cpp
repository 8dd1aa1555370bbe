#include "DesignCommands.h"

#include "CommandTable.h"
#include "Examples.h"
#include "ui/platform/DialogCompletion.h"
#include "ui/platform/LongMessageBox.h"
#include "ui/platform/MessagePath.h"
#include "ui/platform/SystemPath.h"
#include "ui/session/DesignSession.h"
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

DesignCommands::DesignCommands(DesignSession& session, DocumentWindow& window, QWidget& parent, CommandTable& commands,
                               const std::function<int(QDialog&)>& modal, DesignDialogs dialogs)
    : QObject(&parent), session_(session), window_(window), parent_(parent), modal_(modal), dialogs_(dialogs) {
    commands.Bind("new", this, &DesignCommands::NewClick);
    commands.Bind("open", this, &DesignCommands::OpenClick);
    commands.Bind("save", this, &DesignCommands::SaveClick);
    commands.Bind("save-as", this, &DesignCommands::SaveAsClick);
    recent_ = commands.Submenu("recent");
    recent_->setToolTipsVisible(true);  // the whole path of an item cut short
    connect(recent_, &QMenu::aboutToShow, this, &DesignCommands::FillRecentMenu);
    QMenu* examples = commands.Submenu("examples");
    for (const Example& example : Examples()) {
        examples->addAction(example.name, this, [this, example] { OpenExample(example); });
    }
    parent.setAcceptDrops(true);
    // Logging out of the desktop asks as closing the window does, where the session lets it.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (manager.allowsInteraction()) {
            if (!MayDropChanges()) manager.cancel();
            manager.release();
        }
    });
}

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
                           QMessageBox::Ok, &parent_);
        modal_(box);
        return;
    }
    if (MayDropChanges()) Open(path);
}

// Each open starts from the document's folder (or the last one chosen) with no name left
// over from a cancelled attempt.
QFileDialog& DesignCommands::OpenDialog() {
    QFileDialog*& dialog = dialogs_.open;
    if (dialog == nullptr) {
        dialog = new QFileDialog(&parent_, QStringLiteral("Открыть узор"));
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilters({DesignFilter(), QStringLiteral("Все файлы (*)")});
        CloseCompletionWithDialog(*dialog);
    }
    const QString file = session_.File();
    if (!file.isEmpty()) dialog->setDirectory(QFileInfo(file).absolutePath());
    dialog->selectFile(QString());
    return *dialog;
}

QFileDialog& DesignCommands::SaveDialog() {
    QFileDialog*& dialog = dialogs_.save;
    if (dialog == nullptr) {
        dialog = new QFileDialog(&parent_, QStringLiteral("Сохранить узор"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // The window asks before replacing, through its own box, which tests can answer.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setDefaultSuffix(QStringLiteral("tarvelina"));
        dialog->setNameFilters({DesignFilter()});
        CloseCompletionWithDialog(*dialog);
    }
    const QString file = session_.File();
    if (!file.isEmpty()) dialog->setDirectory(QFileInfo(file).absolutePath());
    dialog->selectFile(file.isEmpty() ? QString() : QFileInfo(file).fileName());
    return *dialog;
}

void DesignCommands::NewClick() {
    if (MayDropChanges()) session_.Start(StartDesign(), QString());
}

void DesignCommands::OpenClick() {
    if (!MayDropChanges()) return;
    QFileDialog& dialog = OpenDialog();
    if (modal_(dialog) != QDialog::Accepted) return;
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty()) Open(path);
}

bool DesignCommands::Open(const QString& path) {
    const QString problem = session_.Open(path);
    if (!problem.isEmpty()) {
        window_.SayFailure(QStringLiteral("Не удаётся открыть узор «%1»: %2.").arg(MessagePath(path), problem));
        return false;
    }
    window_.DesignReplaced();
    return true;
}

// As a new document of no file: saving asks for a name, and the recent designs do not
// list it.
void DesignCommands::OpenExample(const Example& example) {
    const std::optional<Design> design = ExampleDesign(example);
    if (design && MayDropChanges()) session_.Start(*design, QString());
}

bool DesignCommands::SaveClick() {
    const QString file = session_.File();
    return file.isEmpty() ? SaveAsClick() : WriteTo(file);
}

bool DesignCommands::SaveAsClick() {
    QFileDialog& dialog = SaveDialog();
    if (modal_(dialog) != QDialog::Accepted) return false;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return false;
    // The document's own file is simply saved again.
    if (QFileInfo::exists(path) && QFileInfo(path) != QFileInfo(session_.File())) {
        LongMessageBox ask(QMessageBox::Question, QApplication::applicationDisplayName(),
                           QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(MessagePath(path)),
                           QMessageBox::Yes | QMessageBox::No, &parent_);
        ask.setDefaultButton(QMessageBox::No);
        if (modal_(ask) != QMessageBox::Yes) return false;
    }
    return WriteTo(path);
}

bool DesignCommands::WriteTo(const QString& path) {
    const QString reason = session_.SaveTo(path);
    if (!reason.isEmpty()) {
        window_.SayFailure(QStringLiteral("Не удаётся сохранить узор «%1»: %2").arg(MessagePath(path), reason));
        return false;
    }
    window_.SavedTo(path);
    return true;
}

// Qt's own question, its buttons in the desktop's language: Save (the default), Don't
// Save (the program's own words), Cancel (also Escape).
bool DesignCommands::MayDropChanges() {
    if (!session_.CurrentDocument().ChangedSinceSaved()) return true;
    const QString file = session_.File();
    const QString text =
        file.isEmpty() ? QStringLiteral("Узор изменён. Сохранить изменения?")
                       : QStringLiteral("Узор «%1» изменён. Сохранить изменения?").arg(QFileInfo(file).fileName());
    QMessageBox ask(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &parent_);
    ask.setDefaultButton(QMessageBox::Save);
    ask.setEscapeButton(QMessageBox::Cancel);
    // Qt's Russian says "Отклонить"; a desktop program says what it does.
    ask.button(QMessageBox::Discard)->setText(QCoreApplication::translate("DesignCommands", "Don't Save"));
    switch (modal_(ask)) {
    case QMessageBox::Save:
        return SaveClick();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}
