#pragma once

#include <sys/stat.h>

// Gives the file open as `copy` what `cp --preserve=all` keeps of `original` (open with
// O_PATH, its status `originalStatus`): owner, group, permission bits with the setuid,
// setgid and sticky bits, the access ACL and the extended attributes that
// /etc/xattr.conf does not exclude. Returns 0 once the copy has them all; otherwise the
// errno of what could not be kept (EPERM where the owner or group cannot be given, or
// the kernel refused a bit), and the copy may have some of them.
int KeepAttributes(int original, const struct stat& originalStatus, int copy);
