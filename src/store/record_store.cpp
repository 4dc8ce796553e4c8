#include "store/record_store.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "platform/io_faults.h"
#include "platform/late_release.h"
#include "platform/status.h"
#include "store/file_checks.h"
#include "store/step_journal.h"
#include "platform/system.h"
#include "platform/text.h"

namespace pn {

struct RecordStore::OpenFile {
  DbfFile data;
  std::array<IndexFile, kMaxIndexes> indexes;
  std::array<bool, kMaxIndexes> checked{};  // compared with the data file in this run
  bool written = false;                     // the data file was written in this run
  int32_t live = -1;                        // live records, -1 until counted
  bool deferSyncs = false;                  // closes leave the syncs to syncDeferred()
  bool holdWrites = false;                  // the data file gathers its writes (DbfFile::holdWrites)
  bool created = false;                     // a file was created since the directory was last synced
  int lostWrites = 0;                       // a failed close of held or unsynced writes, for the next sync
  // Steps: a file made in the step has staged names until its end; files closed in a step stay
  // open to its end (the data file's writes are held there, an index keeps its writing mark
  // until they are out).
  bool staged = false;
  std::string openedAs;  // the data file the handle is of (the week play file's name moves)
  bool parkedData = false;
  std::array<bool, kMaxIndexes> parked{};
  std::array<bool, kMaxIndexes> stepWrote{};  // the step wrote the index
};

namespace {
std::string num(int n) { return std::to_string(n); }
// A failure's box: its line with the status as messages quote it, and why, for a full disk.
std::string failureText(const std::string& before, int st, const std::string& after) {
  return before + num(quotedStatus(st)) + after + diskFullLine(st);
}
DbfDate today(System& sys) {
  DateTime t = sys.now();
  return DbfDate{t.year, t.month, t.day};
}
// The text of a field, trailing blanks removed.
std::string_view fieldOf(std::string_view record, const CatalogueEntry& e, int field) {
  if (field < 1 || field > e.fieldCount()) return {};
  const auto start = static_cast<size_t>(e.starts[static_cast<size_t>(field)] - 1);
  if (start >= record.size()) return {};
  const auto width = static_cast<size_t>(e.widths[static_cast<size_t>(field)]);
  size_t n = std::min(width, record.size() - start);
  while (n > 0 && record[start + n - 1] == ' ') --n;
  return record.substr(start, n);
}
// The same into out (its storage reused).
void fieldInto(const std::string& record, const CatalogueEntry& e, int field, std::string& out) {
  out.assign(fieldOf(record, e, field));
}
// The value left-justified in the field's place.
void putField(std::string& record, const CatalogueEntry& e, int field, const std::string& value) {
  if (field < 1 || field > e.fieldCount()) return;
  if (record.size() != static_cast<size_t>(e.recordLength))
    record.resize(static_cast<size_t>(e.recordLength), ' ');
  const auto w = static_cast<size_t>(e.widths[static_cast<size_t>(field)]);
  const auto at = static_cast<size_t>(e.starts[static_cast<size_t>(field)] - 1);
  if (at + w > record.size()) {  // a layout wider than its record length: the text grows
    record.replace(at, w, padRight(value, w));
    return;
  }
  const size_t n = std::min(value.size(), w);
  char* p = record.data() + at;
  std::memcpy(p, value.data(), n);
  std::memset(p + n, ' ', w - n);
}
// Parses a free-chain number ("12  "); 0 when blank or not a number.
int32_t chainNumber(const std::string& text) {
  std::string t = trimRight(text);
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<int32_t>(std::atol(t.c_str()));
}
}  // namespace

RecordStore::RecordStore(FileTable& table, DefineFile& define, Dialogs& dialogs, System& system,
                         std::string dir)
    : table_(table),
      define_(define),
      dialogs_(dialogs),
      system_(system),
      dir_(std::move(dir)),
      files_(static_cast<size_t>(table.slotLimit())) {
  define_.beforeOutsideWrite([this] { return settleSteps(); });
}

RecordStore::~RecordStore() {
  while (stepDepth_ > 0) endStep(false);
  closeAll();
  define_.beforeOutsideWrite({});
}

std::string RecordStore::path(const std::string& fileName) const {
  if (dir_.empty() || dir_ == ".") return fileName;
  return (std::filesystem::path(dir_) / fileName).string();
}

RecordStore::OpenFile& RecordStore::file(int s) {
  auto& f = files_.at(static_cast<size_t>(s));
  if (!f) f = std::make_unique<OpenFile>();
  return *f;
}

void RecordStore::fail(const std::string& message) {
  if (showErrors) dialogs_.errorBox(message, 2);
}

bool ReadFailed(int st) { return st != status::Ok && st != status::NoRecord; }

long RecordStore::readFaults() const { return readFaults_ + define_.readFaults(); }

void RecordStore::readFailed(int s, int k, int st) {
  ++readFaults_;
  const CatalogueEntry& e = table_[s];
  if (st == status::WriteFault)  // writes held in memory had to go out before the file was read
    fail("Error " + num(st) + " in Put Record " + e.name);
  else if (k == 0)
    fail("Error " + num(st) + " in Get Record " + e.name);
  else
    fail("Error " + num(st) + " Reading Index " + e.name + "I" + TwoDigits(k));
}

int RecordStore::readOpen(int s, int32_t record, std::string& text) {
  DbfFile& data = file(s).data;
  const int st = record < 1 || record > data.count() ? status::NoRecord : data.read(record, text);
  if (st != status::Ok) {
    text.clear();
    if (st != status::NoRecord) readFailed(s, 0, st);
  }
  return st;
}

// The slot's files kept open by the step are those of another name (the week play file of
// another week).
bool RecordStore::keptForAnother(int s) {
  OpenFile& f = file(s);
  if (!inStep() || f.openedAs.empty() || f.openedAs == table_[s].dataFileName()) return false;
  return f.parkedData || std::find(f.parked.begin(), f.parked.end(), true) != f.parked.end();
}

std::string RecordStore::dataName(int s) {
  return table_[s].dataFileName() + (file(s).staged ? kStagedSuffix : "");
}

std::string RecordStore::indexName(int s, int k) {
  return table_[s].indexFileName(k) + (file(s).staged ? kStagedSuffix : "");
}

// A write to a catalogue file outside a step settles the steps before it first; inside one it
// is counted.
bool RecordStore::settledFor(int s, int& st) {
  if (!journaled(s)) return true;
  if (inStep()) {
    ++stepWrites_;
    return true;
  }
  if (settleSteps()) return true;
  st = status::WriteFault;
  return false;
}

bool RecordStore::refuseWrite(int s) {
  if (!readOnly || s == slot::WorkFile || s >= slot::Count) return false;
  readOnly();
  return true;
}

bool RecordStore::refused(int s, int& st) {
  if (!refuseWrite(s)) return false;
  st = status::AccessDenied;
  return true;
}

bool RecordStore::unchanged(int s, int32_t record, const std::string& text) {
  std::string now;
  int st = 0;
  return record > 0 && readRecord(s, record, now, st) && now == text;
}

bool RecordStore::createDataFile(int s, bool shared, int& st) {
  if (refused(s, st)) return false;
  CatalogueEntry& e = table_[s];
  OpenFile& f = file(s);
  if (f.data.isOpen()) f.data.close();
  std::vector<int> widths(e.widths.begin() + std::min<size_t>(2, e.widths.size()), e.widths.end());
  int total = 1;  // the flag byte
  for (int w : widths) total += w;
  if (total != e.recordLength) {  // an entry set up in code whose fields do not make its records
    st = status::WrongRecordLength;
    e.dataOpen = false;
    return false;
  }
  if (!settledFor(s, st)) {
    e.dataOpen = false;
    return false;
  }
  if (inStep() && journaled(s)) {
    // The file replaces the one of its name at the step's end: until then it has a name of its
    // own, and what the step wrote into the old one goes with it.
    f.parkedData = false;
    f.staged = true;
    stepRemoved_.erase(e.dataFileName());
  }
  dataWritten(s);
  f.created = true;
  f.openedAs = e.dataFileName();
  st = f.data.create(path(dataName(s)), widths, shared, today(system_));
  e.dataOpen = st == status::Ok;
  if (e.dataOpen) {  // a new file: its indexes are compared with no records
    f.written = false;
    f.live = 0;
  }
  return e.dataOpen;
}

bool RecordStore::openDataFile(int s, bool shared, int& st) {
  CatalogueEntry& e = table_[s];
  OpenFile& f = file(s);
  if (f.data.isOpen() && !keptForAnother(s)) {
    f.parkedData = false;
    e.dataOpen = true;
    st = status::Ok;
    return true;
  }
  if (f.data.isOpen()) {
    // A step keeps one file of a slot: the held writes of another stay its own.
    stepSpoiled_ = true;
    st = status::TooManyOpenFiles;
    e.dataOpen = false;
    fail("Error " + num(st) + " Opening File " + e.name);
    return false;
  }
  if (inStep() && stepRemoved_.count(e.dataFileName()) > 0) {
    st = status::FileNotFound;  // removed by the step
    e.dataOpen = false;
    fail("Error " + num(st) + " Opening File " + e.name);
    return false;
  }
  st = f.data.open(path(dataName(s)), shared, e.recordLength);
  f.openedAs = e.dataFileName();
  if (st != status::Ok) {
    e.dataOpen = false;
    if (st == status::ReadFault) ++readFaults_;  // its header could not be read
    fail(failureText("Error ", st, " Opening File " + e.name));
    return false;
  }
  f.data.setUpdateDate(today(system_));
  f.data.holdWrites(f.holdWrites);
  if (inStep() && journaled(s) && !f.staged) f.data.beginStep();
  e.dataOpen = true;
  return true;
}

bool RecordStore::closeDataFile(int s, int& st) {
  CatalogueEntry& e = table_[s];
  st = status::Ok;
  if (files_[static_cast<size_t>(s)] && file(s).data.isOpen()) {
    OpenFile& f = file(s);
    if (f.data.inStep()) {  // its writes wait for the step's end
      f.parkedData = true;
      e.dataOpen = false;
      return true;
    }
    st = f.data.close(!f.deferSyncs);
    if (st != status::Ok && (f.deferSyncs || f.holdWrites) && f.lostWrites == 0) f.lostWrites = st;
  }
  e.dataOpen = false;
  return st == status::Ok;
}

bool RecordStore::createIndex(int s, int k, bool, int& st) {
  if (k < 1 || k > table_[s].indexCount) {
    st = status::BadHandle;
    return false;
  }
  return createIndexAs(s, k, indexName(s, k), st);
}

bool RecordStore::createIndexAs(int s, int k, const std::string& fileName, int& st) {
  CatalogueEntry& e = table_[s];
  if (k < 1 || k > e.indexCount) {
    st = status::BadHandle;
    return false;
  }
  OpenFile& f = file(s);
  const auto i = static_cast<size_t>(k - 1);
  IndexFile& ix = f.indexes[i];
  // An index the step wrote and now replaces keeps its mark: the step may yet be given up.
  if (ix.isOpen() && std::exchange(f.stepWrote[i], false))
    ix.closeKeepingMark();
  else if (ix.isOpen())
    ix.close();
  f.parked[i] = false;
  st = ix.create(path(fileName), e.indexes[i].keyLength);
  f.created = true;
  e.indexOpen[static_cast<size_t>(k - 1)] = st == status::Ok;
  f.checked[static_cast<size_t>(k - 1)] = true;
  return st == status::Ok;
}

bool RecordStore::openIndex(int s, int k, bool, int& st) {
  CatalogueEntry& e = table_[s];
  if (k < 1 || k > e.indexCount) {
    st = status::BadHandle;
    return false;
  }
  IndexFile& ix = file(s).indexes[static_cast<size_t>(k - 1)];
  if (ix.isOpen() && keptForAnother(s)) {
    stepSpoiled_ = true;
    st = status::TooManyOpenFiles;
    e.indexOpen[static_cast<size_t>(k - 1)] = false;
    fail("Error " + num(st) + " Opening Index " + e.name + "I" + TwoDigits(k));
    return false;
  }
  if (ix.isOpen()) {
    file(s).parked[static_cast<size_t>(k - 1)] = false;
    e.indexOpen[static_cast<size_t>(k - 1)] = true;
    st = status::Ok;
    return true;
  }
  st = ix.open(path(indexName(s, k)), e.indexes[static_cast<size_t>(k - 1)].keyLength);
  if (s != slot::WorkFile) st = checkIndex(s, k, st);
  if (st != status::Ok) {
    e.indexOpen[static_cast<size_t>(k - 1)] = false;
    fail(failureText("Error ", st, " Opening Index " + e.name + "I" + TwoDigits(k)));
    return false;
  }
  e.indexOpen[static_cast<size_t>(k - 1)] = true;
  return true;
}

// The data file is the truth and its indexes are derived: an index that disagrees with it is
// rebuilt, never trusted. The count is compared only while the run has not written the data
// file, since a write and its keys are two steps.
int RecordStore::checkIndex(int s, int k, int st) {
  OpenFile& f = file(s);
  const auto i = static_cast<size_t>(k - 1);
  IndexFile& ix = f.indexes[i];
  const CatalogueEntry& e = table_[s];
  std::string why;
  if (st == status::DamagedIndex) {
    why = "is damaged";
  } else if (st != status::Ok) {
    return st;
  } else if (ix.wasLeftWriting()) {
    why = "was not closed properly";
  } else if (!f.checked[i]) {
    int64_t entries = 0;
    int32_t live = 0;
    if (ix.verify(entries) != status::Ok)
      why = "is damaged";
    else if (!f.written && liveRecords(s, live) && entries != live)
      why =
          "holds " + std::to_string(entries) + " entries for " + std::to_string(live) + " records";
  }
  if (why.empty()) {
    f.checked[i] = true;
    return st;
  }
  if (ix.isOpen()) ix.close();  // its file is replaced: what it says no longer matters
  if (repairing_) return status::DamagedIndex;
  repairing_ = true;
  const bool rebuilt = RepairIndex(
      *this, dialogs_, s, k,
      "Index " + e.indexFileName(k) + " " + why + "!It is rebuilt from " + e.dataFileName());
  repairing_ = false;
  if (!rebuilt) return status::DamagedIndex;
  st = ix.open(path(indexName(s, k)), e.indexes[i].keyLength);
  f.checked[i] = st == status::Ok;
  return st;
}

bool RecordStore::liveRecords(int s, int32_t& live) {
  OpenFile& f = file(s);
  if (f.live < 0) {
    bool opened = false;
    int st = 0;
    const bool shown = showErrors;
    showErrors = false;
    // A count that could not be made gives the check up; it is no fault of the pass that opened
    // the index (the file's own reads say so when they fail).
    const long faults = readFaults_;
    const bool ok = ensureData(s, opened, st) && f.data.countLive(f.live) == status::Ok;
    readFaults_ = faults;
    showErrors = shown;
    if (!ok) f.live = -1;
    if (opened) closeDataFile(s, st);
  }
  live = f.live;
  return live >= 0;
}

void RecordStore::dataWritten(int s) {
  OpenFile& f = file(s);
  f.written = true;
  f.live = -1;
}

bool RecordStore::closeIndex(int s, int k, int& st) {
  CatalogueEntry& e = table_[s];
  st = status::Ok;
  if (k < 1 || k > kMaxIndexes) return true;
  if (files_[static_cast<size_t>(s)]) {
    OpenFile& f = file(s);
    const auto i = static_cast<size_t>(k - 1);
    IndexFile& ix = f.indexes[i];
    if (ix.isOpen() && inStep() && f.stepWrote[i])
      f.parked[i] = true;  // its writing mark stays until the step's data is out
    else if (ix.isOpen())
      st = ix.close(!f.deferSyncs);
  }
  e.indexOpen[static_cast<size_t>(k - 1)] = false;
  return st == status::Ok;
}

bool RecordStore::openFile(int s, bool shared, int& st) {
  if (!openDataFile(s, shared, st)) return false;
  for (int k = 1; k <= table_[s].indexCount; ++k)
    if (!openIndex(s, k, shared, st)) return false;
  return true;
}

void RecordStore::commitTogether(int s, const std::array<bool, kMaxIndexes>& indexes) {
  if (!files_[static_cast<size_t>(s)]) return;
  std::vector<IndexFile*> open;
  // An index a step wrote stays open, its mark set, to the step's end: its close comes then.
  for (size_t i = 0; i < indexes.size(); ++i)
    if (indexes[i] && file(s).indexes[i].isOpen() && !(inStep() && file(s).stepWrote[i]))
      open.push_back(&file(s).indexes[i]);
  IndexFile::commitTogether(open, !file(s).deferSyncs);
}

void RecordStore::closeFile(int s) {
  std::array<bool, kMaxIndexes> all;
  all.fill(true);
  commitTogether(s, all);
  int st = 0;
  for (int k = 1; k <= kMaxIndexes; ++k) closeIndex(s, k, st);
  closeDataFile(s, st);
}

void RecordStore::closeAll() {
  for (int s = 0; s < static_cast<int>(files_.size()); ++s)
    if (files_[static_cast<size_t>(s)]) closeFile(s);
  if (!inStep() && settleSteps() && journal_) journal_->close();
}

void RecordStore::flushIndexes() {
  for (auto& f : files_)
    if (f)
      for (auto& ix : f->indexes)
        if (ix.isOpen()) ix.flush();
}

void RecordStore::deferSyncs(int s, bool deferred) { file(s).deferSyncs = deferred; }

bool RecordStore::syncsDeferred(int s) { return file(s).deferSyncs; }

int RecordStore::syncDeferred(int s) { return beginSyncDeferred(s)(); }

std::function<int()> RecordStore::beginSyncDeferred(int s, bool withIndexes) {
  OpenFile& f = file(s);
  // A data file synced and written no more since is left out.
  const bool dataSynced = f.data.isOpen() && !f.data.unsynced();
  closeFile(s);
  f.deferSyncs = false;
  const CatalogueEntry& e = table_[s];
  std::vector<std::string> paths;
  if (!dataSynced) paths.push_back(path(e.dataFileName()));
  for (int k = 1; withIndexes && k <= e.indexCount; ++k) paths.push_back(path(e.indexFileName(k)));
  auto syncs = std::make_shared<io::FileSyncs>(paths, io::Target::Any);
  // The directory holds the names: it needs a sync only when one of them is new.
  const bool created = std::exchange(f.created, false);
  const int lost = std::exchange(f.lostWrites, 0);
  return [this, s, syncs, created, lost] {
    int err = syncs->wait();
    if (err == 0 && created) err = io::syncDirectory(path("."));
    if (err != 0 && created) file(s).created = true;  // the next sync tries the directory again
    if (lost != status::Ok) return lost;
    return err == 0 ? status::Ok : statusFromErrno(err, status::WriteFault);
  };
}

void RecordStore::holdWrites(int s, bool held) {
  OpenFile& f = file(s);
  f.holdWrites = held;
  if (f.data.isOpen()) f.data.holdWrites(held);
}

bool RecordStore::ensureData(int s, bool& opened, int& st) {
  opened = false;
  if (files_[static_cast<size_t>(s)] && file(s).data.isOpen()) {
    st = status::Ok;
    return true;
  }
  if (!openDataFile(s, true, st)) return false;
  opened = true;
  return true;
}

bool RecordStore::ensureIndex(int s, int k, bool& opened, int& st) {
  opened = false;
  if (k < 1 || k > table_[s].indexCount) {
    st = status::BadHandle;
    return false;
  }
  if (files_[static_cast<size_t>(s)] && file(s).indexes[static_cast<size_t>(k - 1)].isOpen()) {
    st = status::Ok;
    return true;
  }
  if (!openIndex(s, k, true, st)) return false;
  opened = true;
  return true;
}

// ---- positioning ----

namespace {
Found fromEntry(int st, IndexEntry& e) {
  Found f;
  f.status = st;
  if (st == status::Ok) {
    f.key = std::move(e.key);
    f.record = e.record;
    f.found = true;
  }
  return f;
}
}  // namespace

Found RecordStore::position(int s, int k, int (IndexFile::*op)(IndexEntry&)) {
  Found f;
  if (k < 1 || k > table_[s].indexCount || !files_[static_cast<size_t>(s)] ||
      !file(s).indexes[static_cast<size_t>(k - 1)].isOpen()) {
    f.status = status::BadHandle;
    return f;
  }
  IndexEntry e;
  IndexFile& ix = file(s).indexes[static_cast<size_t>(k - 1)];
  int st = (ix.*op)(e);
  if (rebuiltAfterFault(s, k, st) && (op == &IndexFile::first || op == &IndexFile::last))
    st = (ix.*op)(e);
  return positioned(s, k, st, e);
}

// A positioning that could not read the index is a fault, shown and counted; so is one left
// damaged (its rebuild has said so), a walk's step after a rebuild among them: the walk lost
// its place with the old file and did not reach its end.
Found RecordStore::positioned(int s, int k, int st, IndexEntry& e) {
  if (st == status::ReadFault)
    readFailed(s, k, st);
  else if (st == status::DamagedIndex)
    ++readFaults_;
  return fromEntry(st, e);
}

// An index found damaged after its open is rebuilt at once and the step asked again; a walk's
// next or previous step is not (its position went with the old file), so the walk ends.
bool RecordStore::rebuiltAfterFault(int s, int k, int st) {
  if (st != status::DamagedIndex || s == slot::WorkFile) return false;
  const int rebuilt = checkIndex(s, k, status::DamagedIndex);
  table_[s].indexOpen[static_cast<size_t>(k - 1)] = rebuilt == status::Ok;
  return rebuilt == status::Ok;
}

Found RecordStore::firstEntry(int s, int k) {
  bool opened = false;
  Found f;
  if (!ensureIndex(s, k, opened, f.status)) return f;
  f = position(s, k, &IndexFile::first);
  int st = 0;
  if (opened) closeIndex(s, k, st);
  return f;
}

Found RecordStore::lastEntry(int s, int k) {
  bool opened = false;
  Found f;
  if (!ensureIndex(s, k, opened, f.status)) return f;
  f = position(s, k, &IndexFile::last);
  int st = 0;
  if (opened) closeIndex(s, k, st);
  return f;
}

Found RecordStore::findKey(int s, int k, const std::string& key) {
  bool opened = false;
  Found f;
  if (!ensureIndex(s, k, opened, f.status)) return f;
  IndexEntry e;
  IndexFile& ix = file(s).indexes[static_cast<size_t>(k - 1)];
  int fst = ix.findExact(key, e);
  if (rebuiltAfterFault(s, k, fst)) fst = ix.findExact(key, e);
  f = positioned(s, k, fst, e);
  int st = 0;
  if (opened) closeIndex(s, k, st);
  return f;
}

Found RecordStore::seekKey(int s, int k, const std::string& key) {
  bool opened = false;
  Found f;
  if (!ensureIndex(s, k, opened, f.status)) return f;
  IndexFile& ix = file(s).indexes[static_cast<size_t>(k - 1)];
  IndexEntry e;
  auto seek = [&] {
    int st = ix.findExact(key, e);
    if (st != status::Ok) st = ix.findNotLess(key, e);
    if (st == status::KeyNotFound || st == status::EndOfIndex) st = ix.last(e);
    return st;
  };
  int st = seek();
  if (rebuiltAfterFault(s, k, st)) st = seek();
  f = positioned(s, k, st, e);
  int cst = 0;
  if (opened) closeIndex(s, k, cst);
  return f;
}

Found RecordStore::nextEntry(int s, int k) { return position(s, k, &IndexFile::next); }
Found RecordStore::previousEntry(int s, int k) { return position(s, k, &IndexFile::previous); }

Found RecordStore::entryAfterKey(int s, int k, const std::string& key) {
  Found f = position(s, k, &IndexFile::first);  // checks the index is open
  if (f.status == status::BadHandle) return f;
  IndexEntry e;
  IndexFile& ix = file(s).indexes[static_cast<size_t>(k - 1)];
  int st = ix.findExact(key, e);
  if (st == status::Ok) st = ix.next(e);
  return positioned(s, k, st, e);
}

Found RecordStore::entryBeforeKey(int s, int k, const std::string& key) {
  Found f = position(s, k, &IndexFile::first);
  if (f.status == status::BadHandle) return f;
  IndexEntry e;
  IndexFile& ix = file(s).indexes[static_cast<size_t>(k - 1)];
  int st = ix.findExact(key, e);
  if (st == status::Ok) st = ix.previous(e);
  return positioned(s, k, st, e);
}

// ---- records ----

bool RecordStore::readRecord(int s, int32_t record, std::string& text, int& st) {
  bool opened = false;
  text.clear();
  if (!ensureData(s, opened, st)) return false;  // the open has said why
  st = readOpen(s, record, text);
  int cst = 0;
  if (opened) closeDataFile(s, cst);
  return st == status::Ok;
}

bool RecordStore::scanLiveRecords(int s, const std::function<bool(int32_t, std::string_view)>& each, int& st,
                                  DbfRecords* keep) {
  bool opened = false;
  if (!ensureData(s, opened, st)) return false;
  auto live = [&each](int32_t r, std::string_view text) { return text[0] == '~' || each(r, text); };
  if (keep) {
    st = file(s).data.mapRecords(*keep);
    for (int32_t r = 1; st == status::Ok && r <= keep->count(); ++r)
      if (!live(r, keep->record(r))) break;
  } else {
    st = file(s).data.scan(live);
  }
  if (st != status::Ok) readFailed(s, 0, st);
  int cst = 0;
  if (opened) closeDataFile(s, cst);
  return st == status::Ok;
}

bool RecordStore::readRecordFields(int s, int32_t record, std::string& text, Fields& fields, int& st) {
  bool ok = readRecord(s, record, text, st);
  const CatalogueEntry& e = table_[s];
  const auto n = static_cast<size_t>(e.fieldCount()) + 1;
  // The caller's strings are reused: a walk that reads field after field allocates nothing.
  fields.resize(n);
  fields[0].clear();
  for (size_t i = 1; i < n; ++i) {
    if (ok)
      fieldInto(text, e, static_cast<int>(i), fields[i]);
    else
      fields[i].clear();
  }
  return ok;
}

std::string_view RecordStore::fieldView(std::string_view record, int s, int field) const {
  return fieldOf(record, table_[s], field);
}

std::string RecordStore::fieldText(const std::string& record, int s, int field) const {
  std::string out;
  fieldInto(record, table_[s], field, out);
  return out;
}

void RecordStore::setField(std::string& record, int s, int field, const std::string& value) const {
  putField(record, table_[s], field, value);
}

std::string RecordStore::buildRecord(int s, const Fields& fields, const std::vector<int>& only,
                                     const std::string& base) const {
  const CatalogueEntry& e = table_[s];
  std::string record;
  const auto length = static_cast<size_t>(e.recordLength);
  if (base.size() != length) {
    record.assign(length, ' ');
    // Every field once into blanks of a layout that fits the record: only the texts need copying.
    const size_t n = std::min(fields.size(), static_cast<size_t>(e.fieldCount()) + 1);
    bool fits = only.empty();
    for (size_t i = 1; fits && i < n; ++i)
      fits = e.widths[i] >= 0 && e.starts[i] >= 1 &&
             static_cast<size_t>(e.starts[i] - 1 + e.widths[i]) <= length;
    if (fits) {
      for (size_t i = 1; i < n; ++i) {
        const std::string& v = fields[i];
        const size_t w = std::min(v.size(), static_cast<size_t>(e.widths[i]));
        if (w > 0) std::memcpy(record.data() + e.starts[i] - 1, v.data(), w);
      }
      return record;
    }
  } else {
    record = base;
  }
  auto put = [&](int i) {
    if (i >= 1 && i < static_cast<int>(fields.size()))
      putField(record, e, i, fields[static_cast<size_t>(i)]);
  };
  if (only.empty())
    for (int i = 1; i <= e.fieldCount(); ++i) put(i);
  else
    for (int i : only) put(i);
  return record;
}

std::string RecordStore::freeChainHead(int s) const {
  const CatalogueEntry& e = table_[s];
  if (e.freeChainPos <= 0) return "    ";
  return define_.readBytes(e.freeChainPos, 4);
}

bool RecordStore::setFreeChainHead(int s, int32_t head, int& st) {
  st = status::Ok;
  const CatalogueEntry& e = table_[s];
  if (e.freeChainPos <= 0) return true;
  if (define_.writeBytes(e.freeChainPos, padRight(num(head), 4)) && define_.flush()) return true;
  st = define_.lastFailure();
  return false;
}

bool RecordStore::writeRecord(int s, int32_t& record, const std::string& text, int& st) {
  if (readOnly && !unchanged(s, record, text) && refused(s, st)) return false;
  const CatalogueEntry& e = table_[s];
  bool opened = false;
  if (!ensureData(s, opened, st)) return false;
  DbfFile& data = file(s).data;
  if (text.size() != static_cast<size_t>(e.recordLength)) {
    st = status::WrongRecordLength;
  } else if (settledFor(s, st)) {
    std::string nextHead;  // the chain's new head once a reused record is written
    std::string head;
    if (record == 0 && e.freeChainPos > 0 && !define_.readBytes(e.freeChainPos, 4, head)) {
      st = status::ReadFault;  // a chain not read is not dropped: the record is not written
    } else if (record == 0 && e.freeChainPos > 0) {
      int32_t r = chainNumber(head);
      std::string old;
      // Only a record that really is deleted is taken: a damaged chain must never overwrite a
      // live record, so it is dropped and the record appended instead. A record that could not
      // be read may be either: nothing is written.
      const int rst = r > 0 ? readOpen(s, r, old) : status::NoRecord;
      if (ReadFailed(rst)) {
        st = rst;
      } else if (rst == status::Ok && old[0] == '~') {
        nextHead = old.substr(1, 4);
        record = r;
      } else if (r > 0 && !(define_.writeBytes(e.freeChainPos, "    ") && define_.flush())) {
        st = define_.lastFailure();  // the damaged head stays, and the record is not written
      }
    }
    int32_t used = record;
    if (st == status::Ok) {
      dataWritten(s);
      st = data.write(record, text, &used);
    }
    if (st == status::Ok) record = used;
    // The head moves on only when the record was written, so a failed write loses no free record.
    if (st == status::Ok && !nextHead.empty() &&
        !(define_.writeBytes(e.freeChainPos, nextHead) && define_.flush()))
      st = define_.lastFailure();
  }
  if (st != status::Ok) fail(failureText("Error ", st, " in Put Record " + e.name));
  int cst = 0;
  if (opened) closeDataFile(s, cst);
  return st == status::Ok;
}

bool RecordStore::deleteRecord(int s, int32_t record, int& st) {
  if (refused(s, st)) return false;
  const CatalogueEntry& e = table_[s];
  bool opened = false;
  if (!ensureData(s, opened, st)) return false;
  DbfFile& data = file(s).data;
  std::string text;
  st = readOpen(s, record, text);
  // Deleting a deleted record again would loop the chain back on itself.
  if (st == status::Ok && !text.empty() && text[0] != '~' && settledFor(s, st)) {
    bool chained = e.freeChainPos > 0 && record <= kLastChainedRecord;
    std::string head("    ");
    if (chained && !define_.readBytes(e.freeChainPos, 4, head)) st = status::ReadFault;  // the chain would be lost
    text.replace(0, 5, "~" + head);
    if (st == status::Ok) {
      dataWritten(s);
      st = data.write(record, text);
    }
    if (st == status::Ok && chained) (void)setFreeChainHead(s, record, st);
  }
  int cst = 0;
  if (opened) closeDataFile(s, cst);
  return st == status::Ok;
}

// ---- keys ----

Keys RecordStore::buildKeys(int s, const std::string& record) const {
  Keys keys(static_cast<size_t>(table_[s].indexCount) + 1);
  for (int k = 1; k < static_cast<int>(keys.size()); ++k) buildKey(s, k, record, keys[static_cast<size_t>(k)]);
  return keys;
}

bool RecordStore::sameKeys(int s, std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  const CatalogueEntry& e = table_[s];
  for (int k = 1; k <= e.indexCount; ++k) {
    const IndexDef& d = e.indexes[static_cast<size_t>(k - 1)];
    for (int i = 0; i < d.segmentCount; ++i) {
      const KeySegment& seg = d.segments[static_cast<size_t>(i)];
      const auto at = std::min(static_cast<size_t>(std::max(seg.start, 0)), a.size());
      const auto n = std::min(static_cast<size_t>(std::max(seg.length, 0)), a.size() - at);
      if (a.compare(at, n, b.substr(at, n)) != 0) return false;
    }
  }
  return true;
}

void RecordStore::buildKey(int s, int k, std::string_view record, std::string& key, int parts) const {
  const IndexDef& d = table_[s].indexes[static_cast<size_t>(k - 1)];
  const int segments = std::min(d.segmentCount, std::max(parts, 0));
  size_t total = 0;
  for (int i = 0; i < segments; ++i)
    total += static_cast<size_t>(std::max(0, d.segments[static_cast<size_t>(i)].length));
  // Blanks first; each segment's text then goes to the left (text) or right (number) of its
  // place. A text keeps its trailing blanks, as blanks would fill its place after it anyway.
  key.assign(std::max(total, static_cast<size_t>(d.keyLength)), ' ');
  size_t place = 0;
  for (int i = 0; i < segments; ++i) {
    const KeySegment& seg = d.segments[static_cast<size_t>(i)];
    const auto len = static_cast<size_t>(std::max(0, seg.length));
    const auto at = static_cast<size_t>(seg.start);
    size_t n = at < record.size() ? std::min(len, record.size() - at) : 0;
    const bool number = seg.kind == '2';
    if (number)
      while (n > 0 && record[at + n - 1] == ' ') --n;
    if (n > 0) std::memcpy(key.data() + place + (number ? len - n : 0), record.data() + at, n);
    place += len;
  }
  // The whole key has the index's length; the first parts alone give its first characters.
  const auto length = static_cast<size_t>(d.keyLength);
  key.resize(segments < d.segmentCount ? std::min(total, length) : length);
}

bool RecordStore::addKey(int s, int k, const std::string& key, int32_t record, int& st) {
  bool opened = false;
  if (!ensureIndex(s, k, opened, st)) return false;
  if (inStep() && journaled(s) && !file(s).staged) file(s).stepWrote[static_cast<size_t>(k - 1)] = true;
  st = file(s).indexes[static_cast<size_t>(k - 1)].add(key, record);
  // An index opened for this one add writes the key at its close: that is where it can fail.
  int cst = 0;
  if (opened && !closeIndex(s, k, cst) && st == status::Ok) st = cst;
  if (st != status::Ok) fail(failureText("Error ", st, " on Add Key " + table_[s].name));
  return st == status::Ok;
}

bool RecordStore::deleteKey(int s, int k, const std::string& key, int32_t record, int& st) {
  bool opened = false;
  if (!ensureIndex(s, k, opened, st)) return false;
  if (inStep() && journaled(s) && !file(s).staged) file(s).stepWrote[static_cast<size_t>(k - 1)] = true;
  st = file(s).indexes[static_cast<size_t>(k - 1)].remove(key, record);
  int cst = 0;
  if (opened && !closeIndex(s, k, cst) && st == status::Ok) st = cst;
  return st == status::Ok;
}

bool RecordStore::addKeys(int s, const Keys& keys, int32_t record, int& st) {
  st = status::Ok;
  if (refused(s, st)) return false;
  for (int k = 1; k <= table_[s].indexCount && k < static_cast<int>(keys.size()); ++k)
    if (!addKey(s, k, keys[static_cast<size_t>(k)], record, st)) return false;
  return true;
}

bool RecordStore::deleteKeys(int s, const Keys& keys, int32_t record, int& st) {
  st = status::Ok;
  if (refused(s, st)) return false;
  for (int k = 1; k <= table_[s].indexCount && k < static_cast<int>(keys.size()); ++k)
    if (!deleteKey(s, k, keys[static_cast<size_t>(k)], record, st)) return false;
  return true;
}

bool RecordStore::updateKeys(int s, const Keys& oldKeys, const Keys& newKeys, int32_t record, int& st) {
  st = status::Ok;
  bool ok = true;
  for (int k = 1; k <= table_[s].indexCount; ++k) {
    const std::string& o = k < static_cast<int>(oldKeys.size()) ? oldKeys[static_cast<size_t>(k)] : "";
    const std::string& n = k < static_cast<int>(newKeys.size()) ? newKeys[static_cast<size_t>(k)] : "";
    if (o == n) continue;
    if (refused(s, st)) return false;
    int dst = 0;
    // An old entry already gone is no failure; one that could not be removed would stay stale.
    if (!deleteKey(s, k, o, record, dst) && dst != status::KeyNotFound) {
      st = dst;
      ok = false;
      continue;
    }
    if (!addKey(s, k, n, record, st)) ok = false;
  }
  return ok;
}

bool RecordStore::addRecordWithKeys(int s, const Fields& fields, int32_t& record, std::string& text,
                                    int& st) {
  text = buildRecord(s, fields);
  return addTextWithKeys(s, text, record, st);
}

bool RecordStore::addTextWithKeys(int s, const std::string& text, int32_t& record, int& st) {
  Keys keys = buildKeys(s, text);
  record = 0;
  // Every index is open before the record goes in: a record is never written that an index
  // could not take, and an index opened for the add closes (and writes its key) only after it.
  const int n = table_[s].indexCount;
  std::array<bool, kMaxIndexes> opened{};
  bool ok = true;
  for (int k = 1; ok && k <= n; ++k) ok = ensureIndex(s, k, opened[static_cast<size_t>(k - 1)], st);
  if (ok) ok = writeRecord(s, record, text, st) && addKeys(s, keys, record, st);
  for (int k = 1; k <= n; ++k) {
    int cst = 0;
    if (opened[static_cast<size_t>(k - 1)] && !closeIndex(s, k, cst) && ok) {
      st = cst;
      ok = false;
      fail(failureText("Error ", st, " on Add Key " + table_[s].name));
    }
  }
  return ok;
}

bool RecordStore::addTextsWithKeys(int s, const std::vector<std::string>& texts, int& st) {
  st = status::Ok;
  if (refused(s, st)) return false;
  const CatalogueEntry& e = table_[s];
  if (e.freeChainPos > 0) {  // each record may go into a free one
    int32_t record = 0;
    for (const std::string& text : texts)
      if (!addTextWithKeys(s, text, record, st)) return false;
    return true;
  }
  if (texts.empty()) return true;
  std::string all;
  all.reserve(texts.size() * static_cast<size_t>(e.recordLength));
  for (const std::string& text : texts) {
    if (text.size() != static_cast<size_t>(e.recordLength)) {
      st = status::WrongRecordLength;
      fail(failureText("Error ", st, " in Put Record " + e.name));
      return false;
    }
    all += text;
  }
  // As one add does: every index open before the records go in, and closed only after them.
  const int n = e.indexCount;
  std::array<bool, kMaxIndexes> opened{};
  bool dataOpened = false;
  bool ok = true;
  for (int k = 1; ok && k <= n; ++k) ok = ensureIndex(s, k, opened[static_cast<size_t>(k - 1)], st);
  ok = ok && ensureData(s, dataOpened, st);
  int32_t first = 0;
  if (ok && !settledFor(s, st)) {
    ok = false;
  } else if (ok) {
    dataWritten(s);
    st = file(s).data.append(all, &first);
    ok = st == status::Ok;
    if (!ok) fail(failureText("Error ", st, " in Put Record " + e.name));
  }
  for (size_t i = 0; ok && i < texts.size(); ++i)
    ok = addKeys(s, buildKeys(s, texts[i]), first + static_cast<int32_t>(i), st);
  int cst = 0;
  if (dataOpened) closeDataFile(s, cst);
  for (int k = 1; k <= n; ++k) {
    if (opened[static_cast<size_t>(k - 1)] && !closeIndex(s, k, cst) && ok) {
      st = cst;
      ok = false;
      fail(failureText("Error ", st, " on Add Key " + e.name));
    }
  }
  return ok;
}

bool RecordStore::updateRecordWithKeys(int s, const Fields& fields, int32_t record, const Keys& oldKeys,
                                       int& st) {
  return updateTextWithKeys(s, buildRecord(s, fields), record, oldKeys, st);
}

bool RecordStore::updateTextWithKeys(int s, const std::string& text, int32_t record, const Keys& oldKeys,
                                     int& st) {
  Keys keys = buildKeys(s, text);
  bool ok = updateKeys(s, oldKeys, keys, record, st);
  int32_t r = record;
  int wst = 0;
  if (!writeRecord(s, r, text, wst)) {
    st = wst;
    return false;
  }
  return ok;
}

bool RecordStore::writeRecordFields(int s, int32_t record, const Fields& fields, int& st) {
  int32_t r = record;
  return writeRecord(s, r, buildRecord(s, fields), st);
}

bool RecordStore::deleteRecordWithKeys(int s, int32_t record, int& st) {
  if (refused(s, st)) return false;
  std::string text;
  if (!readRecord(s, record, text, st)) return false;
  if (!text.empty() && text[0] == '~') return true;  // already deleted: its keys are gone
  // Every index loses its entry even when one of them had lost it already: the record number
  // goes back on the free chain, and a stale entry would then point at the next record there.
  Keys keys = buildKeys(s, text);
  for (int k = 1; k <= table_[s].indexCount && k < static_cast<int>(keys.size()); ++k) {
    int kst = 0;
    // An entry that could not be removed must not be left to point at the record once it is
    // reused from the free chain: the record stays as it is.
    if (!deleteKey(s, k, keys[static_cast<size_t>(k)], record, kst) && kst != status::KeyNotFound) {
      st = kst;
      return false;
    }
  }
  return deleteRecord(s, record, st);
}

bool RecordStore::setAsidePartialRecord(int s, int32_t& record, std::string& sideFile, int& st) {
  st = status::Ok;
  sideFile.clear();
  if (!files_[static_cast<size_t>(s)]) return false;
  DbfFile& data = file(s).data;
  if (!data.isOpen() || data.partialBytes() <= 0) return false;
  record = data.count() + 1;
  std::string bytes;
  st = data.readPartial(bytes);
  const std::string base = table_[s].dataFileName() + ".PART";
  std::string name = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(path(name), ec); ++n) name = base + std::to_string(n);
  if (st == status::Ok) {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out) sideFile = name;
    else st = status::WriteFault;
  }
  // Cut only once the bytes are kept: a side file that could not be written leaves the file be.
  if (st == status::Ok && settledFor(s, st)) {
    dataWritten(s);
    st = data.flush();
  }
  return true;
}

