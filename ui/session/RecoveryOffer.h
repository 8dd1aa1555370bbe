#pragma once

#include <functional>

class DesignSession;
class QDialog;
class QWidget;
struct Design;

// What restoring work takes from the window beside the session: the controls set to a
// design without a step for undo, and the drawing told that it no longer shows the
// design on display.
class RestoringWindow {
public:
    virtual void Show(const Design& design) = 0;
    virtual void DesignReplaced() = 0;

protected:
    ~RestoringWindow() = default;
};

// At start, offers back the work windows left unsaved when they ended without closing
// (a crash, a kill, a power cut), one box each over `parent`, run through `modal`:
// restored work comes back as a changed document of the file it belonged to; discarded
// work is gone. Once one is restored the rest wait for the next window. A recovery file
// that cannot be read is set aside and named in a box.
void OfferLeftWork(DesignSession& session, RestoringWindow& window, QWidget& parent,
                   const std::function<int(QDialog&)>& modal);
