#pragma once
// The record store: the one layer through which the areas open, read, write, delete and find
// records of the indexed data files, addressed by catalogue slot.
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf.h"
#include "platform/index_file.h"
#include "platform/status.h"
#include "store/catalogue.h"
#include "store/define_file.h"
#include "store/dialogs.h"

namespace pn {

class LateReleases;
class StepJournal;
class System;

// The free-chain head and links hold four characters: records above this one are never chained.
constexpr int32_t kLastChainedRecord = 9999;

// Field array: element i holds field i (1..n); element 0 is unused.
using Fields = std::vector<std::string>;
// Key array: element k holds the key of index k (1..number of indexes); element 0 is unused.
using Keys = std::vector<std::string>;

// Result of a positioning operation. On failure key is empty and record 0, so a loop that runs
// while the key begins with a prefix ends at the end of the index.
struct Found {
  std::string key;
  int32_t record = 0;
  bool found = false;
  int status = 0;
  // Not found because the index could not be read (the store has shown why), rather than
  // because no entry is there: a walk that ends so did not reach its end.
  bool fault() const {
    return !found && status != status::Ok && status != status::KeyNotFound && status != status::EndOfIndex;
  }
};

// After a read of the store that gave false: true when it met a fault (an I/O error, a short
// read, a file that could not be opened; the store has shown why), false when there is no such
// record. A deleted record ("~") is read and is no fault either.
bool ReadFailed(int status);

class RecordStore {
 public:
  // dir: the league directory (files are named relative to it).
  RecordStore(FileTable& table, DefineFile& define, Dialogs& dialogs, System& system,
              std::string dir = ".");
  ~RecordStore();

  FileTable& table() { return table_; }
  const CatalogueEntry& entry(int slot) const { return table_[slot]; }
  std::string path(const std::string& fileName) const;

  // Store failures show error boxes while this is on (the start-up file test turns it off).
  bool showErrors = true;
  // While set, the files of the catalogue's slots are read only (an archived season): a write
  // that would change a record or a key of one is refused with status 5 after this is called to
  // say why; a rewrite of a record as it stands passes, and so do the index rebuilds and the
  // work files beyond the catalogue.
  std::function<void()> readOnly;
  // True, once the refusal is said, when the slot's files are read only.
  bool refuseWrite(int slot);

  // Opening an index checks it (the work file's aside, as its users make it anew): one that
  // cannot be read or was left half written, or, at its first open in the run before the data
  // file was written, one whose entry count differs from the data file's live records, is
  // rebuilt from the data file at once.
  // Records of the data file whose flag is not "~"; false when the file cannot be read.
  bool liveRecords(int slot, int32_t& live);

  [[nodiscard]] bool createDataFile(int slot, bool shared, int& status);
  bool openDataFile(int slot, bool shared, int& status);
  bool closeDataFile(int slot, int& status);
  [[nodiscard]] bool createIndex(int slot, int k, bool shared, int& status);
  // Creates index k of a slot, empty and open, in another file (a rebuild's temporary).
  [[nodiscard]] bool createIndexAs(int slot, int k, const std::string& fileName, int& status);
  bool openIndex(int slot, int k, bool shared, int& status);
  bool closeIndex(int slot, int k, int& status);
  // Before the closes of several of a slot's indexes (those marked): their commits made side by
  // side where that pays (IndexFile::commitTogether).
  void commitTogether(int slot, const std::array<bool, kMaxIndexes>& indexes);
  // Opens or closes the data file and all its indexes.
  bool openFile(int slot, bool shared, int& status);
  void closeFile(int slot);
  void closeAll();

  Found firstEntry(int slot, int k);
  Found lastEntry(int slot, int k);
  Found seekKey(int slot, int k, const std::string& key);
  Found findKey(int slot, int k, const std::string& key);
  Found nextEntry(int slot, int k);
  Found previousEntry(int slot, int k);
  Found entryAfterKey(int slot, int k, const std::string& key);
  Found entryBeforeKey(int slot, int k, const std::string& key);