int32_t RecordStore::recordCount(int s) {
  bool opened = false;
  int st = 0;
  if (!ensureData(s, opened, st)) return 0;
  int32_t n = file(s).data.count();
  if (opened) closeDataFile(s, st);
  return n;
}

int RecordStore::addEntry(const CatalogueEntry& e) {
  const int s = table_.addEntry(e);
  if (files_.size() < static_cast<size_t>(table_.slotLimit()))
    files_.resize(static_cast<size_t>(table_.slotLimit()));
  return s;
}

void RecordStore::releaseEntry(int s) {
  if (s < slot::Count) return;
  closeFile(s);
  files_.at(static_cast<size_t>(s)).reset();
  table_.releaseEntry(s);
}

void RecordStore::removeFiles(int s, LateReleases* later) {
  CatalogueEntry& e = table_[s];
  int st = 0;
  if (!settledFor(s, st)) return;
  if (inStep() && journaled(s)) {
    // The files go at the step's end; until then the slot has none. What the step wrote into
    // them goes with them; an index it wrote keeps its mark, as the step may yet be given up.
    OpenFile& f = file(s);
    if (f.data.isOpen()) f.data.close(false);
    f.parkedData = false;
    e.dataOpen = false;
    for (int k = 1; k <= kMaxIndexes; ++k) {
      const auto i = static_cast<size_t>(k - 1);
      IndexFile& ix = f.indexes[i];
      if (ix.isOpen() && std::exchange(f.stepWrote[i], false))
        ix.closeKeepingMark();
      else if (ix.isOpen())
        ix.close(false);
      f.parked[i] = false;
      e.indexOpen[i] = false;
    }
    if (e.name.empty()) return;
    std::error_code ec;
    if (std::exchange(f.staged, false)) {  // never seen under its own name: gone at once
      std::filesystem::remove(path(e.dataFileName() + kStagedSuffix), ec);
      for (int k = 1; k <= e.indexCount; ++k)
        std::filesystem::remove(path(e.indexFileName(k) + kStagedSuffix), ec);
    }
    stepOps_.push_back({false, false, e.dataFileName(), ""});
    for (int k = 1; k <= e.indexCount; ++k) stepOps_.push_back({false, true, e.indexFileName(k), ""});
    stepRemoved_.insert(e.dataFileName());
    return;
  }
  closeFile(s);
  if (e.name.empty()) return;
  std::error_code ec;
  if (later)
    UnlinkReleasingLater(path(e.dataFileName()).c_str(), *later);
  else
    std::filesystem::remove(path(e.dataFileName()), ec);
  for (int k = 1; k <= e.indexCount; ++k) IndexFile::removeFile(path(e.indexFileName(k)), later);
}

