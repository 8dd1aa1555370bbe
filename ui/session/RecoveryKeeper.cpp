#include "RecoveryKeeper.h"

#include "design/DesignFile.h"
#include "design/Document.h"
#include "recovery/RecoveryFolder.h"
#include "ui/platform/MessagePath.h"
#include "ui/platform/SystemPath.h"
#include "wording/RecoveryProblemText.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

// Well inside the three seconds a change may wait, and seldom enough to cost nothing.
constexpr int kKeepAfterMs = 1000;

// A drawing area squeezed to nothing keeps a size the design file takes, as saving does.
Design Keepable(Design design) {
    design.width = std::clamp(design.width, MinDrawingSide, MaxDrawingSide);
    design.height = std::clamp(design.height, MinDrawingSide, MaxDrawingSide);
    return design;
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(const Document& document, QObject* parent) : QObject(parent), document_(document) {
    const RecoveryFolderLookup folder = LookUpRecoveryFolder();
    KeepingProblem problem = folder.problem;
    if (!folder.folder.empty()) slot_ = WindowSlot::Take(folder.folder, &problem);
    if (!slot_) {
        const std::string why = KeepingProblemText(problem);
        std::fprintf(stderr, "tarvelina: unsaved work is not kept (%s%s%s)\n", folder.place.c_str(),
                     folder.place.empty() ? "" : ": ", why.c_str());
        SetProblem(folder.place, why);
    }
    timer_.setSingleShot(true);
    timer_.setInterval(kKeepAfterMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::KeepNow);
}

RecoveryKeeper::~RecoveryKeeper() {
    shown_ = nullptr;  // the window is being taken down
    Discard();
}

void RecoveryKeeper::Changed() {
    if (slot_ && !timer_.isActive()) timer_.start();
}

bool RecoveryKeeper::HoldNumber() {
    if (slot_->Hold()) return true;
    // Another window took the number while its lock's file was gone: the file under it
    // is that window's now, and this one keeps under a free number.
    KeepingProblem problem;
    std::optional<WindowSlot> moved = WindowSlot::Take(slot_->Folder(), &problem);
    kept_ = false;
    if (!moved) {
        SetProblem(slot_->Folder(), KeepingProblemText(problem));
        return false;
    }
    std::fprintf(stderr, "tarvelina: window %d's number was taken by another window; now window %d\n", slot_->Number(),
                 moved->Number());
    slot_ = std::move(moved);
    return true;
}

void RecoveryKeeper::KeepNow() {
    timer_.stop();
    if (!slot_) return;
    if (!document_.ChangedSinceSaved()) {
        Discard();
        return;
    }
    // A keep that fails is tried again a second later, as after a change: the work is
    // kept, and the note goes, as soon as the disk has room or a number is free again.
    if (!HoldNumber()) {
        timer_.start();
        return;
    }
    const RecoveredWork work{Keepable(document_.Current()), document_.Path(), Keepable(document_.SavedDesign())};
    const std::string reason = KeepWork(slot_->RecoveryPath(), work);
    if (reason.empty()) {
        slot_->HoldWork();
        kept_ = true;
        if (restored_) RemoveWork(restored_->path);
        restored_.reset();
    } else if (!failed_) {
        std::fprintf(stderr, "tarvelina: unsaved work cannot be kept in %s: %s\n", slot_->RecoveryPath().c_str(),
                     reason.c_str());
    }
    failed_ = !reason.empty();
    SetProblem(slot_->RecoveryPath(), reason);
    if (failed_) timer_.start();
}

void RecoveryKeeper::Discard() {
    timer_.stop();
    if (slot_ && kept_) slot_->RemoveWork();
    kept_ = false;
    if (restored_) RemoveWork(restored_->path);
    restored_.reset();
    if (slot_) SetProblem({}, {});
}

void RecoveryKeeper::Restored(LeftWork left) {
    if (left.slot) restored_ = std::move(left);  // the window's own number's file is simply kept over
    KeepNow();
}

void RecoveryKeeper::OnProblem(std::function<void(const QString&)> shown) {
    shown_ = std::move(shown);
    if (shown_) shown_(problem_);
}

void RecoveryKeeper::SetProblem(const std::string& path, const std::string& reason) {
    QString problem;
    if (!reason.empty()) {
        problem = QStringLiteral("Несохранённое не сберегается на случай сбоя: ");
        if (!path.empty()) problem += QStringLiteral("«%1» — ").arg(MessagePath(SystemPathText(path)));
        problem += QString::fromStdString(reason);
    }
    if (problem == problem_) return;
    problem_ = problem;
    if (shown_) shown_(problem_);
}
