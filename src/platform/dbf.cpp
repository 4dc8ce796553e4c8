/*
 * Keeps a DBF file of fixed-length records: a header, the records end to end, then one end mark
 * byte. A handle takes its lock in create or openWith and drops it in close. Reads of one record
 * go through a block cache; scans, counts and mappings bypass it. Writes go to the file at once,
 * or gather in held_ while holdWrites or a step is on, and readers lay those bytes over what the
 * file gives. flush makes end mark and header count agree with count_, and sync adds fdatasync;
 * beginStep and endStep let a group of writes be dropped together.
 */
#include "platform/dbf.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/io_faults.h"
#include "platform/status.h"

namespace pn {

namespace {

constexpr int kFixedHeader = 32;
constexpr int kDescriptor = 32;
constexpr unsigned char kVersion = 0x03;
constexpr unsigned char kTerminator = 0x0D;
constexpr char kEndMark = 0x1A;
constexpr unsigned char kCodePage437 = 0x01;  // header byte 29: language driver
// 999 descriptors make a header of 32 + 32 * 999 + 1 = 32001 bytes, within its 16-bit length.
constexpr int kMaxFields = 999;               // names run A001..A999


// Least significant byte first, whatever the machine's own order: 300 is stored as 2C 01.
void putLe16(unsigned char* p, unsigned v) {
  p[0] = v & 0xFF;
  p[1] = (v >> 8) & 0xFF;
}

void putLe32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF;
}

unsigned le16(const unsigned char* p) { return p[0] | (p[1] << 8); }

uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The year is one byte counted from 1900 and held to 0..255: 2024 is stored as 124, 1890 as 0 and
// 2200 as 255.
void putDate(unsigned char* p, DbfDate d) {
  int yy = d.year - 1900;
  p[0] = static_cast<unsigned char>(yy < 0 ? 0 : yy > 255 ? 255 : yy);
  p[1] = static_cast<unsigned char>(d.month);
  p[2] = static_cast<unsigned char>(d.day);
}

// Every read of the file itself asks the fault seam first; a read that comes back short is a
// fault too (the callers read only what the file's size holds).
bool preadAll(int fd, void* buf, size_t n, off_t at) {
  if (int err = io::before(io::Op::Read, io::Target::Data)) {
    errno = err;
    return false;
  }
  auto* p = static_cast<char*>(buf);
  while (n > 0) {
    ssize_t r = ::pread(fd, p, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= size_t(r);
    at += r;
  }
  return true;
}

bool pwriteAll(int fd, const void* buf, size_t n, off_t at) {
  if (int err = io::before(io::Op::Write, io::Target::Data)) {
    errno = err;
    return false;
  }
  auto* p = static_cast<const char*>(buf);
  while (n > 0) {
    ssize_t r = ::pwrite(fd, p, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= size_t(r);
    at += r;
  }
  return true;
}

int lockFile(int fd, bool shared) {
  // LOCK_NB makes a file locked elsewhere fail at once instead of waiting. The lock belongs to the
  // open file, so closing the descriptor gives it up.
  while (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    if (errno != EINTR) return statusFromErrno(errno, status::AccessDenied);
  }
  return status::Ok;
}

}  // namespace

// A destructor cannot report, so a caller that needs to know whether the last writes arrived calls
// close() itself.
DbfFile::~DbfFile() {
  if (fd_ >= 0) close();
}

DbfFile::DbfFile(DbfFile&& o) noexcept { *this = std::move(o); }

// Closes the file this handle had, then takes over the other's descriptor and state. The source
// ends with fd_ at -1, so its destructor leaves the file alone. A member added to the class has to
// be moved here too, since the move constructor also goes this way.
DbfFile& DbfFile::operator=(DbfFile&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) close();
    fd_ = o.fd_;
    readOnly_ = o.readOnly_;
    count_ = o.count_;
    recordLength_ = o.recordLength_;
    headerLength_ = o.headerLength_;
    date_ = o.date_;
    dateDirty_ = o.dateDirty_;
    countOnDisk_ = o.countOnDisk_;
    fileSize_ = o.fileSize_;
    partial_ = o.partial_;
    tailTrue_ = o.tailTrue_;
    written_ = o.written_;
    fieldWidths_ = std::move(o.fieldWidths_);
    buffer_ = std::move(o.buffer_);
    cache_ = std::move(o.cache_);
    o.cache_.clear();
    hold_ = o.hold_;
    held_ = std::move(o.held_);
    heldLost_ = o.heldLost_;
    step_ = o.step_;
    stepCut_ = o.stepCut_;
    stepStart_ = o.stepStart_;
    o.held_.clear();
    o.hold_ = false;
    o.step_ = false;
    o.fd_ = -1;
  }
  return *this;
}

