#pragma once

// Whether the open file `fd` belongs to one of the kernel's own file systems (procfs,
// sysfs, debugfs, cgroup and the like), whose files are the kernel's switches and reports:
// a write there changes the system, not a picture.
bool IsKernelFile(int fd);
