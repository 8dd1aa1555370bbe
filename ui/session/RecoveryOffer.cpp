#include "RecoveryOffer.h"

#include "RecoveryKeeper.h"
#include "recovery/LeftWork.h"
#include "ui/platform/LongMessageBox.h"
#include "ui/platform/MessagePath.h"
#include "ui/platform/SystemPath.h"
#include "ui/window/Unit1.h"
#include "wording/RecoveryProblemText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <utility>

namespace {

void ReportBroken(TForm1& form, const std::string& path, const std::string& problem) {
    const std::string aside = SetAside(path);
    std::fprintf(stderr, "tarvelina: the recovery file %s cannot be read (%s)%s%s\n", path.c_str(), problem.c_str(),
                 aside.empty() ? "" : "; set aside as ", aside.c_str());
    QString text = QStringLiteral("Не удаётся восстановить несохранённый узор из «%1»: %2.")
                       .arg(MessagePath(SystemPathText(path)), QString::fromStdString(problem));
    if (!aside.empty()) text += QStringLiteral(" Файл отложен как «%1».").arg(MessagePath(SystemPathText(aside)));
    LongMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::Ok, &form);
    form.ExecModal(box);
}

// Only "Discard" gives the work up: a box closed any other way restores it.
bool AskToRestore(TForm1& form, const RecoveredWork& work) {
    const QString where =
        work.documentPath.empty()
            ? QStringLiteral("в новом узоре")
            : QStringLiteral("в узоре «%1»").arg(QFileInfo(SystemPathText(work.documentPath)).fileName());
    LongMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                       QStringLiteral("Тарвелина была закрыта, не сохранив изменения %1. Восстановить их?").arg(where),
                       QMessageBox::Yes | QMessageBox::No, &form);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Восстановить"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Отбросить"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Yes);
    return form.ExecModal(box) != QMessageBox::No;
}

// The saved design first, then the work as one change from it: the document is changed
// since saved, and undo goes back to what was saved.
void Restore(TForm1& form, const RecoveredWork& work) {
    form.ApplyDesign(work.saved);
    if (!work.documentPath.empty()) form.Session().Saved(SystemPathText(work.documentPath));
    form.Session().Change(work.design);
    form.Drawing->Replaced();
}

}  // namespace

void OfferLeftWork(TForm1& form) {
    RecoveryKeeper& keeper = form.Session().Recovery();
    const WindowSlot* own = keeper.Slot();
    if (own == nullptr) return;
    for (LeftWork& left : FindLeftWork(*own)) {
        const RecoveryReading reading = ReadWork(left.path);
        if (!reading.work) {
            ReportBroken(form, left.path, RecoveryProblemText(reading.problem));
        } else if (AskToRestore(form, *reading.work)) {
            Restore(form, *reading.work);
            keeper.Restored(std::move(left));  // kept as this window's before the old file goes
            return;
        } else {
            RemoveWork(left.path);
        }
    }
}
