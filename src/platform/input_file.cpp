#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace pn {
namespace {

// Why a file of this mode is no file to read; empty for a regular file.
std::string kindFault(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "it is a directory, not a file";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

std::string errnoFault(int err) {
  if (err == ENOENT || err == ENOTDIR) return kInputFileMissing;
  return std::string("it cannot be read (") + std::strerror(err) + ")";
}

std::string tooLarge(size_t limit) {
  return "it is larger than " + SizeText(limit) + ", the most a file may hold";
}

// Reads up to `most` bytes from the start; false with errno on a read error.
bool readUpTo(int fd, size_t most, std::string& bytes) {
  bytes.resize(most);
  size_t got = 0;
  while (got < most) {
    const ssize_t n = ::pread(fd, bytes.data() + got, most - got, off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += size_t(n);
  }
  bytes.resize(got);
  return true;
}

// The open file's size, after making sure it is a regular file.
bool regularSize(int fd, size_t& size, std::string& why) {
  struct stat sb {};
  if (::fstat(fd, &sb) != 0) {
    why = errnoFault(errno);
    return false;
  }
  why = kindFault(sb.st_mode);
  if (!why.empty()) return false;
  size = size_t(sb.st_size);
  return true;
}

bool read(const std::string& path, size_t most, size_t limit, std::string& bytes, std::string& why,
          size_t* sizeOut) {
  bytes.clear();
  const int fd = OpenInputFile(path, why);
  if (fd < 0) return false;
  size_t size = 0;
  bool ok = regularSize(fd, size, why);
  if (ok && size > limit) {
    why = tooLarge(limit);
    ok = false;
  }
  // What the size said when it was opened: a file that grows meanwhile is read no further.
  if (ok && !readUpTo(fd, std::min(most, size), bytes)) {
    why = errnoFault(errno);
    ok = false;
  }
  ::close(fd);
  if (sizeOut) *sizeOut = size;
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace

std::string InputFileFault(const std::string& path) {
  struct stat sb {};
  if (::stat(path.c_str(), &sb) != 0) return errnoFault(errno);
  return kindFault(sb.st_mode);
}

int OpenInputFile(const std::string& path, std::string& why) {
  // A look first, so that a device is never opened (opening some has effects of its own).
  why = InputFileFault(path);
  if (!why.empty()) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = errnoFault(errno);
    return -1;
  }
  size_t size = 0;
  if (!regularSize(fd, size, why)) {
    ::close(fd);
    return -1;
  }
  // Reads of a regular file never block; the flag is dropped so that nothing later sees it.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool ReadInputFile(const std::string& path, std::string& bytes, std::string& why, size_t limit) {
  return read(path, limit, limit, bytes, why, nullptr);
}

bool ReadInputStart(const std::string& path, size_t most, std::string& bytes, std::string& why,
                    size_t* size) {
  return read(path, most, std::numeric_limits<size_t>::max(), bytes, why, size);
}

std::string SizeText(size_t bytes) {
  constexpr size_t kKilo = 1024, kMega = kKilo * 1024;
  if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes / kMega) + " MB";
  if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace pn
