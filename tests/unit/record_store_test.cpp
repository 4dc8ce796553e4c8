#include "store/record_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/io_faults.h"
#include "platform/status.h"
#include "platform/text.h"
#include "store/file_checks.h"
#include "support/test_support.h"

namespace pn {
namespace {

// A division-like file (slot 12: flag, 1, 2, 20, 20, 1, 2 = 47 bytes) with one index on field 2+3,
// and a second slot without a free chain.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string blank(126, ' ');
    std::string def;
    for (int i = 0; i < 60; ++i) def += blank + "\r\n";
    test::writeFile(dir.file("DEFINE.DAT"), def);
    ASSERT_EQ(define.open(dir.file("DEFINE.DAT"), true), 0);
    for (int s : {slot::DivisionFile, slot::RosterTransactionFile}) {
      CatalogueEntry& e = table[s];
      e.setFieldWidths(fixedFieldWidths(s));
      // The length is summed from the widths because the store refuses to create a file whose
      // fields do not add up to it. Widths count from 1, like the fields.
      e.recordLength = 0;
      for (int i = 1; i <= e.fieldCount(); ++i) e.recordLength += e.widths[i];
      e.indexCount = 1;
      e.indexes[0].segmentCount = 1;
      e.indexes[0].keyLength = 3;
      // The offset counts from 0, so 1 is the first character after the flag. Calls to the store
      // number the indexes from 1, while this array starts at 0.
      e.indexes[0].segments[0] = KeySegment{1, 3, '1'};
    }
    table[slot::DivisionFile].name = "DIVISION";
    // A line of 126 characters and its line end make 128 bytes, so this is 7 x 128 + 105 = 1001.
    table[slot::DivisionFile].freeChainPos = 1001;  // record 8, column 105
    table[slot::RosterTransactionFile].name = "ROSTER";
    int st = 0;
    ASSERT_TRUE(store.createDataFile(slot::DivisionFile, true, st));
    ASSERT_TRUE(store.createIndex(slot::DivisionFile, 1, true, st));
    ASSERT_TRUE(store.createDataFile(slot::RosterTransactionFile, true, st));
    ASSERT_TRUE(store.createIndex(slot::RosterTransactionFile, 1, true, st));
  }

  // Adds a record with its keys and returns the number the store gave it, which shows whether a
  // deleted record was reused. Element 0 of the fields is unused, and field 1, the flag, stays
  // blank.
  int32_t add(int s, const std::string& f2, const std::string& f3 = "") {
    Fields f(static_cast<size_t>(table[s].fieldCount()) + 1);
    f[2] = f2;
    f[3] = f3;
    int32_t rec = 0;
    std::string text;
    int st = 0;
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(store.addRecordWithKeys(s, f, rec, text, st)) << st;
    return rec;
  }

  // Gives the record numbers in key order. It opens the index first, because some tests have
  // closed the file by then, and leaves it open.
  std::vector<int32_t> walk(int s) {
    std::vector<int32_t> out;
    int st = 0;
    store.openIndex(s, 1, true, st);
    for (Found f = store.firstEntry(s, 1); f.found; f = store.nextEntry(s, 1)) out.push_back(f.record);
    return out;
  }

  test::TempDir dir;
  FileTable table;
  DefineFile define;
  test::RecordingDialogs dialogs;
  test::FakeSystem system;
  // Declared last: members are built in the order of declaration, so what the store is given
  // exists before it and outlives it.
  RecordStore store{table, define, dialogs, system, dir.str()};
};

TEST_F(StoreFixture, FreeChainReusesLastDeletedFirstThenAppends) {
  const int s = slot::DivisionFile;
  for (const char* n : {"1", "2", "3"}) add(s, n, "x");
  int st = 0;
  ASSERT_TRUE(store.deleteRecordWithKeys(s, 1, st));
  ASSERT_TRUE(store.deleteRecordWithKeys(s, 2, st));
  // The head names the record deleted last. That record's text holds ~ and then the next free
  // number in four characters, here 2 -> 1.
  EXPECT_EQ(store.freeChainHead(s), "2   ");
  std::string text;
  ASSERT_TRUE(store.readRecord(s, 2, text, st));
  EXPECT_EQ(text.substr(0, 5), "~1   ");
  EXPECT_EQ(store.recordCount(s), 3);  // deleted records still count

  EXPECT_EQ(add(s, "4"), 2);
  EXPECT_EQ(add(s, "5"), 1);
  EXPECT_EQ(store.freeChainHead(s), "    ");
  EXPECT_EQ(add(s, "6"), 4);
  // Keys 3, 4, 5 and 6 now sit in records 3, 2, 1 and 4.
  EXPECT_EQ(walk(s), (std::vector<int32_t>{3, 2, 1, 4}));
}

