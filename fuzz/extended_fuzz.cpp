// Differential fuzzing of the software extended type against the x87: every operation
// of the input, and a few hundred more drawn from a generator that the input seeds, must
// give the same 80 bits (or integer, or truth value) on both. The number of operations
// checked is printed at exit.
#include "ByteReader.h"
#include "ExtendedDifferential.h"

#include <cstdio>
#include <cstdlib>

namespace {

unsigned long long operations = 0;

void Check(differential::Op op, const differential::Operands& in) {
    ++operations;
    const std::string mismatch = differential::Compare(op, in);
    if (mismatch.empty()) return;
    std::fprintf(stderr, "mismatch: %s\n", mismatch.c_str());
    std::abort();
}

void ReportCount() { std::fprintf(stderr, "extended operations checked: %llu\n", operations); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace differential;
    static const bool reporting = std::atexit(ReportCount) == 0;
    (void)reporting;
    ByteReader in(data, size);
    std::uint64_t seed = size;
    while (!in.Empty()) {
        const auto op = static_cast<Op>(in.Take<std::uint8_t>() % static_cast<int>(Op::Count));
        Operands operands{};
        operands.a = Canonical({in.Take<std::uint16_t>(), in.Take<std::uint64_t>()});
        operands.b = Canonical({in.Take<std::uint16_t>(), in.Take<std::uint64_t>()});
        operands.integer = in.Take<std::int64_t>();
        Check(op, operands);
        seed = seed * 0x100000001B3 ^ operands.a.significand ^ operands.b.signExponent ^ static_cast<std::uint64_t>(op);
    }
    Random random(seed);
    for (int i = 0; i < 512; ++i)
        Check(static_cast<Op>(random.Below(static_cast<int>(Op::Count))), RandomOperands(random));
    return 0;
}