  // The read contract: true with the record's text, a deleted record's ("~") too; false with
  // status NoRecord when the file has no record of that number; false with another status when
  // the record could not be read (ReadFailed): a fault, shown in an error box naming the file
  // ("Error 30 in Get Record PLAYFILE") and counted in readFaults(). A pass that meets a fault
  // stops as not completed; it never skips the record as if it were not there.
  bool readRecord(int slot, int32_t record, std::string& text, int& status);
  // Reads that failed since the store was made: of its data files (records, scans, the header
  // at an open), of its indexes' positionings (a walk that could not go on included) and of
  // "DEFINE.DAT"; a file that could not be opened is not counted (its opener checks that). A
  // pass whose helpers give up quietly on a failed read (a name looked up as "" and the like)
  // compares the count at its end with its start (ReadFaultWatch).
  long readFaults() const;
  // A scan that shows its progress moves the bar, and one that can be aborted looks for Esc, on
  // every this many records.
  static constexpr int32_t kScanProgressStep = 64;
  // Every record whose flag is not "~", in record order, as each(record, text): for a pass over
  // most of a file, where a walk of an index pays an index step and a scattered read per record.
  // The text lasts for the call; each returning false ends the pass. With `keep` the pass goes
  // over the file mapped there, which lasts after it for a caller that comes back to records by
  // number; without, it reads runs of records (no mapping to set up and take down). False when
  // the data file cannot be read: a fault, as readRecord's, and the pass did not reach its end.
  bool scanLiveRecords(int slot, const std::function<bool(int32_t, std::string_view)>& each, int& status,
                       DbfRecords* keep = nullptr);
  bool readRecordFields(int slot, int32_t record, std::string& text, Fields& fields, int& status);
  std::string fieldText(const std::string& record, int slot, int field) const;
  // The same as a view of the record text.
  std::string_view fieldView(std::string_view record, int slot, int field) const;
  void setField(std::string& record, int slot, int field, const std::string& value) const;
  // Fields not listed keep what the record text held (blanks for a new text).
  std::string buildRecord(int slot, const Fields& fields, const std::vector<int>& only = {},
                          const std::string& base = "") const;
  [[nodiscard]] bool writeRecord(int slot, int32_t& record, const std::string& text, int& status);
  [[nodiscard]] bool deleteRecord(int slot, int32_t record, int& status);

  Keys buildKeys(int slot, const std::string& record) const;
  // The key of index k alone, into `key` (its storage reused); with `parts`, only what the first
  // that many key parts make of it (the key's first characters).
  void buildKey(int slot, int k, std::string_view record, std::string& key, int parts = kMaxSegments) const;
  // True when two texts of a slot's records give the same key in every index (their keys' bytes
  // are the same): a rewrite of one by the other leaves the indexes alone.
  bool sameKeys(int slot, std::string_view a, std::string_view b) const;
  [[nodiscard]] bool addKey(int slot, int k, const std::string& key, int32_t record, int& status);
  [[nodiscard]] bool deleteKey(int slot, int k, const std::string& key, int32_t record, int& status);
  [[nodiscard]] bool addKeys(int slot, const Keys& keys, int32_t record, int& status);
  [[nodiscard]] bool deleteKeys(int slot, const Keys& keys, int32_t record, int& status);
  [[nodiscard]] bool updateKeys(int slot, const Keys& oldKeys, const Keys& newKeys, int32_t record, int& status);

  [[nodiscard]] bool addRecordWithKeys(int slot, const Fields& fields, int32_t& record, std::string& text,
                         int& status);
  [[nodiscard]] bool updateRecordWithKeys(int slot, const Fields& fields, int32_t record, const Keys& oldKeys,
                            int& status);
  // The same on whole record texts, for passes that change a few fields of many records.
  [[nodiscard]] bool addTextWithKeys(int slot, const std::string& text, int32_t& record, int& status);
  // The same for many records, their data in one write where the file keeps no free chain (a
  // work file being built: one add each would rewrite the header count each time).
  [[nodiscard]] bool addTextsWithKeys(int slot, const std::vector<std::string>& texts, int& status);
  [[nodiscard]] bool updateTextWithKeys(int slot, const std::string& text, int32_t record, const Keys& oldKeys,
                                        int& status);
  [[nodiscard]] bool writeRecordFields(int slot, int32_t record, const Fields& fields, int& status);
  [[nodiscard]] bool deleteRecordWithKeys(int slot, int32_t record, int& status);

  int32_t recordCount(int slot);
  // An open data file that ended inside a record when it was opened: the cut record's bytes go
  // to a side file next to it (name + ".PART", numbered when that is taken) and the file is cut
  // to whole records. True when there was such a record (record: its number; sideFile: where its
  // bytes went, "" when they could not be kept).
  bool setAsidePartialRecord(int slot, int32_t& record, std::string& sideFile, int& status);
  // Closes the slot's files and removes its data file and index files (in a step, at its end;
  // with `later`, outside one, their blocks are freed on its thread).
  void removeFiles(int slot, LateReleases* later = nullptr);
  // A file of the league directory by name, removed or renamed now, or in a step at its end
  // (listed in its journal entry). For files outside the catalogue's slots.
  void removeLeagueFile(const std::string& name);
  [[nodiscard]] bool renameLeagueFile(const std::string& from, const std::string& to);
  void deleteWorkFile() { removeFiles(slot::WorkFile); }
  // An entry of the program's own in a slot beyond the catalogue's, for a work file's lifetime;
  // releasing it closes its files (they stay on disk).
  int addEntry(const CatalogueEntry& e);
  void releaseEntry(int slot);
  int32_t countWithPrefix(int slot, const std::string& prefix, int k);  // COMNRECD

  // Free-chain head of a slot ("" when the file keeps none), and its writer (flushed at once;
  // st: the status of a failed write).
  std::string freeChainHead(int slot) const;
  [[nodiscard]] bool setFreeChainHead(int slot, int32_t head, int& st);
  [[nodiscard]] bool setFreeChainHead(int slot, int32_t head) {
    int st = 0;
    return setFreeChainHead(slot, head, st);
  }