TEST_F(StoreFixture, FileWithoutChainReusesNothing) {
  const int s = slot::RosterTransactionFile;
  add(s, "1");
  add(s, "2");
  int st = 0;
  // The record is marked with ~, but its link stays blank, and the next add goes to the end of the
  // file.
  ASSERT_TRUE(store.deleteRecordWithKeys(s, 1, st));
  std::string text;
  ASSERT_TRUE(store.readRecord(s, 1, text, st));
  EXPECT_EQ(text.substr(0, 5), "~    ");
  EXPECT_EQ(add(s, "3"), 3);
  EXPECT_EQ(store.recordCount(s), 3);
}

TEST_F(StoreFixture, DamagedChainNeverOverwritesALiveRecord) {
  const int s = slot::DivisionFile;
  add(s, "1");
  add(s, "2");
  ASSERT_TRUE(store.setFreeChainHead(s, 1));  // points at a live record
  // The add has to see that record 1 carries no ~ and go to the end instead; taking the head on
  // trust would overwrite key 1.
  EXPECT_EQ(add(s, "3"), 3);
  std::string text;
  int st = 0;
  ASSERT_TRUE(store.readRecord(s, 1, text, st));
  EXPECT_EQ(store.fieldText(text, s, 2), "1");
  // and deleting the same record twice does not loop the chain
  ASSERT_TRUE(store.deleteRecordWithKeys(s, 2, st));
  // Chained a second time, record 2 would link to itself and be given out for both adds below. The
  // second add has to get 4.
  ASSERT_TRUE(store.deleteRecord(s, 2, st));
  EXPECT_EQ(add(s, "4"), 2);
  EXPECT_EQ(add(s, "5"), 4);
}

TEST_F(StoreFixture, DeletingARecordRemovesEveryIndexEntryEvenWhenOneIsGone) {
  const int s = slot::DivisionFile;
  CatalogueEntry& e = table[s];
  // The file is closed before the catalogue changes, and both indexes are then created for the new
  // layout.
  store.closeFile(s);
  e.indexCount = 2;
  e.indexes[1] = e.indexes[0];
  e.indexes[1].segments[0] = KeySegment{2, 2, '2'};
  e.indexes[1].keyLength = 2;
  int st = 0;
  ASSERT_TRUE(store.createIndex(s, 1, true, st));
  ASSERT_TRUE(store.createIndex(s, 2, true, st));
  add(s, "1", "7");
  std::string text;
  ASSERT_TRUE(store.readRecord(s, 1, text, st));
  Keys keys = store.buildKeys(s, text);
  // Takes the entry out of index 1 beforehand, so that deleting the record meets a key that is not
  // there and still has to go on to index 2.
  ASSERT_TRUE(store.deleteKey(s, 1, keys[1], 1, st));  // index 1 has lost the entry already
  ASSERT_TRUE(store.deleteRecordWithKeys(s, 1, st));
  EXPECT_FALSE(store.findKey(s, 2, keys[2]).found);  // index 2 must not point at record 1 now
  EXPECT_EQ(add(s, "2", "8"), 1);                     // the record is reused
  // The new record has the same number but another key, so an entry left under the old key would
  // now lead to the wrong data.
  EXPECT_EQ(store.findKey(s, 2, keys[2]).record, 0);
}

TEST_F(StoreFixture, ACatalogueEntryWhoseFieldsDoNotMakeItsRecordsCreatesNothing) {
  CatalogueEntry& w = table[slot::WorkFile];
  w.name = "TEMP01";
  // Two digits a field: 01, 05 and 10 make 16. The check comes before the file is created, so a
  // refusal leaves nothing on disk.
  w.setFieldWidths("010510");
  w.recordLength = 20;  // the fields make 16
  int st = 0;
  EXPECT_FALSE(store.createDataFile(slot::WorkFile, true, st));
  EXPECT_EQ(st, status::WrongRecordLength);
  EXPECT_FALSE(std::filesystem::exists(dir.file("TEMP01.DAT")));
}

TEST_F(StoreFixture, SeekAndFindFollowThePositioningRules) {
  const int s = slot::DivisionFile;
  add(s, "1", "B");  // key "1B "
  add(s, "1", "D");
  add(s, "2", "A");
  // A seek takes the first key at or above the one given: 1C lies between 1B and 1D, so it lands
  // on record 2.
  Found f = store.seekKey(s, 1, "1C");
  EXPECT_TRUE(f.found);
  EXPECT_EQ(f.record, 2);
  f = store.seekKey(s, 1, "9");  // above every key: the last entry, found
  EXPECT_TRUE(f.found);
  EXPECT_EQ(f.record, 3);
  EXPECT_EQ(f.key, "2A ");
  f = store.findKey(s, 1, "1");  // a shorter key finds the first entry beginning with it
  EXPECT_EQ(f.record, 1);
  // Unlike a seek, a find does not settle for a neighbour; a miss clears both the key and the
  // record number.
  f = store.findKey(s, 1, "3");
  EXPECT_FALSE(f.found);
  EXPECT_EQ(f.key, "");
  EXPECT_EQ(f.record, 0);
  // The entry after a key leaves out the key itself, and before the first entry there is nothing
  // to find.
  f = store.entryAfterKey(s, 1, "1B ");
  EXPECT_EQ(f.record, 2);
  f = store.entryBeforeKey(s, 1, "1B ");
  EXPECT_FALSE(f.found);
  EXPECT_EQ(f.key, "");
  EXPECT_EQ(store.countWithPrefix(s, "1", 1), 2);
  EXPECT_EQ(store.countWithPrefix(s, "9", 1), 0);
  // An empty prefix matches every key, so this counts the whole index.
  EXPECT_EQ(store.countWithPrefix(s, "", 1), 3);
}

