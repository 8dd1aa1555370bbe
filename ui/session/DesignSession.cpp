#include "DesignSession.h"

#include "RecentDesigns.h"
#include "RecoveryKeeper.h"
#include "design/DesignFile.h"
#include "ui/platform/BitmapFile.h"
#include "ui/platform/SystemPath.h"
#include "wording/DesignProblemText.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <vector>

DesignSession::DesignSession(DesignDisplay& display, QObject* parent)
    : QObject(parent), display_(display), recovery_(std::make_unique<RecoveryKeeper>(document_, nullptr)) {}

DesignSession::~DesignSession() = default;

// The document holds the file system's bytes; the name the user gave comes back from them
// as it was given (SystemPath.h).
QString DesignSession::File() const { return SystemPathText(document_.Path()); }

bool DesignSession::Record(const Design& now) {
    const bool step = document_.Record(now);
    recovery_->Changed();
    emit Changed();
    return step;
}

void DesignSession::Show(const Design& shown) {
    document_.Show(shown);
    emit Changed();
}

void DesignSession::Change(const Design& design) {
    Record(display_.Shown());  // a drag in progress is a step of its own
    const Design before = document_.Current();
    display_.Show(design);
    document_.Show(before);
    Record(display_.Shown());
}

void DesignSession::Undo() {
    if (const std::optional<Design> back = document_.Undo()) display_.Show(*back);
}

void DesignSession::Redo() {
    if (const std::optional<Design> forward = document_.Redo()) display_.Show(*forward);
}

void DesignSession::Start(const Design& design, const QString& path) {
    Record(display_.Shown());  // a drag in progress ends with the old document
    display_.Show(design);
    document_ = Document(display_.Shown());
    if (!path.isEmpty()) Saved(path);
    emit FileChanged();
}

QString DesignSession::Open(const QString& path) {
    const DesignReading reading = ReadDesignFile(SystemPath(path));
    if (!reading.design) return QString::fromStdString(DesignProblemText(reading.problem));
    Start(*reading.design, path);
    return {};
}

QString DesignSession::SaveTo(const QString& path) {
    Design design = display_.Shown();
    // A drawing area squeezed to nothing, or wider than a design file holds, is saved at
    // the nearest size the file takes, so that the design always opens again.
    design.width = std::clamp(design.width, MinDrawingSide, MaxDrawingSide);
    design.height = std::clamp(design.height, MinDrawingSide, MaxDrawingSide);
    const std::string text = DesignText(design);
    QString reason = SaveFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    if (reason.isEmpty()) Saved(path);
    return reason;
}

void DesignSession::Saved(const QString& path) {
    document_.Saved(SystemPath(path));
    RecentDesigns::Add(path);
    recovery_->Discard();
    emit FileChanged();
}

QString DesignSession::Title() const {
    const QString file = File();
    // The mark before the name: the desktop adds no second name to a title that ends
    // with the program's own.
    return file.isEmpty() ? QStringLiteral("[*]Тарвелина")
                          : QFileInfo(file).fileName() + QStringLiteral("[*] — Тарвелина");
}
