#pragma once

#include "recovery/LeftWork.h"
#include "recovery/WindowSlot.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class Document;

// Keeps the window's unsaved work in its recovery file (LeftWork.h), a second after a
// change at the latest, so that a crash or a kill loses none of it; and holds the
// window's number among the running windows, which places it and marks it as running.
// Without a recovery folder, or while the work cannot be written, the window works as
// ever and says why nothing is kept (Problem).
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
    // `left`'s work has been restored into the window: it is kept now, and `left`'s file
    // goes only once this window's is whole, or the work needs keeping no more. Until
    // then `left`'s number stays held, so that no other window offers it.
    void Restored(LeftWork left);

    // Why unsaved work is not being kept, a line for the user naming the path; empty
    // while it is kept. `shown` is told it now and whenever it changes.
    const QString& Problem() const { return problem_; }
    void OnProblem(std::function<void(const QString&)> shown);

private:
    void SetProblem(const std::string& path, const std::string& reason);
    // The window's number is still its own, or it has moved to a free one.
    bool HoldNumber();

    const Document& document_;
    std::optional<WindowSlot> slot_;
    std::optional<LeftWork> restored_;
    QTimer timer_;
    bool kept_ = false;  // the recovery file holds this window's work
    bool failed_ = false;
    QString problem_;
    std::function<void(const QString&)> shown_;
};