TEST_F(StoreFixture, UpdateKeysWithEqualKeysChangesNoIndex) {
  const int s = slot::DivisionFile;
  add(s, "1", "A");
  add(s, "1", "A");
  std::string text;
  int st = 0;
  ASSERT_TRUE(store.readRecord(s, 1, text, st));
  Keys keys = store.buildKeys(s, text);
  ASSERT_TRUE(store.updateKeys(s, keys, keys, 1, st));
  EXPECT_EQ(walk(s), (std::vector<int32_t>{1, 2}));  // a delete and re-add would put 1 last
  Fields f(8);
  f[2] = "0";
  // Both records have the key 1A, so the keys built from record 1 also serve as the old keys of
  // record 2. The new key begins with 0 and moves record 2 to the front.
  ASSERT_TRUE(store.updateRecordWithKeys(s, f, 2, keys, st));
  EXPECT_EQ(walk(s), (std::vector<int32_t>{2, 1}));
}

TEST_F(StoreFixture, AutoOpenRestoresTheOpenState) {
  const int s = slot::DivisionFile;
  add(s, "1");
  int st = 0;
  ASSERT_TRUE(store.closeIndex(s, 1, st));
  // The find opens the closed index for itself and closes it again; the same find with the index
  // already open has to leave it open. Reading a record treats the data file the same way.
  EXPECT_TRUE(store.findKey(s, 1, "1").found);
  EXPECT_FALSE(table[s].indexOpen[0]);
  ASSERT_TRUE(store.openIndex(s, 1, true, st));
  EXPECT_TRUE(store.findKey(s, 1, "1").found);
  EXPECT_TRUE(table[s].indexOpen[0]);
  ASSERT_TRUE(store.closeDataFile(s, st));
  std::string text;
  EXPECT_TRUE(store.readRecord(s, 1, text, st));
  EXPECT_FALSE(table[s].dataOpen);
}

TEST_F(StoreFixture, FailuresShowTheStoreMessagesUnlessSuppressed) {
  int st = 0;
  // Closed first, so that the next open has to go to the disk, where the index file is gone.
  store.closeFile(slot::DivisionFile);
  std::filesystem::remove(dir.file("DIVISION.I01"));
  store.showErrors = false;
  // Suppressing the messages changes only what is shown; the call still fails.
  EXPECT_FALSE(store.openIndex(slot::DivisionFile, 1, true, st));
  EXPECT_TRUE(dialogs.errors.empty());
  store.showErrors = true;
  EXPECT_FALSE(store.openIndex(slot::DivisionFile, 1, true, st));
  std::filesystem::remove(dir.file("DIVISION.DAT"));
  EXPECT_FALSE(store.openDataFile(slot::DivisionFile, true, st));
  ASSERT_EQ(dialogs.errors.size(), 2u);
  // The message gives the index name without the dot that the file name has.
  EXPECT_EQ(dialogs.errors[0].text, "Error 2 Opening Index DIVISIONI01");
  EXPECT_EQ(dialogs.errors[0].kind, 2);
  EXPECT_EQ(dialogs.errors[1].text, "Error 2 Opening File DIVISION");
}