int DbfFile::create(const std::string& path, const std::vector<int>& fieldWidths, bool shared,
                    DbfDate today) {
  if (fd_ >= 0) close();
  if (fieldWidths.size() > size_t(kMaxFields)) return status::DamagedFile;
  // Starts at 1 for the flag byte in front of the fields: widths 10 and 5 give 16-byte records and
  // a header of 32 + 64 + 1 = 97 bytes.
  long recordLength = 1;
  for (int w : fieldWidths) {
    if (w < 1 || w > 0xFFFF) return status::DamagedFile;
    recordLength += w;
  }
  if (recordLength > 0xFFFF) return status::DamagedFile;
  const int n = int(fieldWidths.size());
  const int headerLength = kFixedHeader + kDescriptor * n + 1;

  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return statusFromErrno(errno, status::WriteFault);
  // Truncate only under the exclusive lock, then step down to what the caller asked for.
  int st = lockFile(fd, false);
  if (st == status::Ok && ::ftruncate(fd, 0) != 0) st = statusFromErrno(errno, status::WriteFault);

  std::string header(size_t(headerLength) + 1, '\0');
  auto* h = reinterpret_cast<unsigned char*>(header.data());
  h[0] = kVersion;
  putDate(h + 1, today);
  putLe32(h + 4, 0);
  putLe16(h + 8, unsigned(headerLength));
  putLe16(h + 10, unsigned(recordLength));
  h[29] = kCodePage437;
  for (int i = 0; i < n; ++i) {
    unsigned char* d = h + kFixedHeader + kDescriptor * i;
    const int number = i + 1;  // "A001": the rest of the 11-byte name stays zero
    d[0] = 'A';
    d[1] = static_cast<unsigned char>('0' + number / 100);
    d[2] = static_cast<unsigned char>('0' + number / 10 % 10);
    d[3] = static_cast<unsigned char>('0' + number % 10);
    d[11] = 'C';
    // Widths above 255 keep their high byte in the decimal-count byte, as Clipper and readers
    // following it do for character fields.
    d[16] = fieldWidths[size_t(i)] & 0xFF;
    // A width of 300 is split into 44 in byte 16 and 1 in byte 17; openWith joins them again.
    d[17] = (fieldWidths[size_t(i)] >> 8) & 0xFF;
  }
  h[headerLength - 1] = kTerminator;
  h[headerLength] = kEndMark;
  if (st == status::Ok && !pwriteAll(fd, header.data(), header.size(), 0))
    st = statusFromErrno(errno, status::WriteFault);
  if (st == status::Ok && shared) st = lockFile(fd, true);
  if (st != status::Ok) {
    ::close(fd);
    return st;
  }
  fd_ = fd;
  readOnly_ = false;
  cache_.clear();
  fieldWidths_ = fieldWidths;
  count_ = 0;
  countOnDisk_ = 0;
  recordLength_ = int(recordLength);
  headerLength_ = headerLength;
  date_ = today;
  dateDirty_ = false;
  fileSize_ = int64_t(header.size());
  partial_ = 0;
  tailTrue_ = true;
  written_ = true;
  return status::Ok;
}

