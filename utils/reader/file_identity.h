#pragma once
// Whether a models file opened again still holds the bytes that the listing
// read, told by what fstat(2) says of it: a write changes the change time,
// and a rename or a copy over the path another file's inode.

#include <sys/stat.h>

#include <ctime>
#include <optional>

namespace utils {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
};

bool operator==(const FileIdentity& a, const FileIdentity& b);

/// What `status`, a regular file's, says of it.
FileIdentity IdentityOf(const struct stat& status);

/// The identity of the regular file open at `fd`, taken before it is read,
/// when a later change of it is sure to show: nothing for another kind of
/// file, when fstat fails, or when the file was changed so lately that a
/// change from now on could leave the same times (the clock the file system
/// stamps them with has not moved past its last change yet; a file system
/// that keeps whole seconds is given two of them).
std::optional<FileIdentity> IdentityBeforeReading(int fd);

}  // namespace utils
