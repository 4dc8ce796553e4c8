#pragma once
// Plain-record access to "DEFINE.DAT": fixed 128-byte records (126 characters of text, CR LF),
// record n at byte (n - 1) * 128. The free-chain heads of the indexed files live here too.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/held_runs.h"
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

  // The record's 126 characters; a record past the end reads as blanks. A read that fails (an
  // I/O error) reads as blanks too, but is a fault: counted (readFaults()) and reported, the
  // first of a run of them, to the report set by onReadFailure.
  std::string read(int n) const;
  // Columns are 1-based; trailing blanks removed.
  std::string value(int n, int column, int length) const;
  // Writes the record whole: the text blank-padded (or cut) to 126 characters, then CR LF.
  // Writes fail as a full disk does; a failure is also kept and reported by the next flush, so a
  // writer that writes several records checks once.
  bool write(int n, const std::string& text);
  // Bytes at a 1-based byte position (free-chain heads).
  std::string readBytes(int64_t position, int length) const;
  // The same; false when the read failed (out then blank).
  bool readBytes(int64_t position, int length, std::string& out) const;
  // The reads that failed since the program began: a pass compares the count before and after.
  long readFaults() const { return readFaults_; }
  void onReadFailure(std::function<void()> report) { readReport_ = std::move(report); }
  bool writeBytes(int64_t position, const std::string& bytes);
  // While set, the file is read only (an archived season): a write that would change it is not
  // made, and this is called to say why; the write fails without a failure for the next flush to
  // report. A write of what is there already passes.
  std::function<void()> readOnly;
  // Forces the writes to the disk; false when it fails or a write since the last flush failed.
  [[nodiscard]] bool flush();
  // The status of the last write, flush or commit that failed (a full disk is DiskFull).
  int lastFailure() const { return lastFailure_; }
  // The flush of a writer that has nothing to undo: a failure goes to the report the run set
  // (an error box), with its status, so it is never silent.
  void commit();
  void onFailure(std::function<void(int status)> report) { report_ = std::move(report); }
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
  const std::string& path() const { return path_; }

  // A step of the store: from beginStep() on writes are held (reads see them) and reach the file
  // only at endStep(true); endStep(false) drops them. Flushes and commits inside a step sync
  // nothing.
  void beginStep();
  bool inStep() const { return step_; }
  bool stepChanged() const { return !held_.empty(); }
  const HeldRuns& stepRuns() const { return held_; }
  int64_t stepSize() const { return size_; }
  // false (errno set) when a write-out failed; the runs stay held then.
  bool endStep(bool keep);
  // Asked before every write outside a step (the store settles its journal of steps, so that
  // replaying an earlier step never overtakes it): false refuses the write.
  void beforeOutsideWrite(std::function<bool()> ask) { outside_ = std::move(ask); }
  // Writes begun (a step's own are counted too).
  long writesBegun() const { return writes_; }

 private:
  int put(int64_t position, const std::string& bytes);  // a status
  int64_t fileSize() const;
  int fd_ = -1;
  std::string path_;
  bool step_ = false;
  HeldRuns held_;
  int64_t size_ = 0;  // the file's size with the held writes
  long writes_ = 0;
  std::function<bool()> outside_;
  int failure_ = 0;      // the status of the first write that failed since the last flush
  int lastFailure_ = 0;
  int batches_ = 0;
  bool commitWaiting_ = false;
  std::function<void(int)> report_;
  std::function<void()> readReport_;
  mutable long readFaults_ = 0;
  mutable bool lastReadFailed_ = false;  // reported once for a run of failed reads
  SideJob commitSync_;        // the sync of a begun commit
  bool commitBegun_ = false;  // waitCommit() has one to wait for
  int commitStatus_ = 0;      // the begun commit's status, set by its sync
};

// Places a value at 1-based columns of a record text, growing it with blanks as needed.
void placeAt(std::string& record, int column, const std::string& value);

}  // namespace pn
