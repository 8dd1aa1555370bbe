#pragma once

#include "Design.h"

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

// The work a recovery file holds, or why it cannot be read (one line in Russian).
struct RecoveryReading {
    std::optional<RecoveredWork> work;
    std::string problem;
};
RecoveryReading ReadRecoveryText(std::string_view text);
