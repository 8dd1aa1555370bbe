#pragma once

#include <cstddef>

// Anonymous memory from the system: zero-filled, and resident only once written, so a
// large store that is mostly unused costs neither start-up time nor memory.
// largePages asks for 2 MB pages (transparent huge pages), which make the first fill of
// a large store about forty times cheaper in page faults; without it the kernel is asked
// for small pages even where huge pages are the default. Throws std::bad_alloc on failure.
void* MapZeroedPages(std::size_t size, bool largePages);
void UnmapZeroedPages(void* storage, std::size_t size) noexcept;
