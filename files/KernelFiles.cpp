/*
 * Tells by the file system's magic number, not by path, whether an open descriptor is on one of
 * the kernel's own file systems.
 */
#include "KernelFiles.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Not in every kernel's headers.
constexpr std::uint32_t kConfigFsMagic = 0x62656570;
constexpr std::uint32_t kFuseControlMagic = 0x65735543;

// The magic numbers are 32 bits wide, whatever the width of f_type.
constexpr std::array<std::uint32_t, 16> kKernelFileSystems{
    PROC_SUPER_MAGIC, SYSFS_MAGIC,  DEBUGFS_MAGIC,  SECURITYFS_MAGIC, CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC,
    TRACEFS_MAGIC,    BPF_FS_MAGIC, PSTOREFS_MAGIC, EFIVARFS_MAGIC,   SELINUX_MAGIC,      SMACK_MAGIC,
    BINFMTFS_MAGIC,   NSFS_MAGIC,   kConfigFsMagic, kFuseControlMagic};

}  // namespace

bool IsKernelFile(int fd) {
    struct statfs system {};
    // A failed query counts as an ordinary file, so false does not prove the opposite.
    if (fstatfs(fd, &system) != 0) return false;
    // Where f_type is signed and 32 bits wide, BPF_FS_MAGIC (0xcafe4a11) arrives negative; the
    // cast lets it match.
    const auto type = static_cast<std::uint32_t>(system.f_type);
    return std::find(kKernelFileSystems.begin(), kKernelFileSystems.end(), type) != kKernelFileSystems.end();
}
