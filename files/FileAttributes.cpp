#include "FileAttributes.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The name by which path-only calls (ACLs, extended attributes) reach a descriptor.
std::string ProcName(int fd) {
    char name[32];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    return name;
}

bool Unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }

// The access ACL: where the original has named entries they are set on the copy; where it
// has none, the copy's own (inherited from a default ACL of the folder) is made plain.
int KeepAcl(const std::string& original, int copy) {
    acl_t acl = acl_get_file(original.c_str(), ACL_TYPE_ACCESS);
    if (acl == nullptr) return Unsupported(errno) ? 0 : errno;
    const bool plain = acl_equiv_mode(acl, nullptr) == 0;
    int error = acl_set_fd(copy, acl) == 0 ? 0 : errno;
    acl_free(acl);
    if (plain && Unsupported(error)) error = 0;
    return error;
}

// Reads a list or a value whose size may change between asking and reading.
template <typename Read>
int ReadSized(std::vector<char>& buffer, Read read) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return errno;
        buffer.resize(static_cast<std::size_t>(size));
        const ssize_t got = read(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) return errno;
    }
}

int KeepExtendedAttributes(const std::string& original, int copy) {
    std::vector<char> names;
    if (const int error =
            ReadSized(names, [&](char* data, std::size_t size) { return listxattr(original.c_str(), data, size); })) {
        return Unsupported(error) ? 0 : error;
    }
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        const std::string one(name);
        at += one.size() + 1;
        // ACLs go with the permissions; the rest as /etc/xattr.conf says.
        if (attr_copy_action(name, nullptr) != 0) continue;
        const int error = ReadSized(
            value, [&](char* data, std::size_t size) { return getxattr(original.c_str(), one.c_str(), data, size); });
        if (error == ENODATA) continue;  // removed meanwhile
        if (error != 0) return error;
        if (fsetxattr(copy, one.c_str(), value.data(), value.size(), 0) != 0) return errno;
    }
    return 0;
}

}  // namespace

int KeepAttributes(int original, const struct stat& originalStatus, int copy) {
    struct stat status {};
    if (fstat(copy, &status) != 0) return errno;
    if ((status.st_uid != originalStatus.st_uid || status.st_gid != originalStatus.st_gid) &&
        fchown(copy, originalStatus.st_uid, originalStatus.st_gid) != 0) {
        return errno;
    }
    const std::string name = ProcName(original);
    if (const int error = KeepAcl(name, copy)) return error;
    if (const int error = KeepExtendedAttributes(name, copy)) return error;
    // Last, as a new owner or ACL may have cleared setuid and setgid.
    if (fchmod(copy, originalStatus.st_mode & 07777) != 0) return errno;
    // The kernel drops a setgid bit it will not give without saying so.
    if (fstat(copy, &status) != 0) return errno;
    const bool same = status.st_uid == originalStatus.st_uid && status.st_gid == originalStatus.st_gid &&
                      (status.st_mode & 07777) == (originalStatus.st_mode & 07777);
    return same ? 0 : EPERM;
}