void RecordStore::removeLeagueFile(const std::string& name) {
  if (inStep()) {
    ++stepWrites_;
    stepOps_.push_back({false, false, name, ""});
    return;
  }
  if (!settleSteps()) return;
  std::error_code ec;
  std::filesystem::remove(path(name), ec);
}

bool RecordStore::renameLeagueFile(const std::string& from, const std::string& to) {
  if (inStep()) {
    ++stepWrites_;
    stepOps_.push_back({true, false, from, to});
    return true;
  }
  return settleSteps() && io::renameFile(path(from), path(to)) == 0 && io::syncDirectory(path(".")) == 0;
}

int32_t RecordStore::countWithPrefix(int s, const std::string& prefix, int k) {
  bool opened = false;
  int st = 0;
  if (!ensureIndex(s, k, opened, st)) return 0;
  int32_t count = 0;
  for (Found f = seekKey(s, k, prefix); f.key.compare(0, prefix.size(), prefix) == 0 && f.found;
       f = nextEntry(s, k))
    ++count;
  if (opened) closeIndex(s, k, st);
  return count;
}

// ---- steps ----

namespace {
// What a journal write that failed says: nothing of the step reached a file.
std::string journalFault(int err) {
  const bool full = err == ENOSPC || err == EDQUOT || err == EFBIG;
  return "Error " + std::to_string(statusFromErrno(err, status::WriteFault)) + " Writing " +
         kStepJournalName + (full ? "!The disk is full" : "") + "!Nothing was changed";
}
// The journal's entries grow no larger than this before a checkpoint.
constexpr int64_t kJournalCheckpointSize = int64_t(4) << 20;
}  // namespace