// The read contract: a record that could not be read is a fault (a status, the store's box naming
// the file, one more in readFaults()), never taken for an absent or a deleted record.
TEST_F(StoreFixture, AFailedReadIsAFaultAndNotAnAbsentRecord) {
  const int s = slot::DivisionFile;
  for (const char* n : {"1", "2", "3"}) add(s, n, "x");
  int st = 0;
  ASSERT_TRUE(store.deleteRecordWithKeys(s, 2, st));
  ASSERT_TRUE(store.openFile(s, true, st));
  std::string text;
  Fields fields;
  // Absent and deleted records are no fault.
  EXPECT_FALSE(store.readRecord(s, 9, text, st));
  EXPECT_EQ(st, status::NoRecord);
  EXPECT_FALSE(ReadFailed(st));
  EXPECT_TRUE(store.readRecord(s, 2, text, st));
  EXPECT_EQ(text[0], '~');
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(store.readFaults(), 0);

  struct Case {
    const char* name;
    io::Target target;
    std::function<bool()> read;  // true when the read was taken for a good one
    const char* box;
    std::function<void()> before = {};
  };
  const auto scan = [&](DbfRecords* keep) {
    return store.scanLiveRecords(s, [](int32_t, std::string_view) { return true; }, st, keep);
  };
  DbfRecords mapped;
  const Case cases[] = {
      {"a record", io::Target::Data, [&] { return store.readRecord(s, 3, text, st); }, "Error 30 in Get Record DIVISION"},
      {"its fields", io::Target::Data, [&] { return store.readRecordFields(s, 3, text, fields, st); },
       "Error 30 in Get Record DIVISION"},
      {"a scan", io::Target::Data, [&] { return scan(nullptr); }, "Error 30 in Get Record DIVISION"},
      {"a mapped scan", io::Target::Data, [&] { return scan(&mapped); }, "Error 30 in Get Record DIVISION"},
      {"a look-up", io::Target::Index, [&] { return !store.findKey(s, 1, "3").fault(); },
       "Error 30 Reading Index DIVISIONI01"},
      // The failed step leaves the walk where it was: the step made again goes on from there.
      {"a walk's step", io::Target::Index, [&] { return store.nextEntry(s, 1).record == 3; },
       "Error 30 Reading Index DIVISIONI01", [&] { store.firstEntry(s, 1); }},
  };
  long faults = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.errors.clear();
    store.closeFile(s);  // nothing cached: each read goes to the file
    ASSERT_TRUE(store.openFile(s, true, st));
    if (c.before) c.before();
    io::setFaultPlan({c.target, 0, 0, false, 0, 1});
    EXPECT_FALSE(c.read());
    io::setFaultPlan({});
    if (c.target == io::Target::Data) {
      EXPECT_TRUE(ReadFailed(st));
    }
    EXPECT_EQ(store.readFaults(), ++faults);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].text, c.box);
    EXPECT_TRUE(c.read());  // the next read is made again
  }
  store.closeFile(s);
}

// A free chain that could not be read is neither followed nor dropped: nothing is written.
TEST_F(StoreFixture, AFreeChainThatCannotBeReadWritesNothing) {
  const int s = slot::DivisionFile;
  for (const char* n : {"1", "2"}) add(s, n, "x");
  int st = 0;
  ASSERT_TRUE(store.deleteRecordWithKeys(s, 1, st));
  for (io::Target target : {io::Target::Settings, io::Target::Data}) {
    SCOPED_TRACE(target == io::Target::Settings ? "the head" : "the record it names");
    store.closeFile(s);
    ASSERT_TRUE(store.openFile(s, true, st));  // nothing cached: the record is read from the file
    io::setFaultPlan({target, 0, 0, false, 0, 1});
    int32_t record = 0;
    EXPECT_FALSE(store.writeRecord(s, record, store.buildRecord(s, Fields{"", " ", "9"}), st));
    io::setFaultPlan({});
    EXPECT_TRUE(ReadFailed(st));
    EXPECT_EQ(store.recordCount(s), 2);
    EXPECT_EQ(store.freeChainHead(s), "1   ");
  }
  EXPECT_EQ(add(s, "3"), 1);  // the chain is as it was
}

// "DEFINE.DAT": a record that could not be read reads as blanks but is a fault, counted, and
// reported once for a run of them; a record past the end is blank and no fault.
TEST_F(StoreFixture, ASettingsReadThatFailsIsAFault) {
  int reports = 0;
  define.onReadFailure([&] { ++reports; });
  ASSERT_TRUE(define.write(5, "Five"));
  EXPECT_EQ(trimRight(define.read(500)), "");
  EXPECT_EQ(define.readFaults(), 0);
  io::setFaultPlan({io::Target::Settings, 0, 0, false, 0, 1, true});
  std::string bytes;
  EXPECT_FALSE(define.readBytes(5 * 128 - 127, 4, bytes));
  EXPECT_EQ(bytes, "    ");
  EXPECT_EQ(trimRight(define.read(5)), "");
  EXPECT_EQ(define.readFaults(), 2);
  EXPECT_EQ(store.readFaults(), 2);
  EXPECT_EQ(reports, 1);
  io::setFaultPlan({});
  EXPECT_EQ(trimRight(define.read(5)), "Five");
  io::setFaultPlan({io::Target::Settings, 0, 0, false, 0, 1});
  define.read(5);
  EXPECT_EQ(reports, 2);  // a new run of failures
  io::setFaultPlan({});
}

