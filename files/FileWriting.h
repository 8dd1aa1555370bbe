#pragma once

#include <cstdint>
#include <span>

// Small pieces the file saver is built of, each returning 0 or an errno.

// Writes all the bytes at the descriptor's position (offset < 0) or at `offset`.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, long long offset = -1);

// The errors that say the system lacks room or resources (space, quota, descriptors, a
// name too long): they are reported as they are, never worked round by writing elsewhere.
bool IsShortage(int error);