void RecordStore::beginStep() {
  if (stepDepth_++ > 0) {
    innerSteps_.push_back(stepWrites_ + define_.writesBegun());
    return;
  }
  stepSpoiled_ = false;
  stepWrites_ = 0;
  for (int s = 1; s < slot::Count; ++s)
    if (journaled(s) && files_[static_cast<size_t>(s)] && file(s).data.isOpen() && !file(s).staged)
      file(s).data.beginStep();
  define_.beginStep();
}

bool RecordStore::endStep(bool commit) {
  if (stepDepth_ == 0) return false;
  if (stepDepth_ > 1) {
    --stepDepth_;
    const long began = innerSteps_.back();
    innerSteps_.pop_back();
    if (!commit && stepWrites_ + define_.writesBegun() != began) stepSpoiled_ = true;
    return commit;
  }
  // The end is no longer inside the step: what it closes, rebuilds or settles goes to the disk.
  stepDepth_ = 0;
  if (commit && !stepSpoiled_) return commitStep();
  abandonStep();
  return false;
}

bool RecordStore::commitStep() {
  std::vector<int> staged;
  for (int s = 1; s < slot::Count; ++s)
    if (files_[static_cast<size_t>(s)] && file(s).staged) staged.push_back(s);
  // An entry that renames or removes files comes first in its generation: replaying an earlier
  // entry's bytes into a file it has replaced would spoil it.
  if ((!staged.empty() || !stepOps_.empty()) && !settleSteps()) {
    abandonStep();
    return false;
  }
  // The staged files on the disk, and their names and those of the files renamed, before the
  // entry counts on them.
  const bool renames = std::any_of(stepOps_.begin(), stepOps_.end(), [](const StepOp& op) { return op.rename; });
  if (!staged.empty() || renames) {
    std::vector<std::string> paths;
    int st = status::Ok;
    for (int s : staged) {
      OpenFile& f = file(s);
      if (f.data.isOpen() && st == status::Ok) st = f.data.flush();
      if (std::filesystem::exists(path(dataName(s)))) paths.push_back(path(dataName(s)));
      for (int k = 1; k <= table_[s].indexCount; ++k) {
        IndexFile& ix = f.indexes[static_cast<size_t>(k - 1)];
        if (ix.isOpen() && st == status::Ok) st = ix.flush();
        if (std::filesystem::exists(path(indexName(s, k)))) paths.push_back(path(indexName(s, k)));
      }
    }
    int err = st == status::Ok ? io::syncFiles(paths, io::Target::Data) : EIO;
    if (err == 0) err = io::syncDirectory(path("."));
    if (err != 0) {
      abandonStep();
      fail("Error " + num(statusFromErrno(err, status::WriteFault)) + " Writing " +
           (staged.empty() ? dir_ : table_[staged.front()].dataFileName()) + "!Nothing was changed");
      return false;
    }
  }

  // The entry: the held bytes of every file not replaced or removed, then the file operations.
  std::set<std::string> replaced;
  std::vector<StepOp> ops;
  for (const StepOp& op : stepOps_)
    if (op.rename) replaced.insert(op.to);
  for (int s : staged) {
    replaced.insert(table_[s].dataFileName());
    for (int k = 1; k <= table_[s].indexCount; ++k) replaced.insert(table_[s].indexFileName(k));
  }
  for (const StepOp& op : stepOps_)
    if (op.rename || (replaced.count(op.from) == 0 && std::filesystem::exists(path(op.from)))) ops.push_back(op);
  for (int s : staged) {
    ops.push_back({true, false, table_[s].dataFileName() + kStagedSuffix, table_[s].dataFileName()});
    for (int k = 1; k <= table_[s].indexCount; ++k)
      ops.push_back({true, false, table_[s].indexFileName(k) + kStagedSuffix, table_[s].indexFileName(k)});
  }
  StepEntry entry;
  std::vector<std::string> written;
  std::vector<int> held, dropped;
  for (int s = 1; s < slot::Count; ++s) {
    if (!journaled(s) || !files_[static_cast<size_t>(s)] || !file(s).data.inStep()) continue;
    const DbfFile& data = file(s).data;
    const std::string name = file(s).openedAs;
    if (replaced.count(name) > 0 || stepRemoved_.count(name) > 0) {
      dropped.push_back(s);
      continue;
    }
    held.push_back(s);
    if (!data.stepChanged()) continue;
    entry.file(name, data.stepSize(), data.stepRuns());
    written.push_back(name);
  }
  const std::string defineName = std::filesystem::path(define_.path()).filename().string();
  if (define_.inStep() && define_.stepChanged()) {
    entry.file(defineName, define_.stepSize(), define_.stepRuns());
    written.push_back(defineName);
  }
  for (const StepOp& op : ops) {
    if (op.rename)
      entry.rename(op.from, op.to);
    else
      entry.remove(op.from);
  }
  if (!entry.empty()) {
    if (!journal_) journal_ = std::make_unique<StepJournal>(dir_);
    if (int err = journal_->append(entry, written)) {
      abandonStep();
      fail(journalFault(err));
      return false;
    }
  }

  // The entry is on the disk: now the files. A failure from here on keeps the entry, so the
  // next start completes the step; it is shown once everything is closed.
  std::string failure;
  auto failed = [&failure](int st, const std::string& name) {
    if (failure.empty())
      failure = "Error " + num(st) + " Writing " + name + "!The change is completed at the next start";
  };
  for (int s : dropped) file(s).data.endStep(false);
  for (int s : held)
    if (int st = file(s).data.endStep(true); st != status::Ok) failed(st, file(s).openedAs);
  if (define_.inStep() && !define_.endStep(true)) failed(statusFromErrno(errno, status::WriteFault), defineName);
  bool named = false;
  for (const StepOp& op : ops) {
    int err = 0;
    if (op.rename) {
      std::error_code ec;
      if (std::filesystem::exists(path(op.from), ec)) err = io::renameFile(path(op.from), path(op.to));
    } else if (op.index) {
      IndexFile::removeFile(path(op.from));
    } else {
      std::error_code ec;
      std::filesystem::remove(path(op.from), ec);
      err = ec.value();
    }
    named = true;
    if (err != 0) failed(statusFromErrno(err, status::WriteFault), op.from);
  }
  if (named)
    if (int err = io::syncDirectory(path("."))) failed(statusFromErrno(err, status::WriteFault), dir_);
  if (!failure.empty() && journal_) journal_->keepForReplay();
  for (int s : staged) file(s).staged = false;  // their files have their own names now
  endStepFiles(true);
  stepOps_.clear();
  stepRemoved_.clear();
  if (!failure.empty()) {
    fail(failure);
    return false;
  }
  if (journal_ && journal_->size() > kJournalCheckpointSize) (void)settleSteps();
  return true;
}

