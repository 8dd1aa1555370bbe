// Fuzzes the recovery file's reader: any bytes are read without a crash, and give either
// the work or a reason. Work it accepts is written and read back to the same bits, the
// same document's name and the same text.
#include "design/RecoveryText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RecoveryReading reading = ReadRecoveryText(text);
    Check(reading.work.has_value() == (reading.problem.kind == RecoveryProblem::Kind::None));
    if (reading.work) {
        Check(reading.work->documentPath.find('\0') == std::string::npos);
        const std::string written = RecoveryText(*reading.work);
        const RecoveryReading again = ReadRecoveryText(written);
        Check(again.work.has_value());
        Check(SameBits(again.work->design, reading.work->design) && SameBits(again.work->saved, reading.work->saved));
        Check(again.work->documentPath == reading.work->documentPath);
        Check(RecoveryText(*again.work) == written);
    }
    return 0;
}