int DbfFile::open(const std::string& path, bool shared, int recordLength) {
  return openWith(path, O_RDWR, shared, recordLength);
}

int DbfFile::openReadOnly(const std::string& path, int recordLength) {
  // Without O_NONBLOCK a named pipe would hold the open until a writer came.
  return openWith(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, true, recordLength);
}

// Locks, then checks the header against the file's size, and fills the handle in at the end, so a
// failed open leaves it closed and the lock released. A `recordLength` of 0 takes whatever length
// the file has.
int DbfFile::openWith(const std::string& path, int flags, bool shared, int recordLength) {
  if (fd_ >= 0) close();
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return statusFromErrno(errno, status::ReadFault);
  auto fail = [fd](int st) {
    ::close(fd);
    return st;
  };
  if (int st = lockFile(fd, shared); st != status::Ok) return fail(st);
  struct stat sb {};
  if (::fstat(fd, &sb) != 0) return fail(statusFromErrno(errno, status::ReadFault));
  if (!S_ISREG(sb.st_mode)) return fail(status::AccessDenied);
  const int64_t size = sb.st_size;
  if (size < kFixedHeader) return fail(status::DamagedFile);

  unsigned char fixed[kFixedHeader];
  if (!preadAll(fd, fixed, sizeof fixed, 0)) return fail(status::ReadFault);
  // The low three bits carry the version and the others are flags, so 0x83 passes as well.
  if ((fixed[0] & 0x07) != kVersion) return fail(status::DamagedFile);
  const int headerLength = int(le16(fixed + 8));
  const int fileRecordLength = int(le16(fixed + 10));
  const uint32_t headerCount = le32(fixed + 4);
  if (headerLength < kFixedHeader + 1 || headerLength > size || fileRecordLength < 1)
    return fail(status::DamagedFile);

  std::string header(size_t(headerLength), '\0');
  if (!preadAll(fd, header.data(), header.size(), 0)) return fail(status::ReadFault);
  const auto* h = reinterpret_cast<const unsigned char*>(header.data());
  long sum = 1;
  int pos = kFixedHeader;
  std::vector<int> widths;
  for (;;) {
    if (pos >= headerLength) return fail(status::DamagedFile);
    if (h[pos] == kTerminator) break;
    if (pos + kDescriptor >= headerLength) return fail(status::DamagedFile);
    const unsigned char* d = h + pos;
    // Character fields use byte 17 as the high byte of the width; for other types it is the number
    // of decimals.
    long width = d[11] == 'C' ? long(d[16] | (d[17] << 8)) : long(d[16]);
    if (width == 0) return fail(status::DamagedFile);
    sum += width;
    widths.push_back(int(width));
    pos += kDescriptor;
  }
  if (sum != fileRecordLength) return fail(status::DamagedFile);
  if (recordLength != 0 && recordLength != fileRecordLength)
    return fail(status::WrongRecordLength);

  // The count is what the size holds, whatever the header says: a crash between a record and its
  // header update, or a copy cut short, leaves them apart. A trailing partial record is not one.
  const int64_t data = size - headerLength;
  bool mark = false;
  if (data > 0) {
    char last = 0;
    if (!preadAll(fd, &last, 1, size - 1)) return fail(status::ReadFault);
    mark = last == kEndMark;
  }
  // With 16-byte records, 49 bytes ending in the mark are three records. 48 bytes that happen to
  // end in 0x1A are three too: 47 does not divide by 16, so that byte belongs to the last record.
  const int64_t whole = (mark && (data - 1) % fileRecordLength == 0)
                            ? (data - 1) / fileRecordLength
                            : data / fileRecordLength;
  if (whole > std::numeric_limits<int32_t>::max()) return fail(status::DamagedFile);

  fd_ = fd;
  readOnly_ = (flags & O_ACCMODE) == O_RDONLY;
  cache_.clear();
  fieldWidths_ = std::move(widths);
  count_ = int32_t(whole);
  countOnDisk_ = headerCount;
  recordLength_ = fileRecordLength;
  headerLength_ = headerLength;
  date_ = DbfDate{1900 + fixed[1], fixed[2], fixed[3]};
  dateDirty_ = false;
  fileSize_ = size;
  // False for a missing mark or leftover bytes. The next flush of a writable handle then puts the
  // mark after the last whole record and cuts the rest, so readPartial has to come before that.
  tailTrue_ = mark && size == headerLength + whole * fileRecordLength + 1;
  partial_ = tailTrue_ ? 0 : size - headerLength - whole * fileRecordLength;
  written_ = false;
  return status::Ok;
}

