/*
 * Puts whole files under a target name by copying, renaming or hard linking, and finds directory
 * entries in any letter case. The copy and the link build their result under a dot name in the
 * target's own directory, then rename it over the target in one step; the move renames the source
 * itself. Both move and link fall back to the copy where the file system refuses their way. Where
 * errno decides a status, it is read before the clean-up calls, which could change it.
 */
#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/late_release.h"
#include "platform/status.h"

namespace pn {
namespace {
// The casts matter: tolower is undefined for negative values, which a plain char above 127 can be.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The temporary name beside a target: a dot file, so that listings of the league pass it by.
std::string besideTarget(const std::string& to, const char* what) {
  const std::filesystem::path target(to);
  // Staying in the target's directory keeps the final rename within one file system:
  // "league/A.DBF" with ".copying" gives "league/.A.DBF.copying".
  return (target.parent_path() / ("." + target.filename().string() + what)).string();
}

// One write may take fewer bytes than asked, so the rest is offered again; a write of 0 bytes
// counts as failure, or the loop could spin.
bool writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}
}  // namespace

int CopyFileThrough(const std::string& from, const std::string& to, size_t bufferSize, bool sync) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return statusFromErrno(errno, status::ReadFault);
  const std::string temp = besideTarget(to, ".copying");
  const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    const int st = statusFromErrno(errno, status::WriteFault);
    ::close(in);
    return st;
  }
  // With an empty buffer read would return 0, which looks like the end of the file, and an empty
  // copy would replace the target.
  std::vector<char> buffer(bufferSize == 0 ? 1 : bufferSize);
  int st = status::Ok;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      st = statusFromErrno(errno, status::ReadFault);
      break;
    }
    if (n == 0) break;
    if (!writeAll(out, buffer.data(), static_cast<size_t>(n))) {
      st = statusFromErrno(errno, status::WriteFault);
      break;
    }
  }
  if (st == status::Ok && sync && ::fsync(out) != 0) st = statusFromErrno(errno, status::WriteFault);
  // close can still report a delayed write error, so it is checked before the rename; an earlier
  // failure keeps its own status.
  if (::close(out) != 0 && st == status::Ok) st = status::WriteFault;
  ::close(in);
  if (st == status::Ok && ::rename(temp.c_str(), to.c_str()) != 0)
    st = statusFromErrno(errno, status::WriteFault);
  if (st != status::Ok) ::unlink(temp.c_str());
  return st;
}

int MoveFileThrough(const std::string& from, const std::string& to, size_t bufferSize, bool sync,
                    LateReleases* later) {
  if (sync) {
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return statusFromErrno(errno, status::ReadFault);
    const bool synced = ::fdatasync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!synced) return statusFromErrno(err, status::WriteFault);
  }
  // Held open, the file renamed over is freed at this descriptor's close.
  const int old = later ? ::open(to.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
  if (::rename(from.c_str(), to.c_str()) == 0) {
    if (later) later->closeFile(old);
    return status::Ok;
  }
  const int renameErr = errno;
  if (old >= 0) ::close(old);
  if (renameErr != EXDEV) return statusFromErrno(renameErr, status::WriteFault);
  // This copy syncs even when the caller passed sync as false: the durable source is removed next,
  // so the new file must be on the disk first.
  const int st = CopyFileThrough(from, to, bufferSize);
  if (st == status::Ok) ::unlink(from.c_str());
  return st;
}

int LinkFileThrough(const std::string& from, const std::string& to, size_t bufferSize, LateReleases* later) {
  // Two names of one file must be caught before the rename below: rename does nothing for them and
  // reports success, which would leave the temporary name behind.
  struct stat a {}, b {};
  if (::stat(from.c_str(), &a) != 0) return statusFromErrno(errno, status::ReadFault);
  // Named so already (a run repeated after the link).
  if (::stat(to.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) return status::Ok;
  // link refuses a name that exists, so the new link cannot be made at `to` directly.
  const std::string temp = besideTarget(to, ".linking");
  ::unlink(temp.c_str());  // left by a run cut off between its link and its rename
  if (::link(from.c_str(), temp.c_str()) != 0) {
    const int err = errno;
    // Another file system, or one without links: a copy, on the disk before it takes the name.
    if (err == EXDEV || err == EPERM || err == EOPNOTSUPP || err == EMLINK)
      return CopyFileThrough(from, to, bufferSize, true);
    return statusFromErrno(err, status::WriteFault);
  }
  // Opened before the rename, since afterwards the name leads to the new file. O_NOFOLLOW because
  // rename replaces a symbolic link itself, not the file it points to.
  const int old = later ? ::open(to.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
  if (::rename(temp.c_str(), to.c_str()) != 0) {
    const int st = statusFromErrno(errno, status::WriteFault);
    if (old >= 0) ::close(old);
    ::unlink(temp.c_str());
    return st;
  }
  if (later) later->closeFile(old);
  return status::Ok;
}

bool SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::vector<std::string> FindFilesIgnoringCase(const std::string& dir, const std::vector<std::string>& names) {
  // Runs parallel to names; an empty string marks a name not found yet.
  std::vector<std::string> found(names.size());
  std::error_code ec;
  size_t missing = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (std::filesystem::is_regular_file(std::filesystem::path(dir) / names[i], ec))
      found[i] = names[i];
    else
      ++missing;
  }
  // The directory is read only when an exact name was missing, and only until every gap is filled.
  for (std::filesystem::directory_iterator it(dir, ec), end; missing > 0 && !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // No break after a match: one entry may answer several names that differ only in case.
    for (size_t i = 0; i < names.size(); ++i)
      if (found[i].empty() && sameIgnoringCase(entry, names[i]) && it->is_regular_file(ec)) {
        found[i] = entry;
        --missing;
      }
  }
  return found;
}

std::string FindFileIgnoringCase(const std::string& dir, const std::string& name) {
  return FindFilesIgnoringCase(dir, {name}).front();
}

}  // namespace pn
