// Fuzzes the design file's reader: any bytes are read without a crash, and give either a
// design or a reason. A design it accepts is written and read back to the same bits and
// the same text. The same bytes are also read as a decimal number, which must come back
// from its exact expansion in every bit and, where the x87 is there, agree with the C
// library's correctly rounded strtold.
#include "design/DesignFile.h"
#include "numbers/ExactDecimal.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckDecimal(std::string_view text) {
    const std::optional<ExtendedBits> bits = ExtendedBitsFromDecimal(text);
    if (!bits) return;
    if ((bits->signExponent & 0x7FFF) != 0x7FFF) Check(ExtendedBitsFromDecimal(ExactDecimalText(*bits)) == bits);
#if !TARVELINA_SOFT_EXTENDED
    // strtold takes a leading "+" and "." but also hexadecimal and more; only the texts we accept are compared.
    const std::string terminated(text);
    Check(BitsOf(std::strtold(terminated.c_str(), nullptr)) == *bits);
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DesignReading reading = ReadDesignText(text);
    Check(reading.design.has_value() == (reading.problem.kind == DesignProblem::Kind::None));
    if (reading.design) {
        const std::string written = DesignText(*reading.design);
        const DesignReading again = ReadDesignText(written);
        Check(again.design && SameBits(*again.design, *reading.design));
        Check(DesignText(*again.design) == written);
    }
    if (size <= 20'000) CheckDecimal(text);
    return 0;
}
