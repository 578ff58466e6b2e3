/*
 * Tells whether two looks at a file saw it unchanged, by comparing device, inode, size and both
 * times to the nanosecond. IdentityBeforeReading reads the clock, then the status, and returns an
 * identity only if the last change is strictly older than that clock reading.
 */
#include "utils/reader/file_identity.h"

#include "utils/platform.h"

namespace utils {
namespace {

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

bool operator==(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         SameTime(a.modified, b.modified) && SameTime(a.changed, b.changed);
}

FileIdentity IdentityOf(const struct stat& status) {
  FileTimes times = TimesOf(status);
  return {status.st_dev, status.st_ino, status.st_size, times.modified,
          times.changed};
}

std::optional<FileIdentity> IdentityBeforeReading(int fd) {
  // Taken first: a change after it is stamped with this time or a later one.
  Result<timespec> now = FileClockNow();
  if (!now) return std::nullopt;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  FileIdentity identity = IdentityOf(status);
  timespec settled = identity.changed;
  // Zero nanoseconds in both times suggest whole-second stamps: a change at 100 s counts as
  // settled only once the clock is past 102 s.
  if (settled.tv_nsec == 0 && identity.modified.tv_nsec == 0)
    settled.tv_sec += 2;
  if (!Before(settled, now.value)) return std::nullopt;
  return identity;
}

}  // namespace utils
