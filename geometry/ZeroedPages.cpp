#include "ZeroedPages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t MappedSize(std::size_t size) { return (size + kLargePage - 1) / kLargePage * kLargePage; }

}  // namespace

void* MapZeroedPages(std::size_t size, bool largePages) {
    const std::size_t length = MappedSize(size);
    // Over-map by one large page so that the store can start on a 2 MB boundary, where
    // the kernel can back it with huge pages, then hand the slack back.
    const std::size_t spare = largePages ? kLargePage : 0;
    void* mapped = mmap(nullptr, length + spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<std::byte*>(mapped);
    if (largePages) {
        const auto address = reinterpret_cast<std::uintptr_t>(mapped);
        const std::size_t head = (kLargePage - address % kLargePage) % kLargePage;
        if (head != 0) munmap(start, head);
        if (spare - head != 0) munmap(start + head + length, spare - head);
        start += head;
    }
    madvise(start, length, largePages ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    return start;
}

void UnmapZeroedPages(void* storage, std::size_t size) noexcept {
    if (storage != nullptr) munmap(storage, MappedSize(size));
}
