#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes the bytes into the file that `name` in `folder` leads to, opened by the kernel
// (which follows links and applies its protections). A regular file is overwritten where
// it stands, keeping its inode and with it owner, group, permissions, ACL, extended
// attributes and hard links: the space for the new size is reserved first, the old bytes
// that will be overwritten are kept, and if the write still fails they are put back and
// the file cut to its old size (a file the user may write but not read cannot be put
// back). The whole write holds an exclusive lock on the file (flock), so saves in place at
// the same time, through any of its links, come one after the other; a program holding
// such a lock makes the save wait for it. Killed midway, the file is left part new, part
// old. A FIFO or a device is opened without waiting (a FIFO without a reader gives ENXIO)
// and written as a stream; a reader gone midway gives EPIPE, never a SIGPIPE. `mayCreate` lets the kernel make a file
// that a link names but that does not exist yet. Returns 0 or the errno.
int WriteInPlace(int folder, const std::string& name, std::span<const std::uint8_t> bytes, bool mayCreate);