TEST_F(StoreFixture, FieldsAndKeysAreCutAndJustified) {
  const int s = slot::DivisionFile;
  std::string rec = store.buildRecord(s, Fields{"", " ", "7", "AB", "Long name that runs past twenty", "N"});
  EXPECT_EQ(rec.size(), 47u);
  EXPECT_EQ(store.fieldText(rec, s, 4), "Long name that runs");  // cut to 20, trailing blank dropped
  EXPECT_EQ(store.fieldText(rec, s, 5), "N");
  // Fields that were not given are filled with blanks, which is how five values still make 47
  // characters.
  EXPECT_EQ(store.fieldText(rec, s, 7), "");
  table[s].indexes[0].segments[0] = KeySegment{2, 2, '2'};  // field 3, numeric, in a key of 3
  EXPECT_EQ(store.buildKeys(s, rec)[1], "AB ");
  store.setField(rec, s, 3, "9");
  // A numeric part is set to the right of its width: 9 becomes a blank and 9, and one more blank
  // fills the key to 3. AB already fills its two places.
  EXPECT_EQ(store.buildKeys(s, rec)[1], " 9 ");
  table[s].indexes[0].segments[0] = KeySegment{4, 20, '1'};  // field 4, cut to the key
  EXPECT_EQ(store.buildKeys(s, rec)[1], "Lon");
  // The first parts alone give the whole key's first characters.
  table[s].indexCount = 1;
  table[s].indexes[0] = IndexDef{};
  table[s].indexes[0].segmentCount = 3;
  // The parts take 2 + 20 + 1 = 23 characters, so a whole key ends in two blanks.
  table[s].indexes[0].keyLength = 25;
  table[s].indexes[0].segments[0] = KeySegment{2, 2, '2'};
  table[s].indexes[0].segments[1] = KeySegment{4, 20, '1'};
  table[s].indexes[0].segments[2] = KeySegment{24, 1, '1'};
  // Fewer parts than the key has give a prefix without the filling blanks, which would keep it
  // from matching longer keys. From 3 parts on the whole key comes back, filled.
  const std::pair<int, const char*> prefixes[] = {
      {0, ""}, {1, " 9"}, {2, " 9Long name that runs "}, {3, " 9Long name that runs N  "}, {7, " 9Long name that runs N  "}};
  std::string key;
  for (const auto& [parts, expected] : prefixes) {
    // The same string is passed each time, so each call has to replace what the one before left in
    // it.
    store.buildKey(s, 1, rec, key, parts);
    EXPECT_EQ(key, expected) << parts;
  }
  EXPECT_EQ(store.buildKeys(s, rec)[1], " 9Long name that runs N  ");
}

// The scan gives every live record once, in record order, with the bytes a read gives (records
// of 52 bytes cross the mapping's page edges and the edges of the runs read, the last one
// included), mapped or not; deleted records are left out, a write before the scan is seen, and
// the mapped records stay readable after the store closes the file it opened for the scan.
TEST_F(StoreFixture, ScanGivesTheLiveRecordsInOrderAndKeepsThemMapped) {
  const int s = slot::RosterTransactionFile;
  for (int i = 1; i <= 3000; ++i) add(s, std::to_string(100 + i % 900));  // runs of 1260 are read
  int st = 0;
  // The first record, two neighbours and the last but one: the scan has to begin at 2, skip a pair
  // and still reach 3000.
  for (int32_t r : {1, 87, 88, 2999}) ASSERT_TRUE(store.deleteRecord(s, r, st));
  std::string text;
  ASSERT_TRUE(store.readRecord(s, 150, text, st));
  text.replace(1, 3, "XYZ");
  int32_t r150 = 150;
  ASSERT_TRUE(store.writeRecord(s, r150, text, st));
  // Closed, so that the scan has to open the file for itself.
  store.closeFile(s);
  DbfRecords records;
  std::vector<int32_t> seen, read;  // mapped, and in runs of records read
  // Makes a callback that compares the text it is given with a plain read of the same record and
  // notes the number in the list passed. Returning true asks for the next record.
  auto each = [&](std::vector<int32_t>& into) {
    return [&](int32_t r, std::string_view t) {
      std::string text;
      EXPECT_TRUE(store.readRecord(s, r, text, st));
      EXPECT_EQ(t, text) << r;
      into.push_back(r);
      return true;
    };
  };
  // With a place to keep the records the scan maps the file; the call after it passes none and
  // reads in runs. Both have to give the same records.
  ASSERT_TRUE(store.scanLiveRecords(s, each(seen), st, &records));
  ASSERT_TRUE(store.scanLiveRecords(s, each(read), st));
  EXPECT_EQ(read, seen);
  EXPECT_EQ(records.count(), 3000);
  // 3000 records less the 4 deleted ones; the count kept with the mapping includes those.
  ASSERT_EQ(seen.size(), 2996u);
  EXPECT_EQ(seen.front(), 2);
  EXPECT_EQ(seen.back(), 3000);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 87) + std::count(seen.begin(), seen.end(), 88), 0);
  // 1260 ends the first run and 1261 begins the second, so neither may be lost or given twice.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1260) + std::count(seen.begin(), seen.end(), 1261), 2);
  EXPECT_EQ(records.record(150).substr(0, 4), " XYZ");
  // The scan leaves deleted records out, but they can still be reached by number in the mapping.
  EXPECT_EQ(records.record(2999)[0], '~');
  // each returning false ends the pass there.
  for (DbfRecords* keep : {&records, static_cast<DbfRecords*>(nullptr)}) {
    seen.clear();
    ASSERT_TRUE(store.scanLiveRecords(s, [&](int32_t r, std::string_view) {
      seen.push_back(r);
      // Record 5 is handed over before the callback says stop, so it is in the list. Ending early
      // this way still counts as success.
      return r < 5;
    }, st, keep));
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 3, 4, 5}));
  }
}

