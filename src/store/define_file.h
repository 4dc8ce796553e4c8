#pragma once
// Plain-record access to "DEFINE.DAT": fixed 128-byte records (126 characters of text, CR LF),
// record n at byte (n - 1) * 128. The free-chain heads of the indexed files live here too.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/side_jobs.h"

namespace pn {

class DefineFile {
 public:
  static constexpr int kRecordLength = 128;
  static constexpr int kTextLength = kRecordLength - 2;
  static constexpr int kRecords = 300;  // a league's settings file holds this many records

  DefineFile() = default;
  ~DefineFile();
  DefineFile(const DefineFile&) = delete;
  DefineFile& operator=(const DefineFile&) = delete;

  int open(const std::string& path, bool shared);  // status
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // The record's 126 characters; a record past the end (or a short read) reads as blanks.
  std::string read(int n) const;
  // Columns are 1-based; trailing blanks removed.
  std::string value(int n, int column, int length) const;
  // Writes the record whole: the text blank-padded (or cut) to 126 characters, then CR LF.
  // Writes fail as a full disk does; a failure is also kept and reported by the next flush, so a
  // writer that writes several records checks once.
  bool write(int n, const std::string& text);
  // Bytes at a 1-based byte position (free-chain heads).
  std::string readBytes(int64_t position, int length) const;
  bool writeBytes(int64_t position, const std::string& bytes);
  // While set, the file is read only (an archived season): a write that would change it is not
  // made, and this is called to say why; the write fails without a failure for the next flush to
  // report. A write of what is there already passes.
  std::function<void()> readOnly;
  // Forces the writes to the disk; false when it fails or a write since the last flush failed.
  [[nodiscard]] bool flush();
  // The flush of a writer that has nothing to undo: a failure goes to the report the run set
  // (an error box), so it is never silent.
  void commit();
  void onFailure(std::function<void()> report) { report_ = std::move(report); }
  // commit() begun: the seam is asked here and the sync runs beside the caller until
  // waitCommit(), which reports a failure as commit() does and answers false then (true when no
  // commit was begun). close() waits for it too.
  void beginCommit();
  bool waitCommit();
  // While a batch lives, commits wait for its end, which commits once: for a step that saves
  // several settings and is repeated whole when it is interrupted.
  class Batch {
   public:
    explicit Batch(DefineFile& define) : define_(define) { ++define_.batches_; }
    ~Batch() {
      if (!ended_ && --define_.batches_ == 0 && std::exchange(define_.commitWaiting_, false)) define_.commit();
    }
    // Ends the batch here with its commit begun (beginCommit), for a caller that waits for it
    // beside other syncs.
    void endWithCommitBegun() {
      if (std::exchange(ended_, true)) return;
      if (--define_.batches_ == 0 && std::exchange(define_.commitWaiting_, false)) define_.beginCommit();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    DefineFile& define_;
    bool ended_ = false;
  };
  int32_t recordCount() const;

 private:
  bool put(int64_t position, const std::string& bytes);
  int fd_ = -1;
  bool failed_ = false;  // a write failed since the last flush
  int batches_ = 0;
  bool commitWaiting_ = false;
  std::function<void()> report_;
  SideJob commitSync_;        // the sync of a begun commit
  bool commitBegun_ = false;  // waitCommit() has one to wait for
  bool commitSynced_ = false;
};

// Places a value at 1-based columns of a record text, growing it with blanks as needed.
void placeAt(std::string& record, int column, const std::string& value);

}  // namespace pn