  // Commits batched index writes of every open index.
  void flushIndexes();

  // Steps (store/store_step.h). Inside one, the writes to the catalogue's data files (not the
  // work files) and to "DEFINE.DAT" are held in memory and reach the disk at the step's commit,
  // after its journal entry ("STEPLOG.$$$"); files it creates have staged names until then.
  bool inStep() const { return stepDepth_ > 0; }
  // Makes every step before on the disk on its own (a checkpoint of the journal), so that no
  // replay of their entries can overtake what follows: before any write that is not in a step
  // (the store does it for its own), and before work that replaces league files whole (the
  // update run, the week load, the import). False, the store having shown why, when it failed:
  // the write must not go on.
  [[nodiscard]] bool settleSteps();

  // For files that nothing trusts before their owner marks them complete (a stamp, a marker that
  // moves on): while deferred, the closes of the slot's data file and indexes leave their writes
  // to the system, and syncDeferred() then syncs the data file, every index and - when the store
  // created one of the slot's files since the directory was last synced so - the directory in
  // one step (one journal commit where each close would take its own). Returns 0 or a status;
  // ends the deferral either way, as deferSyncs(slot, false) does.
  void deferSyncs(int slot, bool deferred);
  bool syncsDeferred(int slot);
  int syncDeferred(int slot);
  // syncDeferred() begun: the slot's files are closed here and their syncs run on beside the
  // caller; the returned wait gives what syncDeferred() returns. The slot may be opened again
  // before it (its writes are then its own).
  // Without indexes only the data file is synced (for a file whose indexes were not written).
  std::function<int()> beginSyncDeferred(int slot, bool withIndexes = true);
  // While held, the slot's data file gathers its writes in memory and writes them together at
  // its next flush, sync or close (DbfFile::holdWrites): for a pass that is run again whole
  // after a kill. Ending the hold writes what was gathered.
  void holdWrites(int slot, bool held);

 private:
  friend class StoreStep;
  void beginStep();
  bool endStep(bool commit);
  bool commitStep();
  void abandonStep();
  void endStepFiles(bool kept);
  // A catalogue file whose writes a step holds (the work files' are derived and go straight on).
  static bool journaled(int slot) { return slot > 0 && slot < slot::Count && slot != slot::WorkFile; }
  bool settledFor(int slot, int& status);
  std::string dataName(int slot);
  bool keptForAnother(int slot);
  std::string indexName(int slot, int k);
  struct StepOp {
    bool rename = false;
    bool index = false;  // an index file's removal
    std::string from, to;
  };
  int stepDepth_ = 0;
  bool stepSpoiled_ = false;        // an inner step was given up after writing
  long stepWrites_ = 0;             // writes of the step so far (to tell a spoiling inner one)
  std::vector<long> innerSteps_;    // the writes seen when each inner step began
  std::vector<StepOp> stepOps_;     // removals and renames at the end, in order
  std::set<std::string> stepRemoved_;  // data files whose removal waits for the end
  std::unique_ptr<StepJournal> journal_;

  struct OpenFile;
  OpenFile& file(int slot);
  void fail(const std::string& message);
  // A read of the slot's data file (k 0) or of its index k that failed: shown and counted.
  void readFailed(int slot, int k, int status);
  // The store's read of one record: the contract of readRecord, on an open data file.
  int readOpen(int slot, int32_t record, std::string& text);
  long readFaults_ = 0;
  // refuseWrite with status 5.
  bool refused(int slot, int& status);
  // Whether the record holds the text already.
  bool unchanged(int slot, int32_t record, const std::string& text);
  Found position(int slot, int k, int (IndexFile::*op)(IndexEntry&));
  Found positioned(int slot, int k, int status, IndexEntry& entry);
  bool ensureData(int slot, bool& opened, int& status);
  bool ensureIndex(int slot, int k, bool& opened, int& status);
  int checkIndex(int slot, int k, int status);
  bool rebuiltAfterFault(int slot, int k, int status);
  void dataWritten(int slot);
  bool repairing_ = false;

  FileTable& table_;
  DefineFile& define_;
  Dialogs& dialogs_;
  System& system_;
  std::string dir_;
  std::vector<std::unique_ptr<OpenFile>> files_;  // by slot
};

// Counts the store's read faults from its making on: met() once one came.
class ReadFaultWatch {
 public:
  explicit ReadFaultWatch(const RecordStore& store) : store_(store), start_(store.readFaults()) {}
  bool met() const { return store_.readFaults() != start_; }

 private:
  const RecordStore& store_;
  long start_;
};

// In-place quicksort of fixed-size records by one key field. Key kinds: -1 int16, -2 int32,
// -3 float, -4 double, n > 0 a text of n characters. direction 0 ascending, else descending.
void SortRecords(void* first, int count, int direction, int elementSize, int keyOffset, int keyKind);

}  // namespace pn