// The first error is returned, but the descriptor is closed in either case, which also drops the
// lock. The flush comes before hold_ and heldLost_ are reset, because it writes the gathered bytes
// and reports lost ones.
int DbfFile::close(bool sync) {
  if (fd_ < 0) return status::BadHandle;
  if (step_) endStep(false);  // a step closed before its end never happened
  int st = flush();
  hold_ = false;
  heldLost_ = 0;
  if (sync && written_) {
    const int synced = syncData();
    if (st == status::Ok) st = synced;
  }
  ::close(fd_);
  fd_ = -1;
  cache_.clear();
  count_ = 0;
  countOnDisk_ = 0;
  recordLength_ = 0;
  headerLength_ = 0;
  dateDirty_ = false;
  written_ = false;
  return st;
}

// Counts the records whose first byte is not '~'. Bytes of an open step are included, since
// readThrough lays them over the file's.
int DbfFile::countLive(int32_t& live) const {
  live = 0;
  if (fd_ < 0) return status::BadHandle;
  if (!writeHeld()) return statusFromErrno(errno, status::WriteFault);  // these read the file itself
  // Whole blocks of records straight from the file: the walk must not push the cache out.
  const size_t perBlock = std::max<size_t>(1, (size_t(1) << 16) / size_t(recordLength_));
  std::string block(perBlock * size_t(recordLength_), '\0');
  for (int32_t r = 0; r < count_;) {
    const auto n = int32_t(std::min<int64_t>(perBlock, count_ - r));
    const size_t bytes = size_t(n) * size_t(recordLength_);
    if (!readThrough(block.data(), bytes, int64_t(headerLength_) + int64_t(r) * recordLength_))
      return status::ReadFault;
    for (int32_t i = 0; i < n; ++i)
      if (block[size_t(i) * size_t(recordLength_)] != '~') ++live;
    r += n;
  }
  return status::Ok;
}

// Hands over records numbered from 1 until `each` returns false, which is no error. The view
// points into a buffer that the next block overwrites, so `each` has to copy what it wants to
// keep.
int DbfFile::scan(const std::function<bool(int32_t, std::string_view)>& each) const {
  if (fd_ < 0) return status::BadHandle;
  if (!writeHeld()) return statusFromErrno(errno, status::WriteFault);  // these read the file itself
  const auto length = size_t(recordLength_);
  const size_t perRead = std::max<size_t>(1, (size_t(1) << 16) / length);
  std::string run(perRead * length, '\0');
  for (int32_t r = 1; r <= count_;) {
    const auto n = int32_t(std::min<int64_t>(int64_t(perRead), int64_t(count_) - r + 1));
    if (!readThrough(run.data(), size_t(n) * length, int64_t(headerLength_) + int64_t(r - 1) * recordLength_))
      return status::ReadFault;
    for (int32_t i = 0; i < n; ++i, ++r)
      if (!each(r, std::string_view(run).substr(size_t(i) * length, length))) return status::Ok;
  }
  return status::Ok;
}

