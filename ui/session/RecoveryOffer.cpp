/*
 * Walks through the work left by windows that ended without closing, and settles each piece before
 * going on to the next. OfferLeftWork reads a file, then either reports it as broken, removes it
 * on the user's word, or restores it into the session and passes it to the session's
 * RecoveryKeeper. The search starts from the slot that keeper holds, so the keeper has to have its
 * number before this runs.
 */
#include "RecoveryOffer.h"

#include "DesignSession.h"
#include "RecoveryKeeper.h"
#include "recovery/LeftWork.h"
#include "ui/platform/LongMessageBox.h"
#include "ui/platform/MessagePath.h"
#include "ui/platform/SystemPath.h"
#include "wording/RecoveryProblemText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <utility>

namespace {

// Where the boxes stand and how they are shown.
struct Boxes {
    // Both refer to OfferLeftWork's own arguments, so a Boxes must not outlive that call.
    QWidget& parent;
    const std::function<int(QDialog&)>& modal;
};

// The file is set aside before the box is built, so that the text can name its new place. An empty
// name from SetAside leaves that sentence out of both the box and the log line.
void ReportBroken(const Boxes& boxes, const std::string& path, const std::string& problem) {
    const std::string aside = SetAside(path);
    std::fprintf(stderr, "tarvelina: the recovery file %s cannot be read (%s)%s%s\n", path.c_str(), problem.c_str(),
                 aside.empty() ? "" : "; set aside as ", aside.c_str());
    QString text = QStringLiteral("Не удаётся восстановить несохранённый узор из «%1»: %2.")
                       .arg(MessagePath(SystemPathText(path)), QString::fromStdString(problem));
    if (!aside.empty()) text += QStringLiteral(" Файл отложен как «%1».").arg(MessagePath(SystemPathText(aside)));
    LongMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                       &boxes.parent);
    boxes.modal(box);
}

// Only "Discard" gives the work up: a box closed any other way restores it.
bool AskToRestore(const Boxes& boxes, const RecoveredWork& work) {
    const QString where =
        work.documentPath.empty()
            ? QStringLiteral("в новом узоре")
            : QStringLiteral("в узоре «%1»").arg(QFileInfo(SystemPathText(work.documentPath)).fileName());
    LongMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                       QStringLiteral("Тарвелина была закрыта, не сохранив изменения %1. Восстановить их?").arg(where),
                       QMessageBox::Yes | QMessageBox::No, &boxes.parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Восстановить"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Отбросить"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Yes);
    // Compared with No rather than Yes, so that a result from `modal` that is neither button still
    // keeps the work.
    return boxes.modal(box) != QMessageBox::No;
}

// The saved design first, then the work as one change from it: the document is changed
// since saved, and undo goes back to what was saved.
void Restore(DesignSession& session, RestoringWindow& window, const RecoveredWork& work) {
    // Show has to come before Change: the other way round, the controls would end on the saved
    // design instead of the recovered one. With a saved width of 300 and a recovered one of 400,
    // the window ends at 400 and one undo gives 300.
    window.Show(work.saved);
    if (!work.documentPath.empty()) session.Saved(SystemPathText(work.documentPath));
    session.Change(work.design);
    window.DesignReplaced();
}

}  // namespace

void OfferLeftWork(DesignSession& session, RestoringWindow& window, QWidget& parent,
                   const std::function<int(QDialog&)>& modal) {
    const Boxes boxes{parent, modal};
    RecoveryKeeper& keeper = session.Recovery();
    const WindowSlot* own = keeper.Slot();
    if (own == nullptr) return;
    for (LeftWork& left : FindLeftWork(*own)) {
        const RecoveryReading reading = ReadWork(left.path);
        if (!reading.work) {
            ReportBroken(boxes, left.path, RecoveryProblemText(reading.problem));
        } else if (AskToRestore(boxes, *reading.work)) {
            Restore(session, window, *reading.work);
            keeper.Restored(std::move(left));  // kept as this window's before the old file goes
            // `left` has been moved from, and a second restore would replace the work just brought
            // back, so the loop ends here.
            return;
        } else {
            RemoveWork(left.path);
        }
    }
}
