#include "platform/league_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace pn {
namespace {
// The errors of a directory or file that this process may not write.
bool cannotWrite(int err) { return err == EACCES || err == EPERM || err == EROFS; }
}  // namespace

LeagueLock::~LeagueLock() { release(); }

LeagueLock::Result LeagueLock::refuse(Result r, int cause) {
  cause_ = cause;
  return r;
}

LeagueLock::Result LeagueLock::acquire(const std::string& dir) {
  holder_ = 0;
  cause_ = 0;
  release();
  const std::string path = (std::filesystem::path(dir) / kFileName).string();
  int fd = -1;
  for (;;) {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return refuse(cannotWrite(errno) ? Result::NotWritable : Result::Failed, errno);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      char text[32] = {};
      const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
      if (n > 0) holder_ = std::strtol(text, nullptr, 10);
      ::close(fd);
      return refuse(err == EWOULDBLOCK ? Result::Held : Result::Failed, err);
    }
    // A holder ending removes the file before it lets the lock go: a lock taken on a file no
    // longer under the name (opened before that removal) locks nothing, so it is taken again.
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
      break;
    ::close(fd);
  }
  // A lock file that is there already opens in a directory that may not be written (its
  // temporary files and new indexes could not be made).
  if (::faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) != 0) {
    const int err = errno;
    ::close(fd);
    return refuse(Result::NotWritable, err);
  }
  const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  // The id only names the holder in another program's refusal: a file that cannot take it still
  // locks.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  fd_ = fd;
  path_ = path;
  return Result::Taken;
}

void LeagueLock::release() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  ::close(fd_);  // the lock goes with the descriptor
  fd_ = -1;
}

}  // namespace pn
