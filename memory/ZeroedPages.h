#pragma once

#include <cstddef>

// The size of a large page where the system has them (Linux's transparent huge pages).
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// Anonymous memory from the system: zero-filled, and resident only once written, so a
// large store that is mostly unused costs neither start-up time nor memory.
//
// With largePages the block is laid out for 2 MB pages (transparent huge pages), which
// make its first fill dozens of times cheaper in page faults: its first headBytes sit at
// the end of a small page, so that writing them (a count, say) costs 4 kB, and
// everything after them starts on a 2 MB boundary (0 < headBytes < 4096). Its pages stay
// small until PlanLargePages asks for large ones where a fill is coming. Without
// largePages the kernel is asked for small pages even where huge pages are the default.
// Throws std::bad_alloc on failure.
void* MapZeroedPages(std::size_t size, bool largePages, std::size_t headBytes);
// Bytes [offset, offset + length) of a block of MapZeroedPages are about to be written
// from the first: on a large-page block, each 2 MB page that the range fills at least
// half of is asked for as one large page, and the rest are left small and made at once
// (they would be written anyway; one call costs less than a fault each). A fresh page
// costs its every byte, zeroed by the system (and, in a virtual machine, often first
// found by the host), so a large page pays only where most of it is used: a store that
// a step fills to 160 kB costs those, not 2 MB. Changes nothing on a small-page block.
void PlanLargePages(void* block, std::size_t offset, std::size_t length) noexcept;
// Returns a block of MapZeroedPages of that size.
void UnmapZeroedPages(void* block, std::size_t size) noexcept;

// A block on 2 MB pages from its first byte, for a buffer that is written whole as soon
// as it is made (a picture): one page fault for each 2 MB instead of one for each 4 kB,
// for up to 2 MB more memory than asked. Throws std::bad_alloc on failure.
void* MapLargePages(std::size_t size);
// Returns a block of MapLargePages of that size.
void UnmapLargePages(void* block, std::size_t size) noexcept;
