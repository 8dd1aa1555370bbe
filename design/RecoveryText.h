#pragma once

#include "Design.h"
#include "DesignProblem.h"

#include <optional>
#include <string>
#include <string_view>

// Work a window keeps while it is not saved, so that a crash loses none of it: the design
// as it stands, the file the document belongs to (empty for none), and the design as that
// file was last saved or opened, so that the work comes back as the same changes.
struct RecoveredWork {
    Design design;
    std::string documentPath;  // the file system's bytes
    Design saved;
};

// A recovery file is a design file of the current design (any design reader opens it)
// with two more top-level fields: "document", the document's file with every byte
// outside printable ASCII written %XX (so that any name the file system takes fits), and
// "saved", the saved design's own design file text as a string.
std::string RecoveryText(const RecoveredWork& work);

// Why a recovery file cannot be offered, as a value (RecoveryProblemText words it).
struct RecoveryProblem {
    enum class Kind {
        None,             // the work was read
        Design,           // the current design does not read: `design` says why
        NoDocument,       // no "document" string
        NoSaved,          // no "saved" string
        DocumentNotName,  // "document" names no file a design could have been saved as
        SavedDesign,      // "saved" does not read as a design: `design` says why
        // the recovery file itself
        FileIsLink,
        FileNotRegular,  // a folder, a device or a FIFO
        FileOfOtherUser,
        FileCannotOpen,     // `error` says why, when the system said
        FileCannotRead,     // `error` says why, when the system said
        DocumentGone,       // `document` is gone and has no design's name
        DocumentNotDesign,  // `document` is there but no design: `design` says why
    };
    Kind kind = Kind::None;
    DesignProblem design;
    std::string document;  // the file system's bytes
    int error = 0;         // the system's errno; 0 for none given
};

// The work a recovery file holds, or why it cannot be read.
struct RecoveryReading {
    std::optional<RecoveredWork> work;
    RecoveryProblem problem;
};
RecoveryReading ReadRecoveryText(std::string_view text);