// The files the step kept open to its end closed now; with kept false the indexes it wrote
// keep their writing mark, and those still in use are opened again (and so rebuilt).
void RecordStore::endStepFiles(bool kept) {
  for (int s = 1; s < slot::Count; ++s) {
    if (!files_[static_cast<size_t>(s)]) continue;
    OpenFile& f = file(s);
    int st = 0;
    if (std::exchange(f.parkedData, false)) f.data.close(false);  // the checkpoint syncs it
    std::vector<int> reopen;
    for (int k = 1; k <= kMaxIndexes; ++k) {
      const auto i = static_cast<size_t>(k - 1);
      IndexFile& ix = f.indexes[i];
      const bool parked = std::exchange(f.parked[i], false);
      const bool wrote = std::exchange(f.stepWrote[i], false);
      if (!ix.isOpen()) continue;
      if (kept) {
        if (parked) st = ix.close(!f.deferSyncs);
      } else if (wrote) {
        ix.closeKeepingMark();
        f.checked[i] = false;
        table_[s].indexOpen[i] = false;
        if (!parked) reopen.push_back(k);
      } else if (parked) {
        ix.close(!f.deferSyncs);
      }
    }
    // Opened again, they are rebuilt; not while an exception passes (a box may wait for a key).
    if (std::uncaught_exceptions() == 0)
      for (int k : reopen) openIndex(s, k, true, st);
  }
}

