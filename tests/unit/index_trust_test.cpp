// Indexes that never silently disagree with their data file: rebuilds that replace the old
// indexes only when complete, indexes checked when opened, and writes that fail (through the
// fault seam) reported and never leaving a free record or an index entry behind unsaid.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "data/installer.h"
#include "platform/io_faults.h"
#include "platform/status.h"
#include "store/catalogue.h"
#include "store/file_checks.h"
#include "store/record_store.h"
#include "support/test_support.h"

namespace pn {
namespace {

namespace fs = std::filesystem;
constexpr int kSlot = slot::DivisionFile;

// A division-like file (flag, 1, 2, 20, 20, 1, 2 = 47 bytes) with a free chain and two indexes:
// field 2+3 and field 4.
class Trust : public ::testing::Test {
 public:
  void SetUp() override {
    std::string def;
    for (int i = 0; i < 20; ++i) def += std::string(126, ' ') + "\r\n";
    test::writeFile(dir.file("DEFINE.DAT"), def);
    CatalogueEntry& e = table[kSlot];
    e.name = "DIVISION";
    e.setFieldWidths(fixedFieldWidths(kSlot));
    e.recordLength = 47;
    e.indexCount = 2;
    e.indexes[0].segmentCount = 1;
    e.indexes[0].keyLength = 3;
    e.indexes[0].segments[0] = KeySegment{1, 3, '1'};
    e.indexes[1].segmentCount = 1;
    e.indexes[1].keyLength = 20;
    e.indexes[1].segments[0] = KeySegment{4, 20, '1'};
    e.freeChainPos = 1001;
    newRun();
    int st = 0;
    ASSERT_TRUE(store->createDataFile(kSlot, true, st));
    for (int k = 1; k <= 2; ++k) ASSERT_TRUE(store->createIndex(kSlot, k, true, st));
    for (const char* n : {"1", "2", "3", "4", "5"}) add(n);
    store->closeFile(kSlot);
  }
  void TearDown() override { io::setFaultPlan({}); }

  // A new store over the same files: what the next start of the program sees.
  void newRun() {
    store.reset();
    define.close();
    ASSERT_EQ(define.open(dir.file("DEFINE.DAT"), true), 0);
    for (bool& open : table[kSlot].indexOpen) open = false;
    table[kSlot].dataOpen = false;
    dialogs = test::RecordingDialogs{};
    store = std::make_unique<RecordStore>(table, define, dialogs, system, dir.str());
  }

  bool add(const std::string& name, int* status = nullptr) {
    Fields f(8);
    f[2] = name;
    f[4] = "Name " + name;
    int32_t rec = 0;
    std::string text;
    int st = 0;
    bool ok = store->addRecordWithKeys(kSlot, f, rec, text, st);
    if (status) *status = st;
    return ok;
  }

  // Index k's entries as (key, record), walked in order.
  std::multiset<std::pair<std::string, int32_t>> entries(int k) {
    std::multiset<std::pair<std::string, int32_t>> out;
    int st = 0;
    if (!store->openIndex(kSlot, k, true, st)) return out;
    for (Found f = store->firstEntry(kSlot, k); f.found; f = store->nextEntry(kSlot, k))
      out.insert({f.key, f.record});
    store->closeIndex(kSlot, k, st);
    return out;
  }
  // What index k must hold: the keys of every live record.
  std::multiset<std::pair<std::string, int32_t>> expected(int k) {
    std::multiset<std::pair<std::string, int32_t>> out;
    std::string text;
    int st = 0;
    for (int32_t r = 1; r <= store->recordCount(kSlot); ++r)
      if (store->readRecord(kSlot, r, text, st) && text[0] != '~')
        out.insert({store->buildKeys(kSlot, text)[static_cast<size_t>(k)], r});
    return out;
  }
  bool agree() { return entries(1) == expected(1) && entries(2) == expected(2); }
  bool temporariesLeft() const {
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().extension() == ".TMP") return true;
    return false;
  }
  std::string shown() const {
    std::string all;
    for (const auto& b : dialogs.errors) all += b.text + "\n";
    return all;
  }

