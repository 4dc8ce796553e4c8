#pragma once
// dBASE III data files: the system's fixed-length text records, each starting with its flag byte
// (the dBASE deletion-flag byte), fields declared "A001", "A002", ... of type C.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/held_runs.h"

namespace pn {

struct DbfDate {
  int year = 1994, month = 1, day = 1;
};

// A data file's records mapped into memory for reading, not copied: for a pass that reads most
// of a file, or comes back to its records out of order, without a system call or a copy per
// block. It lasts while the object lives, also after the file is closed; nothing may shorten
// the file meanwhile.
class DbfRecords {
 public:
  DbfRecords() = default;
  ~DbfRecords();
  DbfRecords(const DbfRecords&) = delete;
  DbfRecords& operator=(const DbfRecords&) = delete;
  DbfRecords(DbfRecords&& o) noexcept { *this = std::move(o); }
  DbfRecords& operator=(DbfRecords&& o) noexcept;

  int32_t count() const { return count_; }
  // The text of record n (1..count()), recordLength bytes.
  std::string_view record(int32_t n) const {
    return std::string_view(base_ + first_ + size_t(n - 1) * length_, length_);
  }

 private:
  friend class DbfFile;
  void release();
  std::unique_ptr<char[]> copy_;  // the records copied rather than mapped (a step's held writes)
  char* base_ = nullptr;
  size_t mapped_ = 0;
  size_t first_ = 0;   // where record 1 begins
  size_t length_ = 0;  // record length
  int32_t count_ = 0;
};

class DbfFile {
 public:
  DbfFile() = default;
  ~DbfFile();
  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;
  DbfFile(DbfFile&&) noexcept;
  DbfFile& operator=(DbfFile&&) noexcept;

  // Creates (truncating) a data file whose records hold the flag byte and then fields of the given
  // widths (fields 2..n of the record). Leaves it open. Returns a status.
  int create(const std::string& path, const std::vector<int>& fieldWidths, bool shared,
             DbfDate today);
  // Opens an existing file for reading and writing. recordLength is what the caller expects
  // (0 = accept the file's own); a mismatch gives WrongRecordLength. A header count that disagrees
  // with the file size is repaired from the size.
  int open(const std::string& path, bool shared, int recordLength = 0);
  // Opens an existing file for reading only (a shared lock), to check or copy a file that is not
  // the program's to change: nothing is repaired, and the close leaves every byte as it was.
  // Writes give AccessDenied. A file that is no regular file is refused (AccessDenied) without
  // waiting on it.
  int openReadOnly(const std::string& path, int recordLength = 0);
  // With sync (the rule) the written records reach the disk before it returns.
  int close(bool sync = true);
  bool isOpen() const { return fd_ >= 0; }

  // Record numbers count from 1. The record text is exactly recordLength() bytes.
  int read(int32_t recno, std::string& record) const;
  // recno 0 appends; recno == count()+1 appends too. The header count and the end mark are kept
  // true on every append. Reports the record number used.
  int write(int32_t recno, const std::string& record, int32_t* used = nullptr);
  // Appends whole records, one after another in `records`, in one write, leaving the file as
  // that many single appends would; first: the number of the first. Returns a status.
  int append(std::string_view records, int32_t* first = nullptr);
  int32_t count() const { return count_; }
  // Counts the records whose flag byte is not the deleted mark "~".
  int countLive(int32_t& live) const;
  // Maps the file's whole records as they are now. Returns a status.
  int mapRecords(DbfRecords& out) const;
  // Gives each(recno, text) every record in file order, a run of records per read past the block
  // cache (a pass over the whole file must not push out what the walks keep); the text lasts for
  // the call, and each returning false ends the pass. Returns a status.
  int scan(const std::function<bool(int32_t, std::string_view)>& each) const;
  // Bytes after the last whole record as the file was opened (a record cut short), and what they
  // hold; the next flush or close cuts them off.
  int64_t partialBytes() const { return partial_; }
  int readPartial(std::string& bytes) const;
  int recordLength() const { return recordLength_; }
  // The declared field widths (the flag byte not among them) and the header's own record count,
  // for callers that check a file from outside against the layout they expect.
  const std::vector<int>& fieldWidths() const { return fieldWidths_; }
  int64_t headerCount() const { return countOnDisk_; }
  int headerLength() const { return headerLength_; }
  // Stamps the header's last-update date at the next write.
  void setUpdateDate(DbfDate d) {
    date_ = d;
    dateDirty_ = true;
  }
  // Makes the header count and the end mark true on disk (no sync: close() forces written data
  // to the disk).
  int flush();
  // flush(), then forces what was written through this handle to the disk. Once synced, a file
  // written no more is not synced again: a sync with nothing to write still flushes the disk's
  // cache.
  int sync();
  // flush(), then true when something written through this handle since it was opened or last
  // synced may not be on the disk.
  bool unsynced();
  // While held, writes gather in memory (reads through this handle see them) and go to the file
  // together, in as few writes as they cover, at the next flush, sync or close, when holding
  // ends, or when too much is waiting. For a pass of many writes that is repeated whole after a
  // kill: what was still gathered is lost with the process.
  void holdWrites(bool held);

