#include "ZeroedPages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kSmallPage = 4096;
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t size) { return (size + kLargePage - 1) / kLargePage * kLargePage; }

// A large-page block: one small-page run of kLargePage whose end holds the head, then the
// body on large pages.
std::size_t MappedLength(std::size_t size, bool largePages) {
    return largePages ? kLargePage + RoundUp(size) : RoundUp(size);
}

}  // namespace

void* MapZeroedPages(std::size_t size, bool largePages, std::size_t headBytes) {
    const std::size_t length = MappedLength(size, largePages);
    // Over-map by one large page so that the block can start on a 2 MB boundary, then
    // hand the slack back.
    const std::size_t spare = largePages ? kLargePage : 0;
    void* mapped = mmap(nullptr, length + spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<std::byte*>(mapped);
    if (!largePages) {
        madvise(start, length, MADV_NOHUGEPAGE);
        return start;
    }
    const std::size_t slack = (kLargePage - reinterpret_cast<std::uintptr_t>(mapped) % kLargePage) % kLargePage;
    if (slack != 0) munmap(start, slack);
    if (spare - slack != 0) munmap(start + slack + length, spare - slack);
    start += slack;
    madvise(start, kLargePage, MADV_NOHUGEPAGE);
    madvise(start + kLargePage, length - kLargePage, MADV_HUGEPAGE);
    return start + kLargePage - headBytes;
}

void UnmapZeroedPages(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    auto address = reinterpret_cast<std::uintptr_t>(block);
    // Small-page blocks start on a page; large-page ones just below a 2 MB boundary.
    const bool largePages = address % kSmallPage != 0;
    if (largePages) address -= address % kLargePage;
    munmap(reinterpret_cast<void*>(address), MappedLength(size, largePages));
}