// Gives access to the records without a read for each: a shared mapping of the file or, when a
// step has written something, a private copy with the step's bytes in it. An empty table gives Ok
// and an empty `out`.
int DbfFile::mapRecords(DbfRecords& out) const {
  out.release();
  if (fd_ < 0) return status::BadHandle;
  if (!writeHeld()) return statusFromErrno(errno, status::WriteFault);  // these read the file itself
  if (count_ == 0) return status::Ok;
  // The mapping stands for the reads of every record it holds: a fault there fails it whole.
  if (io::before(io::Op::Read, io::Target::Data) != 0) return status::ReadFault;
  const size_t bytes = size_t(headerLength_) + size_t(count_) * size_t(recordLength_);
  if (!held_.empty()) {  // a step's writes are not in the file: a copy holds them
    auto copy = std::make_unique_for_overwrite<char[]>(bytes);
    if (!readThrough(copy.get(), bytes, 0, false)) return status::ReadFault;
    out.base_ = copy.get();
    out.copy_ = std::move(copy);
    out.first_ = size_t(headerLength_);
    out.length_ = size_t(recordLength_);
    out.count_ = count_;
    return status::Ok;
  }
  // Mapped from offset 0, since an offset must be a multiple of the page size; first_ leads past
  // the header. The mapping outlives the descriptor, so `out` unmaps it itself.
  void* p = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) return statusFromErrno(errno, status::ReadFault);
  out.base_ = static_cast<char*>(p);
  out.mapped_ = bytes;
  out.first_ = size_t(headerLength_);
  out.length_ = size_t(recordLength_);
  out.count_ = count_;
  return status::Ok;
}

DbfRecords::~DbfRecords() { release(); }

DbfRecords& DbfRecords::operator=(DbfRecords&& o) noexcept {
  if (this != &o) {
    release();
    copy_ = std::move(o.copy_);
    base_ = o.base_, mapped_ = o.mapped_, first_ = o.first_, length_ = o.length_, count_ = o.count_;
    // With copy_ moved away, a base_ left in the source would make its release() unmap heap
    // memory.
    o.base_ = nullptr, o.mapped_ = 0, o.count_ = 0;
  }
  return *this;
}

void DbfRecords::release() {
  if (base_ && !copy_) ::munmap(base_, mapped_);
  copy_.reset();
  base_ = nullptr;
  mapped_ = 0;
  count_ = 0;
}

int DbfFile::readPartial(std::string& bytes) const {
  bytes.clear();
  if (fd_ < 0) return status::BadHandle;
  if (!writeHeld()) return statusFromErrno(errno, status::WriteFault);  // these read the file itself
  if (partial_ <= 0) return status::Ok;
  bytes.resize(size_t(partial_));
  const int64_t at = int64_t(headerLength_) + int64_t(count_) * recordLength_;
  return readThrough(bytes.data(), bytes.size(), at) ? status::Ok : status::ReadFault;
}

int DbfFile::read(int32_t recno, std::string& record) const {
  if (fd_ < 0) return status::BadHandle;
  if (recno < 1 || recno > count_) return status::ReadFault;
  record.resize(size_t(recordLength_));
  const int64_t at = int64_t(headerLength_) + int64_t(recno - 1) * recordLength_;
  if (!readAt(record.data(), record.size(), at)) return status::ReadFault;
  return status::Ok;
}

// Replaces record `recno`, or appends when it is 0 or one past the last; a number further on would
// leave a gap and is refused. `used` gets the number written.
int DbfFile::write(int32_t recno, const std::string& record, int32_t* used) {
  if (fd_ < 0) return status::BadHandle;
  if (readOnly_) return status::AccessDenied;
  if (record.size() != size_t(recordLength_)) return status::WrongRecordLength;
  if (recno < 0 || recno > count_ + 1) return status::WriteFault;
  if (recno == 0 || recno == count_ + 1) {
    if (int st = append(record, &recno); st != status::Ok) return st;
  } else {
    const off_t at = off_t(headerLength_) + off_t(recno - 1) * recordLength_;
    // Set before the write, because a failed one may have reached the file in part and still needs
    // a sync.
    written_ = true;
    if (!writeAt(record.data(), record.size(), at)) return statusFromErrno(errno, status::WriteFault);
    if (dateDirty_) {
      unsigned char d[3];
      putDate(d, date_);
      if (!writeAt(d, sizeof d, 1)) return statusFromErrno(errno, status::WriteFault);
      dateDirty_ = false;
    }
  }
  if (used) *used = recno;
  return status::Ok;
}

