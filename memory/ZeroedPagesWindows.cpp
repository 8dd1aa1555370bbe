#include "ZeroedPages.h"

#include <windows.h>

#include <new>

// Windows commits zero-filled pages that become resident only once written, as on Linux.
// Large pages there need the lock-pages privilege, which a desktop program lacks, so the
// block is one plain allocation in either case and needs no layout for them.
void* MapZeroedPages(std::size_t size, bool /*largePages*/, std::size_t /*headBytes*/) {
    void* block = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void UnmapZeroedPages(void* block, std::size_t /*size*/) noexcept {
    if (block != nullptr) VirtualFree(block, 0, MEM_RELEASE);
}

void PlanLargePages(void* /*block*/, std::size_t /*offset*/, std::size_t /*length*/) noexcept {}

void* MapLargePages(std::size_t size) { return MapZeroedPages(size, true, 0); }

void UnmapLargePages(void* block, std::size_t size) noexcept { UnmapZeroedPages(block, size); }