void RecordStore::abandonStep() {
  for (int s = 1; s < slot::Count; ++s) {
    if (!files_[static_cast<size_t>(s)]) continue;
    OpenFile& f = file(s);
    if (std::exchange(f.staged, false)) {  // made in the step: it never was
      const CatalogueEntry& e = table_[s];
      std::error_code ec;
      if (f.data.isOpen()) f.data.close(false);
      f.parkedData = false;
      table_[s].dataOpen = false;
      std::filesystem::remove(path(e.dataFileName() + kStagedSuffix), ec);
      for (int k = 1; k <= e.indexCount; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        if (f.indexes[i].isOpen()) f.indexes[i].close(false);
        f.parked[i] = f.stepWrote[i] = false;
        table_[s].indexOpen[i] = false;
        std::filesystem::remove(path(e.indexFileName(k) + kStagedSuffix), ec);
      }
      continue;
    }
    if (f.data.inStep()) {
      f.data.endStep(false);
      dataWritten(s);  // what the index counts were compared with is gone
    }
  }
  define_.endStep(false);
  endStepFiles(false);
  stepOps_.clear();
  stepRemoved_.clear();
}

bool RecordStore::settleSteps() {
  if (inStep() || !journal_ || !journal_->holdsEntries()) return true;
  if (int err = journal_->checkpoint()) {
    const bool full = err == ENOSPC || err == EDQUOT || err == EFBIG;
    fail("Error " + num(statusFromErrno(err, status::WriteFault)) + " Writing " + kStepJournalName +
         (full ? "!The disk is full" : "") + "!The league's last changes are completed at the next start");
    return false;
  }
  return true;
}

}  // namespace pn