// Adds one or more whole records. They go out first, with the end mark behind them over the old
// one, and the header count follows; if that second write is lost, openWith still gets the count
// from the size.
int DbfFile::append(std::string_view records, int32_t* first) {
  if (fd_ < 0) return status::BadHandle;
  if (readOnly_) return status::AccessDenied;
  const auto length = size_t(recordLength_);
  if (records.empty() || records.size() % length != 0) return status::WrongRecordLength;
  const auto n = int64_t(records.size() / length);
  if (n > int64_t(std::numeric_limits<int32_t>::max()) - count_) return status::WriteFault;
  const off_t at = off_t(headerLength_) + off_t(count_) * recordLength_;
  buffer_.assign(records);
  buffer_.push_back(kEndMark);
  written_ = true;
  if (!writeAt(buffer_.data(), buffer_.size(), at)) {
    // How far the write got is not known. The largest size makes the next append cut whatever lies
    // past its end, and tailTrue_ makes flush set the mark again.
    tailTrue_ = false;
    fileSize_ = std::numeric_limits<int64_t>::max();
    return statusFromErrno(errno, status::WriteFault);
  }
  const int64_t end = at + off_t(buffer_.size());
  if (fileSize_ > end && !truncateTo(end)) {
    tailTrue_ = false;
    return statusFromErrno(errno, status::WriteFault);
  }
  fileSize_ = end;
  tailTrue_ = true;
  partial_ = 0;
  if (first) *first = count_ + 1;
  count_ += int32_t(n);
  return writeHeaderCount();
}

int DbfFile::flush() {
  if (fd_ < 0) return status::BadHandle;
  if (readOnly_) return status::Ok;  // a checked file is left as it was found
  // makeTrue comes first so that the bytes it adds while writes are held go out with the rest.
  // During a step nothing reaches the file.
  int st = makeTrue();
  if (!writeHeld() && st == status::Ok) st = statusFromErrno(errno, status::WriteFault);
  // Once gathered writes were lost the file is not what this handle says: every later flush,
  // sync and the close report it.
  if (heldLost_ != 0 && st == status::Ok) st = statusFromErrno(heldLost_, status::WriteFault);
  return st;
}

int DbfFile::sync() {
  if (int st = flush(); st != status::Ok) return st;
  if (step_) return status::Ok;  // nothing of the step is in the file yet
  if (written_) {
    if (int st = syncData(); st != status::Ok) return st;
  }
  written_ = false;
  return status::Ok;
}

int DbfFile::syncData() {
  int err = io::before(io::Op::Sync, io::Target::Data);
  if (err == 0 && ::fdatasync(fd_) != 0) err = errno;
  return err == 0 ? status::Ok : statusFromErrno(err, status::WriteFault);
}

// Not a plain query, as it flushes first. A closed handle or a failed flush counts as unsynced.
bool DbfFile::unsynced() { return fd_ < 0 || flush() != status::Ok || written_; }

// The buffer matches header bytes 1 to 7: three of date, four of count. countOnDisk_ changes after
// a write that succeeded, so makeTrue repeats a failed one.
int DbfFile::writeHeaderCount() {
  unsigned char h[7];
  putDate(h, date_);
  putLe32(h + 3, uint32_t(count_));
  // Without a new date only the count is written, so the stamp on disk stays as it was.
  const bool ok = dateDirty_ ? writeAt(h, 7, 1) : writeAt(h + 3, 4, 4);
  if (!ok) return statusFromErrno(errno, status::WriteFault);
  dateDirty_ = false;
  countOnDisk_ = count_;
  return status::Ok;
}

