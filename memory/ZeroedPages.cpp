#include "ZeroedPages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kSmallPage = 4096;
constexpr std::size_t kLargePage = kLargePageBytes;

// Small-page blocks start on a page; large-page ones just below a 2 MB boundary.
bool OnLargePages(const void* block) { return reinterpret_cast<std::uintptr_t>(block) % kSmallPage != 0; }

std::size_t RoundUp(std::size_t size) { return (size + kLargePage - 1) / kLargePage * kLargePage; }

// A large-page block: one small-page run of kLargePage whose end holds the head, then the
// body on large pages.
std::size_t MappedLength(std::size_t size, bool largePages) {
    return largePages ? kLargePage + RoundUp(size) : RoundUp(size);
}

// `length` bytes (a multiple of kLargePage) starting on a 2 MB boundary: over-mapped by
// one large page, the slack handed back.
std::byte* MapAligned(std::size_t length) {
    void* mapped = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<std::byte*>(mapped);
    const std::size_t slack = (kLargePage - reinterpret_cast<std::uintptr_t>(mapped) % kLargePage) % kLargePage;
    if (slack != 0) munmap(start, slack);
    if (kLargePage - slack != 0) munmap(start + slack + length, kLargePage - slack);
    return start + slack;
}

}  // namespace

void* MapZeroedPages(std::size_t size, bool largePages, std::size_t headBytes) {
    const std::size_t length = MappedLength(size, largePages);
    if (!largePages) {
        void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        madvise(mapped, length, MADV_NOHUGEPAGE);
        return mapped;
    }
    std::byte* start = MapAligned(length);
    madvise(start, length, MADV_NOHUGEPAGE);
    return start + kLargePage - headBytes;
}

void PlanLargePages(void* block, std::size_t offset, std::size_t length) noexcept {
    if (block == nullptr || !OnLargePages(block)) return;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block) + offset;
    const std::uintptr_t end = begin + length;
    // The 2 MB pages from the one holding begin up to the last that end covers by half.
    std::uintptr_t first = begin - begin % kLargePage;
    if (begin - first > kLargePage / 2) first += kLargePage;
    const std::uintptr_t last = (end + kLargePage / 2) / kLargePage * kLargePage;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    // The small pages of the range are made in one call rather than a fault each, which
    // is dear in a virtual machine. The large pages are left to their writers' threads. A
    // kernel without MADV_POPULATE_WRITE (before 5.14) leaves them all to the faults.
    const auto populate = [](std::uintptr_t from, std::uintptr_t to) {
        from -= from % kSmallPage;
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    };
    if (last > first) {
        populate(begin, std::min(end, first));
        populate(std::max(begin, last), end);
    } else {
        populate(begin, end);
    }
}

void UnmapZeroedPages(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    auto address = reinterpret_cast<std::uintptr_t>(block);
    const bool largePages = OnLargePages(block);
    if (largePages) address -= address % kLargePage;
    munmap(reinterpret_cast<void*>(address), MappedLength(size, largePages));
}

void* MapLargePages(std::size_t size) {
    const std::size_t length = RoundUp(size);
    std::byte* start = MapAligned(length);
    madvise(start, length, MADV_HUGEPAGE);
    return start;
}

void UnmapLargePages(void* block, std::size_t size) noexcept {
    if (block != nullptr) munmap(block, RoundUp(size));
}
