#pragma once

#include "WindowSlot.h"

#include <QObject>
#include <QTimer>

#include <optional>

class Document;

// Keeps the window's unsaved work in its recovery file (LeftWork.h), a second after a
// change at the latest, so that a crash or a kill loses none of it; and holds the
// window's number among the running windows, which places it and marks it as running.
// Without a recovery folder the window works as ever, keeping nothing.
class RecoveryKeeper : public QObject {
public:
    RecoveryKeeper(const Document& document, QObject* parent);
    ~RecoveryKeeper() override;  // the window closes normally: its recovery file goes

    // 0 for the first window running, 1 for the next, and so on.
    int WindowNumber() const { return slot_ ? slot_->Number() : 0; }
    // The number held, or nullptr without a recovery folder.
    const WindowSlot* Slot() const { return slot_ ? &*slot_ : nullptr; }

    // A change has been recorded: the work is kept shortly if it is not saved, and
    // discarded if it is back to what was saved.
    void Changed();
    // Keeps the work now, or discards it if there is none unsaved.
    void KeepNow();
    // The work needs keeping no more: it has been saved, or the user has given it up, or
    // the window is closing. Its recovery file goes.
    void Discard();

private:
    const Document& document_;
    std::optional<WindowSlot> slot_;
    QTimer timer_;
    bool kept_ = false;  // the recovery file holds this window's work
    bool failed_ = false;
};