  // A step: from beginStep() on every write is held, as holdWrites holds it, and nothing reaches
  // the file, whatever is read, flushed or cut, until endStep(true) writes it out (the file then
  // cut to its size) or endStep(false) drops it (count, size and cache back to what the file
  // holds). Reads through this handle, passes and maps included, see the held bytes.
  void beginStep();
  bool inStep() const { return step_; }
  // What the step changed: its runs, and the file's size after them.
  bool stepChanged() const { return !held_.empty() || fileSize_ != stepStart_.fileSize; }
  const HeldRuns& stepRuns() const { return held_; }
  int64_t stepSize() const { return fileSize_; }
  // endStep(true) returns a status; a failed write-out keeps the runs held (reads still see them,
  // the next flush tries again) and is reported by every later flush and the close.
  int endStep(bool keep);

 private:
  // Reads go through a small cache of file blocks that every write through this handle keeps
  // true, so a walk costs a system call per block, not per record.
  struct Block {
    int64_t base = -1;  // file offset of the block, -1 when unused
    size_t valid = 0;   // bytes of the file it holds from base
    std::unique_ptr<char[]> bytes;
  };
  static constexpr size_t kBlockSize = 16384;
  static constexpr size_t kBlocks = 64;  // direct-mapped by block number
  static constexpr size_t kHeldLimit = size_t(8) << 20;
  bool readAt(char* out, size_t n, int64_t at) const;
  // Reads past the block cache, the held bytes laid over what the file holds; asks the fault
  // seam first unless the caller asked it for this read already.
  bool readThrough(char* out, size_t n, int64_t at, bool ask = true) const;
  // Writes out what holding gathered; false (errno set) when a write failed.
  bool writeHeld() const;
  bool writeAt(const void* buf, size_t n, int64_t at);
  bool truncateTo(int64_t size);
  void cacheWritten(const char* buf, size_t n, int64_t at);

  int writeHeaderCount();
  int makeTrue();
  int openWith(const std::string& path, int flags, bool shared, int recordLength);
  int syncData();  // the fault seam, then fdatasync: a status
  int fd_ = -1;
  bool readOnly_ = false;
  int32_t count_ = 0;
  int recordLength_ = 0;
  int headerLength_ = 0;
  DbfDate date_{};
  bool dateDirty_ = false;
  int64_t countOnDisk_ = 0;  // what the header says
  int64_t fileSize_ = 0;
  int64_t partial_ = 0;
  bool tailTrue_ = true;     // the file ends with the end mark right after the last whole record
  bool written_ = false;     // written since opened or synced: close() forces it to the disk
  std::vector<int> fieldWidths_;
  std::string buffer_;       // one record and the end mark, reused by appends
  mutable std::vector<Block> cache_;  // kBlocks once the first read comes
  bool hold_ = false;
  // Gathered writes.
  mutable HeldRuns held_;
  mutable int heldLost_ = 0;  // errno of a gathered write that failed, reported until the close
  bool step_ = false;
  bool stepCut_ = false;  // the step cut the file short
  struct Shape {
    int32_t count = 0;
    int64_t countOnDisk = 0, fileSize = 0, partial = 0;
    bool tailTrue = true, written = false, dateDirty = false;
  } stepStart_;  // the file as the step began
};

}  // namespace pn
