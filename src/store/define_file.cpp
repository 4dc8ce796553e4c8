#include "store/define_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io_faults.h"
#include "platform/status.h"

namespace pn {

DefineFile::~DefineFile() { close(); }

int DefineFile::open(const std::string& path, bool shared) {
  close();
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return statusFromErrno(errno, status::AccessDenied);
  if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    ::close(fd);
    return status::AccessDenied;
  }
  fd_ = fd;
  failed_ = false;
  return status::Ok;
}

void DefineFile::close() {
  (void)waitCommit();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

std::string DefineFile::readBytes(int64_t position, int length) const {
  std::string out(static_cast<size_t>(length), ' ');
  if (fd_ < 0 || position < 1 || length <= 0) return out;
  ssize_t got = ::pread(fd_, out.data(), static_cast<size_t>(length), position - 1);
  if (got < length) {
    // A short read leaves the rest blank.
    for (ssize_t i = got < 0 ? 0 : got; i < length; ++i) out[static_cast<size_t>(i)] = ' ';
  }
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return out;
}

bool DefineFile::writeBytes(int64_t position, const std::string& bytes) {
  if (readOnly) {
    std::string there(bytes.size(), '\0');
    const bool same = fd_ >= 0 && position >= 1 &&
                      ::pread(fd_, there.data(), there.size(), position - 1) ==
                          static_cast<ssize_t>(there.size()) &&
                      there == bytes;
    if (!same) readOnly();
    return same;
  }
  const bool ok = put(position, bytes);
  failed_ |= !ok;
  return ok;
}

bool DefineFile::put(int64_t position, const std::string& bytes) {
  if (fd_ < 0 || position < 1 || io::before(io::Op::Write, io::Target::Settings) != 0) return false;
  // Writing past the end leaves whole blank records behind, never a hole of NULs.
  struct stat st {};
  if (::fstat(fd_, &st) == 0) {
    int64_t end = position - 1 + static_cast<int64_t>(bytes.size());
    while (st.st_size < end) {
      int32_t n = static_cast<int32_t>(st.st_size / kRecordLength) + 1;
      std::string blank(kTextLength, ' ');
      blank += "\r\n";
      if (::pwrite(fd_, blank.data(), blank.size(), static_cast<off_t>(n - 1) * kRecordLength) !=
          static_cast<ssize_t>(blank.size()))
        return false;
      st.st_size = static_cast<off_t>(n) * kRecordLength;
    }
  }
  return ::pwrite(fd_, bytes.data(), bytes.size(), position - 1) == static_cast<ssize_t>(bytes.size());
}

std::string DefineFile::read(int n) const {
  if (n < 1) return std::string(kTextLength, ' ');
  return readBytes(static_cast<int64_t>(n - 1) * kRecordLength + 1, kTextLength);
}

std::string DefineFile::value(int n, int column, int length) const {
  std::string rec = read(n);
  if (column < 1 || column > kTextLength) return "";
  std::string v = rec.substr(static_cast<size_t>(column - 1), static_cast<size_t>(length));
  while (!v.empty() && v.back() == ' ') v.pop_back();
  return v;
}

bool DefineFile::write(int n, const std::string& text) {
  if (n < 1) return false;
  std::string rec = text.substr(0, kTextLength);
  rec.resize(kTextLength, ' ');
  rec += "\r\n";
  return writeBytes(static_cast<int64_t>(n - 1) * kRecordLength + 1, rec);
}

bool DefineFile::flush() {
  const bool written = !failed_;
  failed_ = false;
  if (fd_ < 0 || io::before(io::Op::Sync, io::Target::Settings) != 0) return false;
  return ::fdatasync(fd_) == 0 && written;
}

void DefineFile::commit() {
  if (batches_ > 0) {
    commitWaiting_ = true;
    return;
  }
  if (!flush() && report_) report_();
}

void DefineFile::beginCommit() {
  (void)waitCommit();
  commitBegun_ = true;
  commitSynced_ = false;
  const bool written = !failed_;
  failed_ = false;
  if (fd_ < 0 || io::before(io::Op::Sync, io::Target::Settings) != 0) return;
  commitSync_ = SideJob([this, written, fd = fd_] { commitSynced_ = ::fdatasync(fd) == 0 && written; });
}

bool DefineFile::waitCommit() {
  if (!std::exchange(commitBegun_, false)) return true;
  commitSync_.wait();
  if (!commitSynced_ && report_) report_();
  return commitSynced_;
}

int32_t DefineFile::recordCount() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<int32_t>(st.st_size / kRecordLength);
}

void placeAt(std::string& record, int column, const std::string& value) {
  if (column < 1) return;
  size_t need = static_cast<size_t>(column - 1) + value.size();
  if (record.size() < need) record.resize(need, ' ');
  record.replace(static_cast<size_t>(column - 1), value.size(), value);
}

}  // namespace pn
