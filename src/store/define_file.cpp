/*
 * Keeps one file of fixed-length records open under a lock and reads and writes it by record
 * number or by byte position. Writes pass through put(), which sends them to the file at once or,
 * between beginStep() and endStep(), holds them in held_, where later reads find them laid over
 * the file's bytes. A failed write stays in failure_ until a flush or commit collects it. A begun
 * commit syncs in a side job on the same descriptor, so waitCommit() comes before closing the file
 * or beginning a step.
 */
#include "store/define_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/io_faults.h"
#include "platform/status.h"

namespace pn {

DefineFile::~DefineFile() { close(); }

int DefineFile::open(const std::string& path, bool shared) {
  close();
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return statusFromErrno(errno, status::AccessDenied);
  // LOCK_NB makes a conflicting lock fail at once instead of waiting. The descriptor is stored
  // only after the lock is held, so a failed open leaves the object closed.
  if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    ::close(fd);
    return status::AccessDenied;
  }
  fd_ = fd;
  path_ = path;
  failure_ = status::Ok;
  return status::Ok;
}

void DefineFile::close() {
  // An unfinished step is dropped, not saved. The begun commit is then awaited because its job
  // uses the descriptor number, which must stay open until the sync ends.
  if (step_) endStep(false);
  (void)waitCommit();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

std::string DefineFile::readBytes(int64_t position, int length) const {
  std::string out;
  readBytes(position, length, out);
  return out;
}

bool DefineFile::readBytes(int64_t position, int length, std::string& out) const {
  out.assign(static_cast<size_t>(std::max(length, 0)), ' ');
  // No open file, a position below 1 or an empty length gives blanks and true: none of these
  // counts as a read fault.
  if (fd_ < 0 || position < 1 || length <= 0) return true;
  const int err = io::before(io::Op::Read, io::Target::Settings);
  const ssize_t got = err != 0 ? -1 : ::pread(fd_, out.data(), static_cast<size_t>(length), position - 1);
  if (got < 0) {
    // A record past the end is blank; one that could not be read is not known to be.
    out.assign(static_cast<size_t>(length), ' ');
    ++readFaults_;
    if (!std::exchange(lastReadFailed_, true) && readReport_) readReport_();
    return false;
  }
  lastReadFailed_ = false;
  // A short read (past the end) leaves the rest blank.
  for (ssize_t i = got; i < length; ++i) out[static_cast<size_t>(i)] = ' ';
  // Held bytes lie over the file's; a file grown in a step has no holes (put() fills them).
  held_.overlay(out.data(), position - 1, out.size(), out.size());
  // Line ends and NULs become blanks one for one, so columns keep their places: 128 bytes from
  // position 1 give the 126 text characters and two blanks.
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return true;
}

bool DefineFile::writeBytes(int64_t position, const std::string& bytes) {
  if (readOnly) {  // an archive: only a write of what is there already passes
    std::string there(bytes.size(), '\0');
    const bool same = fd_ >= 0 && position >= 1 &&
                      ::pread(fd_, there.data(), there.size(), position - 1) ==
                          static_cast<ssize_t>(there.size()) &&
                      there == bytes;
    if (!same) readOnly();
    return same;
  }
  const int st = put(position, bytes);
  if (st == status::Ok) return true;
  if (failure_ == status::Ok) failure_ = st;
  lastFailure_ = st;
  return false;
}

namespace {
bool pwriteWhole(int fd, const std::string& bytes, off_t at) {
  const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
  // A short pwrite sets no errno, and the callers build their status from it, so one is supplied
  // here.
  if (n >= 0 && n != static_cast<ssize_t>(bytes.size())) errno = ENOSPC;  // a short write: no room
  return n == static_cast<ssize_t>(bytes.size());
}
}  // namespace

int DefineFile::put(int64_t position, const std::string& bytes) {
  if (fd_ < 0) return status::BadHandle;
  if (position < 1) return status::WriteFault;
  ++writes_;
  if (!step_ && outside_ && !outside_()) return status::WriteFault;
  if (!step_) {
    if (int err = io::before(io::Op::Write, io::Target::Settings)) return statusFromErrno(err, status::WriteFault);
  }
  auto write = [this](const std::string& b, int64_t at) {
    if (step_) {
      held_.add(at, b.data(), b.size());
      size_ = std::max(size_, at + static_cast<int64_t>(b.size()));
      return true;
    }
    return pwriteWhole(fd_, b, static_cast<off_t>(at));
  };
  // Writing past the end leaves whole blank records behind, never a hole of NULs.
  int64_t size = fileSize();
  if (size >= 0) {
    int64_t end = position - 1 + static_cast<int64_t>(bytes.size());
    // With 256 bytes in the file, writing record 5 (position 513, 128 bytes) gives end 640:
    // records 3, 4 and 5 are laid down blank, then the bytes go over record 5. If the size is
    // unknown (-1), the filling is skipped.
    while (size < end) {
      int32_t n = static_cast<int32_t>(size / kRecordLength) + 1;
      std::string blank(kTextLength, ' ');
      blank += "\r\n";
      if (!write(blank, static_cast<int64_t>(n - 1) * kRecordLength))
        return statusFromErrno(errno, status::WriteFault);
      size = static_cast<int64_t>(n) * kRecordLength;
    }
  }
  return write(bytes, position - 1) ? status::Ok : statusFromErrno(errno, status::WriteFault);
}

int64_t DefineFile::fileSize() const {
  // During a step the held writes may reach past the real end, which fstat would not show.
  if (step_) return size_;
  struct stat st {};
  return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

void DefineFile::beginStep() {
  if (fd_ < 0 || step_) return;
  (void)waitCommit();
  // The size is taken before step_ is set, since fileSize() answers size_ itself once a step is
  // on.
  size_ = fileSize();
  step_ = true;
}

bool DefineFile::endStep(bool keep) {
  if (!step_) return true;
  step_ = false;
  if (!keep) {
    held_.clear();
    failure_ = status::Ok;
    return true;
  }
  // Runs are cleared only after all are written. After a failure a repeated endStep(true) writes
  // every run again, which puts the same bytes at the same places.
  for (auto it = held_.runs().begin(); it != held_.runs().end(); ++it) {
    const int err = io::before(io::Op::Write, io::Target::Settings);
    if (err != 0 || !pwriteWhole(fd_, it->second, static_cast<off_t>(it->first))) {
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
  // substr stops at the record's end: column 120 with length 10 yields at most 7 characters.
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

namespace {
// A write's failure, else the sync's: the status a flush reports.
int firstFailure(int written, int syncErr) {
  if (written != status::Ok) return written;
  return syncErr == 0 ? status::Ok : statusFromErrno(syncErr, status::WriteFault);
}
}  // namespace

bool DefineFile::flush() {
  // Taking the failure also clears it, so one flush reports it and the next starts fresh.
  const int written = std::exchange(failure_, status::Ok);
  if (fd_ < 0) {
    lastFailure_ = status::BadHandle;
    return false;
  }
  if (step_) {  // the step's end writes and the journal keeps them
    if (written != status::Ok) lastFailure_ = written;
    return written == status::Ok;
  }
  int err = io::before(io::Op::Sync, io::Target::Settings);
  if (err == 0 && ::fdatasync(fd_) != 0) err = errno;
  const int st = firstFailure(written, err);
  if (st != status::Ok) lastFailure_ = st;
  return st == status::Ok;
}

void DefineFile::commit() {
  if (batches_ > 0) {
    commitWaiting_ = true;
    return;
  }
  if (!flush() && report_) report_(lastFailure_);
}

void DefineFile::beginCommit() {
  (void)waitCommit();
  // Inside a step commit() reports by itself and commitBegun_ stays false, so a later waitCommit()
  // answers true.
  if (step_) {
    commit();
    return;
  }
  commitBegun_ = true;
  // Collected before the sync starts: a write that fails while the job runs is left in failure_
  // for the next flush or commit.
  const int written = std::exchange(failure_, status::Ok);
  if (fd_ < 0) {
    commitStatus_ = status::BadHandle;
    return;
  }
  if (int err = io::before(io::Op::Sync, io::Target::Settings)) {
    commitStatus_ = firstFailure(written, err);
    return;
  }
  commitStatus_ = status::Ok;
  commitSync_ = SideJob([this, written, fd = fd_] {
    commitStatus_ = firstFailure(written, ::fdatasync(fd) == 0 ? 0 : errno);
  });
}

bool DefineFile::waitCommit() {
  if (!std::exchange(commitBegun_, false)) return true;
  // The job sets commitStatus_, so it is read only after the wait.
  commitSync_.wait();
  if (commitStatus_ == status::Ok) return true;
  lastFailure_ = commitStatus_;
  if (report_) report_(lastFailure_);
  return false;
}

int32_t DefineFile::recordCount() const {
  const int64_t size = fileSize();
  // The division drops an incomplete last record: 300 bytes count as 2.
  return size < 0 ? 0 : static_cast<int32_t>(size / kRecordLength);
}

void placeAt(std::string& record, int column, const std::string& value) {
  if (column < 1) return;
  size_t need = static_cast<size_t>(column - 1) + value.size();
  // Placing "XY" at column 5 of "AB" needs 6 characters and gives "AB", two blanks, then "XY". A
  // longer record keeps its tail.
  if (record.size() < need) record.resize(need, ' ');
  record.replace(static_cast<size_t>(column - 1), value.size(), value);
}

}  // namespace pn