int DbfFile::makeTrue() {
  if (!tailTrue_) {
    const int64_t end = int64_t(headerLength_) + int64_t(count_) * recordLength_;
    if (!writeAt(&kEndMark, 1, end) || !truncateTo(end + 1)) return statusFromErrno(errno, status::WriteFault);
    fileSize_ = end + 1;
    tailTrue_ = true;
    partial_ = 0;
    written_ = true;
  }
  if (countOnDisk_ != count_) {
    written_ = true;
    return writeHeaderCount();
  }
  return status::Ok;
}

// A block has one slot, its number modulo kBlocks, so two blocks that share a slot push each other
// out. A slot is read again when it holds another block or too few valid bytes for this request.
bool DbfFile::readAt(char* out, size_t n, int64_t at) const {
  if (cache_.empty()) cache_.resize(kBlocks);
  while (n > 0) {
    const auto number = uint64_t(at) / kBlockSize;
    const int64_t base = int64_t(number * kBlockSize);
    const auto offset = size_t(at - base);
    const size_t take = std::min(n, kBlockSize - offset);
    Block& b = cache_[number % kBlocks];
    if (b.base != base || b.valid < offset + take) {
      if (!b.bytes) b.bytes = std::make_unique_for_overwrite<char[]>(kBlockSize);
      // Marked empty before the read, so a fault halfway does not leave mixed bytes under the old
      // position.
      b.base = -1;
      if (int err = io::before(io::Op::Read, io::Target::Data)) {
        errno = err;
        return false;
      }
      size_t got = 0;
      while (got < kBlockSize) {
        ssize_t r = ::pread(fd_, b.bytes.get() + got, kBlockSize - got, off_t(base + int64_t(got)));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) break;
        got += size_t(r);
      }
      b.base = base;
      // Held bytes are newer than the file's and go over them; they may also reach past the file's
      // end, so the valid length can exceed what was read.
      b.valid = held_.overlay(b.bytes.get(), base, kBlockSize, got);
      if (b.valid < offset + take) {
        b.base = -1;
        return false;
      }
    }
    std::memcpy(out, b.bytes.get() + offset, take);
    out += take;
    n -= take;
    at += int64_t(take);
  }
  return true;
}

// Gathers the bytes while writes are held or a step is open, else writes them through. Both ways
// the cached blocks take them, so readAt sees them at once.
bool DbfFile::writeAt(const void* buf, size_t n, int64_t at) {
  if ((hold_ || step_) && n > 0) {
    held_.add(at, static_cast<const char*>(buf), n);
    cacheWritten(static_cast<const char*>(buf), n, at);
    // A step's bytes wait for its end whatever they come to.
    if (!step_ && held_.bytes() > kHeldLimit && !writeHeld()) return false;
    return true;
  }
  if (!pwriteAll(fd_, buf, n, off_t(at))) {
    // Clearing the cache may change errno, which callers read.
    const int err = errno;
    cache_.clear();  // what reached the file is not known
    errno = err;
    return false;
  }
  cacheWritten(static_cast<const char*>(buf), n, at);
  return true;
}

// Blocks that hold the written bytes take them; a block that ends where the write begins grows.
void DbfFile::cacheWritten(const char* buf, size_t n, int64_t at) {
  if (cache_.empty() || n == 0) return;
  const int64_t end = at + int64_t(n);
  for (auto number = uint64_t(at) / kBlockSize; int64_t(number * kBlockSize) < end; ++number) {
    const int64_t base = int64_t(number * kBlockSize);
    Block& b = cache_[number % kBlocks];
    if (b.base != base) continue;
    const int64_t lo = std::max(at, base);
    const int64_t hi = std::min(end, base + int64_t(kBlockSize));
    if (lo > base + int64_t(b.valid)) continue;  // a gap before the write: leave it to the file
    std::memcpy(b.bytes.get() + (lo - base), buf + (lo - at), size_t(hi - lo));
    b.valid = std::max(b.valid, size_t(hi - base));
  }
}

