#pragma once

#include "SaveContents.h"

#include <cstdint>
#include <span>
#include <string>

// Saves `bytes` as the file named `path` (the file system's bytes, any encoding), the way
// GLib's g_file_replace does, and returns 0 or the errno to report.
//
// - Links are followed by the kernel, which opens the name: its protections
//   (protected_symlinks, protected_regular) hold, and the file a link names is written in
//   place (see WriteInPlace) while the link stays.
// - A new file is written unnamed in its folder and linked in complete, with the
//   permissions the shell's `> path` gives (umask or the folder's default ACL).
// - An existing regular file with one link is replaced in one rename by a complete copy
//   that keeps its owner, group, permissions, ACL and extended attributes. Where the
//   copy cannot keep them, where the file has more links, where the folder takes no new
//   files or the rename is refused (a sticky folder, a file mounted over), the file is
//   written in place instead; in an append-only or immutable folder at once, as no name
//   made there could be removed. A lack of space, inodes, descriptors or name length is
//   reported, never worked round.
// - FIFOs and devices are written as streams; a FIFO without a reader gives ENXIO at once,
//   and one whose reader goes away midway EPIPE.
// - Files of the kernel's own file systems (/proc, /sys and the like) are refused with
//   EACCES before anything is written.
// - The old file is never opened until it is written: a check that a user may write it is
//   asked of the kernel by name, so a lease on it is not broken by a save that replaces it.
//
// Killed midway, a save leaves the old file whole and nothing beside it, except: on a file
// system without O_TMPFILE, a hidden ".tarvelina-XXXXXX" in the folder; in the instant
// between linking and renaming, the same; and a file written in place, part new.
// Paths are opened relative to their folder, so any path the kernel takes works.
// The contents are made as they are written, and made again where a save starts over.
int SaveFileContents(const std::string& path, const SaveContents& contents);
int SaveFileContents(const std::string& path, std::span<const std::uint8_t> bytes);