  test::TempDir dir;
  FileTable table;
  DefineFile define;
  test::RecordingDialogs dialogs;
  test::FakeSystem system;
  std::unique_ptr<RecordStore> store;
};

TEST_F(Trust, ARebuildThatFailsAtAnyWriteLeavesTheOldIndexesAsTheyWere) {
  int st = 0;
  ASSERT_TRUE(store->deleteRecordWithKeys(kSlot, 2, st));
  const auto before1 = entries(1), before2 = entries(2);
  io::setFaultPlan({});
  ASSERT_TRUE(Reindex(*store, dialogs, kSlot, "DIVISION FILE", false));
  const long writes = io::writesSeen(), syncs = io::syncsSeen();
  ASSERT_GT(writes, 10);
  for (long n = 1; n <= writes; ++n) {
    SCOPED_TRACE("disk full from write " + std::to_string(n));
    newRun();
    io::setFaultPlan({io::Target::Any, n, 0, true});
    EXPECT_FALSE(Reindex(*store, dialogs, kSlot, "DIVISION FILE", false));
    io::setFaultPlan({});
    EXPECT_NE(shown().find(" 29"), std::string::npos) << shown();
    EXPECT_FALSE(temporariesLeft());
    newRun();
    EXPECT_EQ(entries(1), before1);
    EXPECT_EQ(entries(2), before2);
    EXPECT_TRUE(dialogs.errors.empty()) << shown();
  }
  // A failed sync fails the rebuild before the indexes are replaced, or comes after (the
  // directory's): either way the indexes agree with the data.
  for (long n = 1; n <= syncs; ++n) {
    SCOPED_TRACE("sync " + std::to_string(n) + " fails");
    newRun();
    io::setFaultPlan({io::Target::Any, 0, n});
    const bool ok = Reindex(*store, dialogs, kSlot, "DIVISION FILE", false);
    io::setFaultPlan({});
    EXPECT_FALSE(temporariesLeft());
    EXPECT_EQ(ok, dialogs.errors.empty()) << shown();
    newRun();
    EXPECT_TRUE(agree());
    EXPECT_EQ(entries(1), before1);
  }
}

TEST_F(Trust, OpeningAnIndexRebuildsOneThatCannotBeTrusted) {
  struct Case {
    const char* why;
    size_t rebuilt;  // indexes rebuilt
    std::function<void(Trust&)> spoil;
  } cases[] = {
      {"holds 5 entries for 6 records", 2,
       [](Trust& t) {  // a record whose keys never went in
         int32_t rec = 0, st = 0;
         ASSERT_TRUE(t.store->writeRecord(kSlot, rec, std::string(47, 'x'), st));
       }},
      {"is damaged", 1,
       [](Trust& t) { test::writeFile(t.dir.file("DIVISION.I02"), "not an index"); }},
      {"was not closed properly", 1,
       [](Trust& t) {  // a program killed with a write committed but the index never closed
         pid_t pid = ::fork();
         if (pid == 0) {
           IndexFile ix;
           if (ix.open(t.dir.file("DIVISION.I02"), 20) != 0) ::_exit(1);
           if (ix.add("Name 9", 9) != 0 || ix.flush() != 0) ::_exit(1);
           ::_exit(0);
         }
         int status = 0;
         ::waitpid(pid, &status, 0);
         ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetUp();
    newRun();
    c.spoil(*this);
    store->closeFile(kSlot);
    newRun();
    EXPECT_TRUE(agree());
    EXPECT_NE(shown().find(c.why), std::string::npos) << shown();
    EXPECT_NE(shown().find("!It is rebuilt from DIVISION.DAT"), std::string::npos);
    EXPECT_EQ(dialogs.windows.size(), c.rebuilt);
    // Rebuilt once: the next run trusts it.
    newRun();
    EXPECT_TRUE(agree());
    EXPECT_TRUE(dialogs.errors.empty()) << shown();
  }
}

// Each fault below was once planted in the store's write paths without a test noticing.
TEST_F(Trust, AFailedRecordWriteKeepsTheFreeChainHead) {
  int st = 0;
  ASSERT_TRUE(store->deleteRecordWithKeys(kSlot, 2, st));
  io::setFaultPlan({io::Target::Data, 1});
  EXPECT_FALSE(add("x", &st));
  EXPECT_EQ(st, status::DiskFull);  // the seam's ENOSPC
  io::setFaultPlan({});
  EXPECT_EQ(store->freeChainHead(kSlot), "2   ");
  EXPECT_TRUE(add("y"));
  std::string text;
  ASSERT_TRUE(store->readRecord(kSlot, 2, text, st));
  EXPECT_EQ(store->fieldText(text, kSlot, 2), "y");
}

TEST_F(Trust, AnIndexBatchThatCannotBeWrittenIsReportedAtTheClose) {
  int st = 0;
  ASSERT_TRUE(store->openFile(kSlot, true, st));
  for (const char* n : {"6", "7"}) ASSERT_TRUE(add(n));
  io::setFaultPlan({io::Target::Index, 1});
  EXPECT_FALSE(store->closeIndex(kSlot, 1, st));
  EXPECT_EQ(st, status::DiskFull);
  io::setFaultPlan({});
  store->closeFile(kSlot);
  newRun();
  EXPECT_TRUE(agree());  // the lost batch left its mark: the next open rebuilt the index
  EXPECT_NE(shown().find("DIVISION.I01 was not closed properly"), std::string::npos) << shown();
}

// Every write of an add, failed in turn (the disk full): a reported success has its record and
// keys, a failure says 29 and that the disk is full, and the next run finds data and indexes
// agreeing.
TEST_F(Trust, AnAddFailedAtAnyWriteIsReportedOrComplete) {
  io::setFaultPlan({});
  ASSERT_TRUE(add("6"));
  const long writes = io::writesSeen();
  for (long n = 1; n <= writes; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " of " + std::to_string(writes));
    newRun();
    const int32_t before = store->recordCount(kSlot);
    int st = 0;
    io::setFaultPlan({io::Target::Any, n});
    const bool ok = add("7", &st);
    io::setFaultPlan({});
    if (ok) {
      EXPECT_EQ(store->recordCount(kSlot), before + 1);
      EXPECT_TRUE(agree());
    } else {
      EXPECT_EQ(st, status::DiskFull);
      EXPECT_NE(shown().find("Error 29"), std::string::npos) << shown();
      EXPECT_NE(shown().find("!The Disk Is Full"), std::string::npos) << shown();
    }
    store->closeFile(kSlot);
    newRun();
    EXPECT_TRUE(agree());
  }
  // One key into a closed index: the index opens for it and writes it as it closes.
  io::setFaultPlan({});
  int st = 0;
  ASSERT_TRUE(store->addKey(kSlot, 1, "zz1", 1, st));
  const long keyWrites = io::writesSeen();
  for (long n = 1; n <= keyWrites; ++n) {
    SCOPED_TRACE("key write " + std::to_string(n) + " of " + std::to_string(keyWrites));
    newRun();
    // Checked at its first open (the extra key above is the data's disagreement) and closed.
    ASSERT_TRUE(store->openIndex(kSlot, 1, true, st) && store->closeIndex(kSlot, 1, st));
    io::setFaultPlan({io::Target::Any, n});
    const bool ok = store->addKey(kSlot, 1, "zz2", 1, st);
    io::setFaultPlan({});
    EXPECT_EQ(store->findKey(kSlot, 1, "zz2").found, ok);
    if (!ok) {
      EXPECT_EQ(st, status::DiskFull);
    }
  }
}

// A bad sector or a half-copied backup once ended the program with a bus error or an LMDB
// assertion, or silently gave no entries. Each page overwritten in turn (and the file cut short):
// nothing crashes, and the next use finds every entry again.
TEST_F(Trust, DamagedIndexPagesNeverCrashAndAreRebuilt) {
  int st = 0;
  ASSERT_TRUE(store->openFile(kSlot, true, st));
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(add(std::to_string(100 + i)));
  store->closeFile(kSlot);
  const std::string index = dir.file("DIVISION.I02");
  const std::string good = test::readFile(index);
  const size_t pages = good.size() / 4096;
  ASSERT_GE(pages, 4u);
  std::vector<std::string> damaged;
  for (size_t p = 0; p < pages; ++p)
    for (char fill : {'\xFF', '\x00', '\x5A'}) {
      std::string bytes = good;
      for (size_t i = 0; i < 4096; ++i)
        bytes[p * 4096 + i] = static_cast<char>(fill + i % 7 * (fill != 0));
      damaged.push_back(bytes);
    }
  damaged.push_back(good.substr(0, good.size() / 2));
  damaged.push_back(good.substr(0, good.size() - 4096));
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("damaged copy " + std::to_string(i));
    test::writeFile(index, damaged[i]);
    newRun();
    EXPECT_EQ(store->findKey(kSlot, 2, "Name 250").record, 156);  // opened, checked, searched
    EXPECT_TRUE(agree());
    store->closeFile(kSlot);
  }
}

// A disk that fills during a rebuild (a small file-size limit in a child process): the rebuild
// says "29" and the old player indexes still hold every player.
TEST(FullDisk, ARebuildThatFillsTheDiskKeepsTheOldIndexes) {
  test::TempDir dir;
  test::FakeSystem system;
  std::string message;
  ASSERT_EQ(installLeague(dir.str(), system, message), 0) << message;
  auto open = [&](auto&& body) {
    FileTable files;
    DefineFile define;
    test::RecordingDialogs dialogs;
    if (loadCatalogue(dir.file("PNXFDATA.DAT"), files) != 0 ||
        define.open(dir.file("DEFINE.DAT"), true) != 0)
      return false;
    RecordStore store(files, define, dialogs, system, dir.str());
    return body(store, dialogs);
  };
  ASSERT_TRUE(open([](RecordStore& store, test::RecordingDialogs& dialogs) {
    return Reindex(store, dialogs, slot::PlayerFile, "PLAYER FILE", false);
  }));
  const std::string before = test::readFile(dir.file("PLAYERS.I01"));
  ASSERT_GT(before.size(), 40960u);

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {
      40960, 40960
    };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool reported = open([](RecordStore& store, test::RecordingDialogs& dialogs) {
      const bool ok = Reindex(store, dialogs, slot::PlayerFile, "PLAYER FILE", false);
      return !ok && !dialogs.errors.empty() &&
             dialogs.errors.back().text.find(" 29") != std::string::npos;
    });
    ::_exit(reported ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the full disk was not reported as 29";
  EXPECT_EQ(test::readFile(dir.file("PLAYERS.I01")), before);
  EXPECT_TRUE(open([](RecordStore& store, test::RecordingDialogs& dialogs) {
    int st = 0;
    for (int k = 1; k <= store.entry(slot::PlayerFile).indexCount; ++k) {
      if (!store.openIndex(slot::PlayerFile, k, true, st)) return false;
      if (store.countWithPrefix(slot::PlayerFile, "", k) != 714) return false;
    }
    return dialogs.errors.empty();
  }));
  for (const auto& e : fs::directory_iterator(dir.path())) EXPECT_NE(e.path().extension(), ".TMP");
}

TEST_F(Trust, TemporariesOfAnInterruptedRebuildAreRemoved) {
  for (const char* name : {"DIVISION.I01.TMP", "PLAYERS.I10.TMP"})
    test::writeFile(dir.file(name), "x");
  test::writeFile(dir.file("NOTES.TMP"), "kept");
  RemoveInterruptedRebuilds(dir.str());
  EXPECT_FALSE(fs::exists(dir.file("DIVISION.I01.TMP")));
  EXPECT_FALSE(fs::exists(dir.file("PLAYERS.I10.TMP")));
  EXPECT_TRUE(fs::exists(dir.file("NOTES.TMP")));
}

}  // namespace
}  // namespace pn
