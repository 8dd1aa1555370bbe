#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

namespace raster {

// The memory of a bitmap's pixels: the heap's, or for a large picture that asks for it
// whole pages on 2 MB pages where the system has them (AllocatePixels).
void* AllocatePixels(std::size_t bytes, bool largePages);
void FreePixels(void* pixels, std::size_t bytes, bool largePages) noexcept;

// An allocator that keeps to the pages its bitmap was made with, through copies and moves.
template <class T>
class PixelAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    PixelAllocator() = default;
    explicit PixelAllocator(bool largePages) : largePages_(largePages) {}
    template <class U>
    explicit PixelAllocator(const PixelAllocator<U>& other) : largePages_(other.LargePages()) {}

    T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T), largePages_)); }
    void deallocate(T* pixels, std::size_t n) noexcept { FreePixels(pixels, n * sizeof(T), largePages_); }
    // New pixels are left unset, for the bitmap to fill at memset's speed: a vector would
    // otherwise zero them one by one. Pixels made from a value are made as by any allocator.
    template <class U>
    void construct(U* pixel) noexcept {
        ::new (static_cast<void*>(pixel)) U;
    }
    bool LargePages() const { return largePages_; }

    friend bool operator==(const PixelAllocator& a, const PixelAllocator& b) { return a.largePages_ == b.largePages_; }

private:
    bool largePages_ = false;
};

}  // namespace raster
