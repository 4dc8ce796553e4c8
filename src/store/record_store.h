#pragma once
// The record store: the one layer through which the areas open, read, write, delete and find
// records of the indexed data files, addressed by catalogue slot.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf.h"
#include "platform/index_file.h"
#include "store/catalogue.h"
#include "store/define_file.h"
#include "store/dialogs.h"

namespace pn {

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
};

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

  bool readRecord(int slot, int32_t record, std::string& text, int& status);
  // A scan that shows its progress moves the bar, and one that can be aborted looks for Esc, on
  // every this many records.
  static constexpr int32_t kScanProgressStep = 64;
  // Every record whose flag is not "~", in record order, as each(record, text): for a pass over
  // most of a file, where a walk of an index pays an index step and a scattered read per record.
  // The text lasts for the call; each returning false ends the pass. With `keep` the pass goes
  // over the file mapped there, which lasts after it for a caller that comes back to records by
  // number; without, it reads runs of records (no mapping to set up and take down). False when
  // the data file cannot be read.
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
  // Closes the slot's files and removes its data file and index files.
  void removeFiles(int slot);
  void deleteWorkFile() { removeFiles(slot::WorkFile); }
  // An entry of the program's own in a slot beyond the catalogue's, for a work file's lifetime;
  // releasing it closes its files (they stay on disk).
  int addEntry(const CatalogueEntry& e);
  void releaseEntry(int slot);
  int32_t countWithPrefix(int slot, const std::string& prefix, int k);  // COMNRECD

  // Free-chain head of a slot ("" when the file keeps none), and its writer (flushed at once).
  std::string freeChainHead(int slot) const;
  [[nodiscard]] bool setFreeChainHead(int slot, int32_t head);

  // Commits batched index writes of every open index.
  void flushIndexes();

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
  struct OpenFile;
  OpenFile& file(int slot);
  void fail(const std::string& message);
  // refuseWrite with status 5.
  bool refused(int slot, int& status);
  // Whether the record holds the text already.
  bool unchanged(int slot, int32_t record, const std::string& text);
  Found position(int slot, int k, int (IndexFile::*op)(IndexEntry&));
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

// In-place quicksort of fixed-size records by one key field. Key kinds: -1 int16, -2 int32,
// -3 float, -4 double, n > 0 a text of n characters. direction 0 ascending, else descending.
void SortRecords(void* first, int count, int direction, int elementSize, int keyOffset, int keyKind);

}  // namespace pn