// Records added together go in after the last one, in their order, each with its keys; the file
// ends as adding each would leave it (header count, end mark). A text of another length adds
// nothing; a file with a free chain fills its free records first.
TEST_F(StoreFixture, AddingManyRecordsAtOnceLeavesWhatAddingEachWould) {
  const int s = slot::RosterTransactionFile;  // the key: fields 2 (two characters) and 3
  add(s, "20", "0");
  // Splits a key of three characters over the two key fields: 250 becomes 25 and 0.
  auto text = [&](const std::string& key) {
    Fields f(static_cast<size_t>(table[s].fieldCount()) + 1);
    f[2] = key.substr(0, 2);
    f[3] = key.substr(2);
    return store.buildRecord(s, f);
  };
  int st = 0;
  ASSERT_TRUE(store.addTextsWithKeys(s, {text("300"), text("100"), text("250")}, st)) << st;
  // Keys 100, 200, 250 and 300 are in records 3, 1, 4 and 2: the records keep the order given, and
  // the index sorts them.
  EXPECT_EQ(walk(s), (std::vector<int32_t>{3, 1, 4, 2}));
  std::string read;
  ASSERT_TRUE(store.readRecord(s, 4, read, st));
  EXPECT_EQ(read, text("250"));
  // The first text is good and the second one character short. The lengths have to be checked
  // before anything is written, or the count below would be 5.
  EXPECT_FALSE(store.addTextsWithKeys(s, {text("400"), text("500").substr(1)}, st));
  EXPECT_EQ(store.recordCount(s), 4);
  store.closeFile(s);
  const std::string bytes = test::readFile(dir.file(table[s].dataFileName()));
  // The header holds the record count from byte 4 on, low byte first; two bytes are enough here.
  const auto count = static_cast<unsigned char>(bytes[4]) | static_cast<unsigned char>(bytes[5]) << 8;
  EXPECT_EQ(count, 4);
  // Steps back over the one-byte end mark and two records, to show that the new records lie
  // directly before the mark.
  EXPECT_EQ(bytes.substr(bytes.size() - 1 - 2 * static_cast<size_t>(table[s].recordLength)),
            text("100") + text("250") + "\x1a");

  const int chained = slot::DivisionFile;
  add(chained, "1", "10");
  add(chained, "2", "20");
  ASSERT_TRUE(store.deleteRecordWithKeys(chained, 1, st));
  ASSERT_TRUE(store.addTextsWithKeys(chained, {store.buildRecord(chained, {"", " ", "3", "30"}),
                                               store.buildRecord(chained, {"", " ", "4", "40"})}, st));
  // The first new text took the freed record 1 and the second went to the end as record 3, so keys
  // 2, 3 and 4 give 2, 1, 3.
  EXPECT_EQ(walk(chained), (std::vector<int32_t>{2, 1, 3}));
}