// Writes the gathered runs and empties held_, even on failure: after the first error the remaining
// runs are dropped and heldLost_ remembers it. Reading methods call it before they go to the file.
bool DbfFile::writeHeld() const {
  if (step_) return true;  // they wait for the step's end
  bool ok = true;
  for (const auto& [at, run] : held_.runs())
    if (ok && !pwriteAll(fd_, run.data(), run.size(), off_t(at))) {
      heldLost_ = errno;
      ok = false;
    }
  held_.clear();
  if (!ok) {
    cache_.clear();  // what reached the file is not known
    errno = heldLost_;
  }
  return ok;
}

// Reads without the cache, then lays the held bytes over the result. A short read is fine where
// those fill the rest, as with records appended in an open step.
bool DbfFile::readThrough(char* out, size_t n, int64_t at, bool ask) const {
  if (int err = ask ? io::before(io::Op::Read, io::Target::Data) : 0) {
    errno = err;
    return false;
  }
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd_, out + got, n - got, off_t(at + int64_t(got)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) break;
    got += size_t(r);
  }
  return held_.overlay(out, at, n, got) >= n;
}

// Turning it off writes what was gathered. A failure is not returned here but stays in heldLost_
// for the next flush.
void DbfFile::holdWrites(bool held) {
  if (!held && hold_ && fd_ >= 0) writeHeld();
  hold_ = held;
}

// Remembers the counts and flags that writes change, so endStep(false) can put them back. Steps do
// not nest: a call during one does nothing.
void DbfFile::beginStep() {
  if (fd_ < 0 || step_) return;
  writeHeld();  // what was gathered before is no part of the step
  stepStart_ = Shape{count_, countOnDisk_, fileSize_, partial_, tailTrue_, written_, dateDirty_};
  step_ = true;
  stepCut_ = false;
}

int DbfFile::endStep(bool keep) {
  if (!step_) return status::Ok;
  // Cleared first, because writeHeld and truncateTo act on the file just when no step is open.
  step_ = false;
  if (!keep) {
    held_.clear();
    // The cached blocks took the step's bytes as they were written.
    cache_.clear();
    count_ = stepStart_.count;
    countOnDisk_ = stepStart_.countOnDisk;
    fileSize_ = stepStart_.fileSize;
    partial_ = stepStart_.partial;
    tailTrue_ = stepStart_.tailTrue;
    written_ = stepStart_.written;
    dateDirty_ = stepStart_.dateDirty;
    return status::Ok;
  }
  if (!held_.empty()) written_ = true;
  // writeHeld empties held_ even when it fails, hence the copy.
  const HeldRuns runs = held_;
  if (!writeHeld()) {
    held_ = runs;  // reads go on seeing the step; the next flush writes them again
    // Later writes have to join the gathered ones; written straight to the file, they would be
    // overwritten by the older bytes at the next flush.
    hold_ = true;
    return statusFromErrno(heldLost_, status::WriteFault);
  }
  if (std::exchange(stepCut_, false) && !truncateTo(fileSize_)) return statusFromErrno(errno, status::WriteFault);
  return status::Ok;
}

bool DbfFile::truncateTo(int64_t size) {
  if (step_) {  // the cut waits for the step's end with the rest
    held_.cut(size);
    stepCut_ = true;
  } else {
    // A held run past `size`, written after the cut, would make the file longer again.
    if (!writeHeld()) return false;
    int err = io::before(io::Op::Write, io::Target::Data);
    if (err != 0 || ::ftruncate(fd_, off_t(size)) != 0) {
      if (err == 0) err = errno;
      cache_.clear();
      errno = err;
      return false;
    }
  }
  // Without this, readAt would go on serving cached bytes from beyond the new end.
  for (Block& b : cache_) {
    if (b.base < 0) continue;
    if (b.base >= size)
      b.base = -1;
    else
      b.valid = std::min(b.valid, size_t(size - b.base));
  }
  return true;
}

}  // namespace pn
