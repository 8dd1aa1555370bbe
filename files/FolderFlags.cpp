#include "FolderFlags.h"

#include "FileDescriptor.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

bool FolderRefusesRenames(int folder) {
    // The flags are asked through a descriptor that reads: `folder` may only be a path.
    const FileDescriptor readable(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int flags = 0;  // the kernel takes an int, whatever the request's type says
    if (!readable.IsOpen() || ioctl(readable.Get(), FS_IOC_GETFLAGS, &flags) != 0) return false;
    return (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}