TEST_F(StoreFixture, ReindexRebuildsKeysAndChainsDeletedRecordsInOrder) {
  const int s = slot::DivisionFile;
  for (const char* n : {"1", "2", "3", "4", "5"}) add(s, n);
  int st = 0;
  ASSERT_TRUE(store.deleteRecordWithKeys(s, 4, st));
  ASSERT_TRUE(store.deleteRecordWithKeys(s, 2, st));  // chain now 2 -> 4
  store.closeFile(s);
  std::filesystem::remove(dir.file("DIVISION.I01"));
  ASSERT_TRUE(Reindex(store, dialogs, s, "DIVISION FILE", false));
  std::string text;
  ASSERT_TRUE(store.readRecord(s, 4, text, st));
  // The rebuild goes upwards through the file and puts each deleted record in front of the chain:
  // 2 is met first and links to 0, then 4 links to 2 and becomes the head. The rest of the record
  // is blanked.
  EXPECT_EQ(text, "~2" + std::string(45, ' '));
  ASSERT_TRUE(store.readRecord(s, 2, text, st));
  EXPECT_EQ(text.substr(0, 5), "~0   ");
  EXPECT_EQ(store.freeChainHead(s), "4   ");
  EXPECT_FALSE(table[s].dataOpen);
  EXPECT_FALSE(table[s].indexOpen[0]);
  EXPECT_EQ(walk(s), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(dialogs.windows, (std::vector<std::string>{"RE-INDEXING DIVISION FILE"}));
  // The counter shows the records still to do, so it runs down from 5 to 1.
  EXPECT_EQ(dialogs.counterValues.front(), "000005");
  EXPECT_EQ(dialogs.counterValues.back(), "000001");
}

// Read only (an archived season), every write that would change a record or a key of the
// catalogue's files is refused before anything is written, and the store says why once for each
// (its own error boxes stay quiet); rewriting a record as it stands is no change, and a work file
// beyond the catalogue is written as ever. The settings file likewise: a write of what is there
// passes, a change is refused and leaves no failure for the next flush to report.
TEST_F(StoreFixture, ReadOnlyRefusesEveryChangeBeforeItIsWritten) {
  const int s = slot::DivisionFile;
  for (const char* n : {"1", "2", "3"}) add(s, n, "x");
  store.closeFile(s);
  const auto files = [&] {
    return test::readFile(dir.file("DIVISION.DAT")) + test::readFile(dir.file("DIVISION.I01")) +
           test::readFile(dir.file("DEFINE.DAT"));
  };
  const std::string before = files();
  int said = 0;
  store.readOnly = [&] { ++said; };
  define.readOnly = [&] { ++said; };
  std::string text;
  int st = 0;
  ASSERT_TRUE(store.readRecord(s, 2, text, st));
  const Keys keys = store.buildKeys(s, text);
  int32_t two = 2;
  EXPECT_TRUE(store.writeRecord(s, two, text, st));
  EXPECT_TRUE(define.write(5, define.read(5)));
  EXPECT_EQ(said, 0);

  std::string renamed = text;
  renamed[1] = '9';  // the key's first character
  std::string retitled = text;
  retitled[10] = 'y';  // outside the key
  Fields fields(static_cast<size_t>(table[s].fieldCount()) + 1);
  fields[2] = "4";
  const struct {
    const char* what;
    std::function<bool()> write;
  } tries[] = {
      {"add",
       [&] {
         int32_t r = 0;
         std::string t;
         return store.addRecordWithKeys(s, fields, r, t, st);
       }},
      {"update of a key", [&] { return store.updateTextWithKeys(s, renamed, 2, keys, st); }},
      {"update", [&] { return store.updateTextWithKeys(s, retitled, 2, keys, st); }},
      {"rewrite", [&] { int32_t r = 2; return store.writeRecord(s, r, retitled, st); }},
      {"delete", [&] { return store.deleteRecordWithKeys(s, 3, st); }},
      {"keys", [&] { return store.addKeys(s, keys, 2, st); }},
      {"new file", [&] { return store.createDataFile(s, true, st); }},
  };
  for (const auto& t : tries) {
    SCOPED_TRACE(t.what);
    said = 0;
    st = 0;
    EXPECT_FALSE(t.write());
    EXPECT_EQ(st, status::AccessDenied);
    EXPECT_GE(said, 1);
  }
  said = 0;
  EXPECT_FALSE(define.write(5, "changed"));
  EXPECT_EQ(said, 1);
  EXPECT_TRUE(define.flush());  // nothing failed: a commit reports nothing
  store.closeFile(s);
  EXPECT_TRUE(files() == before);
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(walk(s), (std::vector<int32_t>{1, 2, 3}));

  CatalogueEntry work = table[s];
  work.name = "WORKCOPY";
  work.freeChainPos = 0;
  const int w = store.addEntry(work);
  said = 0;
  ASSERT_TRUE(store.createDataFile(w, true, st));
  ASSERT_TRUE(store.createIndex(w, 1, true, st));
  add(w, "1");
  EXPECT_EQ(said, 0);
  store.releaseEntry(w);
}

// The head holds four characters: record 10001 on the chain came back as "1000".
TEST_F(StoreFixture, RecordsAboveTheChainsReachStayDeletedAndAreNotReused) {
  const int s = slot::DivisionFile;
  std::string text = store.buildRecord(s, Fields{"", "", "x"});
  int st = 0;
  // Written without keys, as only the record numbers matter here. A record number of 0 asks for a
  // new record at the end.
  for (int i = 0; i < 10002; ++i) {
    int32_t rec = 0;
    ASSERT_TRUE(store.writeRecord(s, rec, text, st));
  }
  ASSERT_TRUE(store.deleteRecord(s, 5, st));
  ASSERT_TRUE(store.deleteRecord(s, 10001, st));
  EXPECT_EQ(store.freeChainHead(s), "5   ");
  store.closeFile(s);
  ASSERT_TRUE(Reindex(store, dialogs, s, "DIVISION FILE", false));
  // The rebuild has to keep to the same limit. It meets 10001 after 5, so chaining it would make
  // it the head, cut to four characters.
  EXPECT_EQ(store.freeChainHead(s), "5   ");
  ASSERT_TRUE(store.readRecord(s, 10001, text, st));
  EXPECT_EQ(text.substr(0, 5), "~    ");
  EXPECT_EQ(add(s, "a"), 5);
  // With record 5 used up, the add goes to the end and passes over 10001, which stays marked.
  EXPECT_EQ(add(s, "b"), 10003);
  ASSERT_TRUE(store.readRecord(s, 10001, text, st));
  EXPECT_EQ(text[0], '~');
}

TEST_F(StoreFixture, ReindexOfAnEmptyOrMissingFile) {
  const int s = slot::DivisionFile;
  store.closeFile(s);
  ASSERT_TRUE(Reindex(store, dialogs, s, "DIVISION FILE", false));
  // A rebuilt chain without records has 0 as its head, whereas adds that use up a chain leave the
  // head blank.
  EXPECT_EQ(store.freeChainHead(s), "0   ");
  std::filesystem::remove(dir.file("DIVISION.DAT"));
  std::filesystem::remove(dir.file("DIVISION.I01"));
  // Without a data file the rebuild creates an empty one and shows no error.
  ASSERT_TRUE(Reindex(store, dialogs, s, "DIVISION FILE", false));
  EXPECT_TRUE(std::filesystem::exists(dir.file("DIVISION.DAT")));
  EXPECT_EQ(store.recordCount(s), 0);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(StoreFixture, ReindexAsksAndCanBeAborted) {
  const int s = slot::DivisionFile;
  for (const char* n : {"1", "2", "3"}) add(s, n);
  store.closeFile(s);
  EXPECT_FALSE(Reindex(store, dialogs, s, "DIVISION FILE", true));  // Esc at the question
  EXPECT_EQ(dialogs.choices.back(), "Ready To Re-Index DIVISION FILE");

  // Esc at record 2, NO: the rebuild goes on over every record.
  dialogs.choices.clear();
  // The first answer, 1, starts the rebuild; the second, 2, is the NO to stopping. The abort is
  // set to come after one call, which is at record 2.
  dialogs.choiceAnswers = {1, 2};
  dialogs.abortAfterCalls = 1;
  dialogs.abortCalls = 0;
  EXPECT_TRUE(Reindex(store, dialogs, s, "DIVISION FILE", true));
  EXPECT_EQ(walk(s).size(), 3u);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].text.substr(0, 68),
            "YOU MAY EXIT THIS ROUTINE...!HOWEVER ALL INDEXES FOR FILE 'DIVISION.");

  // Esc at record 2, YES: stops, and the indexes stay as they were before the rebuild.
  dialogs.choices.clear();
  dialogs.choiceAnswers = {1, 1};
  // The count of abort calls starts again, so that this run is interrupted at the same record.
  dialogs.abortCalls = 0;
  EXPECT_FALSE(Reindex(store, dialogs, s, "DIVISION FILE", true));
  store.closeFile(s);
  EXPECT_EQ(walk(s).size(), 3u);
  // The rebuild works in a temporary index file. Stopping has to remove it and leave the old index
  // in use, which is why the walk above still gives 3 records.
  EXPECT_FALSE(std::filesystem::exists(dir.file("DIVISION.I01.TMP")));
}

