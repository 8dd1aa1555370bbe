/*
 * Writes the document's unsaved state to the recovery file of the window's slot, and removes that
 * file once nothing is unsaved. Changed() starts a single-shot timer whose timeout runs KeepNow(),
 * which asks the document whether it differs from what was saved and then writes or discards.
 * Without a slot nothing is written.
 */
#include "RecoveryKeeper.h"

#include "DesignFile.h"
#include "Document.h"
#include "LeftWork.h"
#include "RecoveryFolder.h"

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
    if (const std::string folder = RecoveryFolder(); !folder.empty()) slot_ = WindowSlot::Take(folder);
    if (!slot_) std::fputs("tarvelina: no recovery folder; unsaved work is not kept\n", stderr);
    timer_.setSingleShot(true);
    timer_.setInterval(kKeepAfterMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::KeepNow);
}

RecoveryKeeper::~RecoveryKeeper() { Discard(); }

void RecoveryKeeper::Changed() {
    // A running timer is left alone, since restarting it would put the write off for as long as
    // edits kept coming: changes at 0, 400 and 900 ms give one write at about 1000 ms.
    if (slot_ && !timer_.isActive()) timer_.start();
}

void RecoveryKeeper::KeepNow() {
    timer_.stop();
    if (!slot_) return;
    if (!document_.ChangedSinceSaved()) {
        Discard();
        return;
    }
    const RecoveredWork work{Keepable(document_.Current()), document_.Path(), Keepable(document_.SavedDesign())};
    const std::string reason = KeepWork(slot_->RecoveryPath(), work);
    // Stays true when a later write fails, so that Discard() still removes the file written
    // earlier.
    kept_ = kept_ || reason.empty();
    if (!reason.empty() && !failed_) {
        std::fprintf(stderr, "tarvelina: unsaved work cannot be kept in %s: %s\n", slot_->RecoveryPath().c_str(),
                     reason.c_str());
    }
    // A success clears this, so a run of failures is reported once and a new run is reported
    // again.
    failed_ = !reason.empty();
}

void RecoveryKeeper::Discard() {
    timer_.stop();
    if (slot_ && kept_) RemoveWork(slot_->RecoveryPath());
    kept_ = false;
}
