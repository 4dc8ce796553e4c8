#include "store/define_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
  path_ = path;
  failed_ = false;
  return status::Ok;
}

void DefineFile::close() {
  if (step_) endStep(false);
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
  // Held bytes lie over the file's; a file grown in a step has no holes (put() fills them).
  held_.overlay(out.data(), position - 1, out.size(), out.size());
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return out;
}

bool DefineFile::writeBytes(int64_t position, const std::string& bytes) {
  const bool ok = put(position, bytes);
  failed_ |= !ok;
  return ok;
}

bool DefineFile::put(int64_t position, const std::string& bytes) {
  if (fd_ < 0 || position < 1) return false;
  ++writes_;
  if (!step_ && outside_ && !outside_()) return false;
  if (!step_ && io::before(io::Op::Write, io::Target::Settings) != 0) return false;
  auto write = [this](const char* p, size_t n, int64_t at) {
    if (step_) {
      held_.add(at, p, n);
      size_ = std::max(size_, at + static_cast<int64_t>(n));
      return true;
    }
    return ::pwrite(fd_, p, n, at) == static_cast<ssize_t>(n);
  };
  // Writing past the end leaves whole blank records behind, never a hole of NULs.
  int64_t size = fileSize();
  if (size >= 0) {
    int64_t end = position - 1 + static_cast<int64_t>(bytes.size());
    while (size < end) {
      int32_t n = static_cast<int32_t>(size / kRecordLength) + 1;
      std::string blank(kTextLength, ' ');
      blank += "\r\n";
      if (!write(blank.data(), blank.size(), static_cast<int64_t>(n - 1) * kRecordLength)) return false;
      size = static_cast<int64_t>(n) * kRecordLength;
    }
  }
  return write(bytes.data(), bytes.size(), position - 1);
}

int64_t DefineFile::fileSize() const {
  if (step_) return size_;
  struct stat st {};
  return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

void DefineFile::beginStep() {
  if (fd_ < 0 || step_) return;
  (void)waitCommit();
  size_ = fileSize();
  step_ = true;
}

bool DefineFile::endStep(bool keep) {
  if (!step_) return true;
  step_ = false;
  if (!keep) {
    held_.clear();
    failed_ = false;
    return true;
  }
  for (auto it = held_.runs().begin(); it != held_.runs().end(); ++it) {
    const int err = io::before(io::Op::Write, io::Target::Settings);
    if (err != 0 || ::pwrite(fd_, it->second.data(), it->second.size(), it->first) !=
                        static_cast<ssize_t>(it->second.size())) {
      if (err != 0) errno = err;
      step_ = true;  // still held: reads see them, and nothing else may write over them
      return false;
    }
  }
  held_.clear();
  return true;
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
  if (step_) return fd_ >= 0 && written;  // the step's end writes and the journal keeps them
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
  if (step_) {
    commit();
    return;
  }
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
  const int64_t size = fileSize();
  return size < 0 ? 0 : static_cast<int32_t>(size / kRecordLength);
}

void placeAt(std::string& record, int column, const std::string& value) {
  if (column < 1) return;
  size_t need = static_cast<size_t>(column - 1) + value.size();
  if (record.size() < need) record.resize(need, ' ');
  record.replace(static_cast<size_t>(column - 1), value.size(), value);
}

}  // namespace pn