struct DiskCase {
  int mode;
  int64_t free;
  bool ok;
  const char* text;
};

TEST(DiskCheck, ThresholdsAndMessages) {
  // Modes 1 and 3 need 100000 bytes and mode 2 needs 1000000, the limit itself being enough. K is
  // 1000 bytes, rounded down: 1 byte short shows 0K, and 1000 free of 1000000 is 999000 short,
  // shown as 999K.
  const DiskCase cases[] = {
      {1, 100000, true, ""},
      {3, 100000, true, ""},
      {1, 99999, false,
       "You Need At Least 100K of Free!Disk Space to Run the PNX.!You Must Free Up About 0K of Disk Space"},
      {3, 99999, false,
       "Your available disk space has dropped below 100 K!You need to free up about 0K of Disk "
       "Space!The program will now terminate"},
      {2, 999999, false,
       "You Need At Least 1MB of Free!Disk Space to Run the PNX.!You Must Free Up About 0K of Disk "
       "Space!in order to run the weekly update"},
      {2, 1000, false,
       "You Need At Least 1MB of Free!Disk Space to Run the PNX.!You Must Free Up About 999K of Disk "
       "Space!in order to run the weekly update"},
      {2, 1000000, true, ""},
  };
  for (const DiskCase& c : cases) {
    test::FakeSystem sys;
    test::RecordingDialogs dlg;
    sys.disk = c.free;
    EXPECT_EQ(DISKCHEK(sys, dlg, c.mode), c.ok) << c.mode << " " << c.free;
    if (c.ok) {
      EXPECT_TRUE(dlg.errors.empty());
    } else {
      // ASSERT ends the test here if no error was shown, before the first one is read from an
      // empty list.
      ASSERT_EQ(dlg.errors.size(), 1u);
      EXPECT_EQ(dlg.errors[0].text, c.text);
      EXPECT_EQ(dlg.errors[0].kind, 3);
    }
  }
}

}  // namespace
}  // namespace pn
