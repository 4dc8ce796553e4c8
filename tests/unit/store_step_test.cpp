// Steps of the store: a step's writes reach the files whole or not at all. Each case runs a step
// on a small league and ends it every way there is: committed, given up, killed at each of the
// commit's writes and syncs (then the next start's replay), its journal entry torn.
#include "store/store_step.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "platform/io_faults.h"
#include "platform/status.h"
#include "store/step_journal.h"
#include "support/test_support.h"

namespace pn {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

constexpr int kChained = slot::DivisionFile;            // a free chain in DEFINE.DAT
constexpr int kPlain = slot::RosterTransactionFile;    // none

// Two small data files with one index each, as the record store's own tests have them, and a
// settings file.
class Steps : public ::testing::Test {
 public:
  void SetUp() override {
    std::string def;
    for (int i = 0; i < 60; ++i) def += std::string(126, ' ') + "\r\n";
    test::writeFile(dir.file("DEFINE.DAT"), def);
    test::writeFile(dir.file("NOTES.TXT"), "notes");
    test::writeFile(dir.file("OLD.PART"), "archive");
    open();
    int st = 0;
    for (int s : {kChained, kPlain}) {
      ASSERT_TRUE(store->createDataFile(s, true, st));
      ASSERT_TRUE(store->createIndex(s, 1, true, st));
      for (const char* n : {"1", "2", "3"}) add(s, n);
      store->closeFile(s);
    }
    // A step committed and settled: the journal is there, and empty.
    {
      StoreStep step(*store);
      add(kPlain, "9");
      ASSERT_TRUE(step.commit());
    }
    ASSERT_TRUE(store->settleSteps());
    store->closeAll();
  }

  void open() {
    store.reset();
    define.close();
    ASSERT_EQ(define.open(dir.file("DEFINE.DAT"), true), 0);
    for (int s : {kChained, kPlain}) {
      CatalogueEntry& e = table[s];
      e.setFieldWidths(fixedFieldWidths(s));
      e.recordLength = 0;
      for (int i = 1; i <= e.fieldCount(); ++i) e.recordLength += e.widths[i];
      e.indexCount = 1;
      e.indexes[0].segmentCount = 1;
      e.indexes[0].keyLength = 3;
      e.indexes[0].segments[0] = KeySegment{1, 3, '1'};
    }
    table[kChained].name = "DIVISION";
    table[kChained].freeChainPos = 1001;
    table[kPlain].name = "ROSTER";
    dialogs.errors.clear();
    store = std::make_unique<RecordStore>(table, define, dialogs, system, dir.str());
  }

  bool add(int s, const std::string& key) {
    Fields f(static_cast<size_t>(table[s].fieldCount()) + 1);
    f[2] = key;
    int32_t rec = 0;
    std::string text;
    int st = 0;
    return store->addRecordWithKeys(s, f, rec, text, st);
  }
  bool rewrite(int s, int32_t record, const std::string& key) {
    int st = 0;
    std::string text;
    if (!store->readRecord(s, record, text, st)) return false;
    const Keys old = store->buildKeys(s, text);
    store->setField(text, s, 2, key);
    return store->updateTextWithKeys(s, text, record, old, st);
  }

  // What the league holds: every file but the indexes and the journal, byte for byte.
  Files files() {
    Files out;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (name == kStepJournalName || name.find(".I0") != std::string::npos || e.path().extension() == ".STEP")
        continue;
      out[name] = e.is_directory() ? "<folder>" : test::readFile(e.path().string());
    }
    return out;
  }
  // Every file of the league, indexes and journal too, to put the league back as it was.
  Files everything() {
    Files out;
    for (const auto& e : fs::directory_iterator(dir.path()))
      out[e.path().filename().string()] = e.is_directory() ? "<folder>" : test::readFile(e.path().string());
    return out;
  }
  void restore(const Files& all) {
    store.reset();
    define.close();
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    for (const auto& [name, bytes] : all)
      if (bytes == "<folder>")
        fs::create_directory(dir.file(name));
      else
        test::writeFile(dir.file(name), bytes);
  }
  // Every index agrees with its data file (an index left half written is rebuilt at its open).
  void expectIndexesAgree() {
    open();
    for (int s : {kChained, kPlain}) {
      if (!fs::exists(dir.file(table[s].dataFileName()))) continue;
      int st = 0;
      std::multiset<std::pair<std::string, int32_t>> want, have;
      for (int32_t r = 1; r <= store->recordCount(s); ++r) {
        std::string text;
        if (store->readRecord(s, r, text, st) && text[0] != '~') want.insert({store->buildKeys(s, text)[1], r});
      }
      ASSERT_TRUE(store->openIndex(s, 1, true, st));
      for (Found f = store->firstEntry(s, 1); f.found; f = store->nextEntry(s, 1)) have.insert({f.key, f.record});
      EXPECT_TRUE(have == want) << table[s].indexFileName(1);
    }
    store->closeAll();
  }

  test::TempDir dir;
  FileTable table;
  DefineFile define;
  test::RecordingDialogs dialogs;
  test::FakeSystem system;
  std::unique_ptr<RecordStore> store;
};

// The steps of the table: each writes through the store and returns whether it went well.
struct StepCase {
  const char* name;
  std::function<bool(Steps&)> writes;
};

const std::vector<StepCase>& stepCases() {
  static const std::vector<StepCase> cases = {
      {"records added to two files and the free chain moved",
       [](Steps& t) {
         int st = 0;
         return t.store->deleteRecordWithKeys(kChained, 2, st) && t.add(kChained, "4") && t.add(kPlain, "5") &&
                t.add(kPlain, "6");
       }},
      {"a record rewritten with new keys and the settings written",
       [](Steps& t) { return t.rewrite(kPlain, 1, "7") && t.define.write(5, "NEW SETTING") && t.define.flush(); }},
      {"a file made anew, another file removed, a folder renamed",
       [](Steps& t) {
         int st = 0;
         t.store->removeFiles(kPlain);
         if (!t.store->createDataFile(kPlain, true, st) || !t.store->createIndex(kPlain, 1, true, st)) return false;
         t.store->removeLeagueFile("NOTES.TXT");
         return t.add(kPlain, "8") && t.store->renameLeagueFile("OLD.PART", "OLD") && t.add(kChained, "5");
       }},
      {"a file removed and the records of another read after their writes",
       [](Steps& t) {
         int st = 0;
         t.store->removeFiles(kChained);
         int32_t live = 0;
         std::string text;
         const bool ok = t.add(kPlain, "4") && t.store->liveRecords(kPlain, live) && live == 5 &&
                         t.store->readRecord(kPlain, 5, text, st) && t.store->fieldText(text, kPlain, 2) == "4" &&
                         !t.store->openDataFile(kChained, true, st) && st == status::FileNotFound;
         t.dialogs.errors.clear();
         return ok;
       }},
  };
  return cases;
}

enum class End { Commit, GiveUp, JournalFull };

TEST_F(Steps, AStepEndsWholeOrNotAtAll) {
  const Files before = files();
  const Files setUp = everything();
  for (const StepCase& c : stepCases()) {
    for (End end : {End::Commit, End::GiveUp, End::JournalFull}) {
      SCOPED_TRACE(std::string(c.name) + (end == End::Commit ? ", committed" : end == End::GiveUp ? ", given up" : ", journal full"));
      restore(setUp);
      open();
      bool done = false;
      {
        StoreStep step(*store);
        ASSERT_TRUE(c.writes(*this)) << (dialogs.errors.empty() ? "" : dialogs.errors.front().text);
        // Nothing reached a file before the commit.
        EXPECT_EQ(files(), before);
        if (end == End::JournalFull) io::setFaultPlan({io::Target::Journal, 1, 0, true, 0});
        if (end != End::GiveUp) done = step.commit();
        io::setFaultPlan({});
      }
      EXPECT_EQ(done, end == End::Commit);
      if (end == End::JournalFull) {
        ASSERT_FALSE(dialogs.errors.empty());
        EXPECT_NE(dialogs.errors.front().text.find("STEPLOG.$$$!The disk is full"), std::string::npos);
      }
      const Files after = files();
      store->closeAll();
      EXPECT_EQ(after, files()) << "what the store read is what the files hold";
      if (end == End::Commit)
        EXPECT_NE(after, before);
      else
        EXPECT_EQ(after, before);
      for (const auto& e : fs::directory_iterator(dir.path())) EXPECT_NE(e.path().extension(), ".STEP") << e.path();
      expectIndexesAgree();
      EXPECT_TRUE(ReplaySteps(dir.str()).entries == 0) << "a settled journal replays nothing";
      EXPECT_EQ(files(), after);
    }
  }
}

// A step killed at each write and sync of its commit: the next start's replay leaves the league
// as it was before the step, up to the entry's sync, and as the committed step left it after.
TEST_F(Steps, AStepKilledAnywhereInItsCommitIsCompletedOrNeverHappened) {
  const Files before = files();
  const Files setUp = everything();
  for (const StepCase& c : stepCases()) {
    SCOPED_TRACE(c.name);
    // The clean commit: what it leaves, and how many writes and syncs it makes.
    restore(setUp);
    open();
    long operations = 0;
    {
      StoreStep step(*store);
      ASSERT_TRUE(c.writes(*this));
      io::setFaultPlan({});
      ASSERT_TRUE(step.commit());
      operations = io::writesSeen() + io::syncsSeen();
    }
    store->closeAll();
    const Files clean = files();
    ASSERT_GE(operations, 3);
    bool completed = false;
    for (long k = 1; k <= operations; ++k) {
      SCOPED_TRACE("killed before operation " + std::to_string(k) + " of " + std::to_string(operations));
      restore(setUp);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        open();
        StoreStep step(*store);
        if (!c.writes(*this)) ::_exit(3);
        io::setFaultPlan({io::Target::Any, 0, 0, false, k});
        (void)step.commit();
        ::_exit(4);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      const StepReplay replay = ReplaySteps(dir.str());
      EXPECT_EQ(replay.error, 0);
      const Files now = files();
      if (now == clean) {
        completed = true;
        EXPECT_EQ(replay.entries, 1);
      } else {
        EXPECT_FALSE(completed) << "a kill later in the commit must not undo it";
        EXPECT_EQ(now, before);
      }
      expectIndexesAgree();
      // Replayed again (the journal as the kill left it), the entry gives the same files.
      if (replay.entries > 0) {
        EXPECT_EQ(ReplaySteps(dir.str()).entries, 0);
        EXPECT_EQ(files(), clean);
      }
    }
    EXPECT_TRUE(completed);
  }
}

// An entry torn (cut short, a byte spoilt, another generation's) never counts, nor does any
// entry after it; the whole ones before it are replayed. A journal replayed twice gives the same
// files.
TEST_F(Steps, ATornEntryNeverCountsAndAReplayCanBeRunAgain) {
  const std::string journal = dir.file(kStepJournalName);
  const Files before = files();
  const Files setUp = everything();
  open();
  {
    StoreStep step(*store);
    ASSERT_TRUE(add(kPlain, "A") && define.write(6, "FIRST"));
    ASSERT_TRUE(step.commit());
  }
  const Files first = files();
  {
    StoreStep step(*store);
    ASSERT_TRUE(add(kPlain, "B") && rewrite(kPlain, 1, "C") && define.write(6, "SECOND"));
    ASSERT_TRUE(step.commit());
  }
  const Files second = files();
  // The journal as a kill now would leave it (the close settles it).
  const std::string whole = test::readFile(journal);
  store->closeAll();
  store.reset();
  ASSERT_NE(first, second);
  const size_t firstAt = StepJournal::kHeaderSize;
  auto length = [&](size_t at) {
    return 24 + (static_cast<size_t>(static_cast<unsigned char>(whole[at + 4])) |
                 static_cast<size_t>(static_cast<unsigned char>(whole[at + 5])) << 8);
  };
  const size_t secondAt = firstAt + length(firstAt);
  ASSERT_EQ(whole.compare(secondAt, 4, "STEP"), 0);

  struct Torn {
    const char* name;
    std::function<void(std::string&)> spoil;
    int entries;
    const Files* files;
  };
  const std::vector<Torn> torn = {
      {"both whole", [](std::string&) {}, 2, &second},
      {"a byte of the second spoilt", [&](std::string& j) { j[secondAt + 40] ^= 0x55; }, 1, &first},
      {"the second cut short", [&](std::string& j) { std::fill(j.begin() + long(secondAt) + 30, j.end(), '\0'); }, 1, &first},
      {"the second of another generation", [&](std::string& j) { j[secondAt + 8] ^= 0x01; }, 1, &first},
      {"its check spoilt", [&](std::string& j) { j[secondAt + length(secondAt) - 1] ^= 0x01; }, 1, &first},
      {"the first spoilt, the second whole", [&](std::string& j) { j[firstAt + 30] ^= 0x20; }, 0, &before},
  };
  for (const Torn& t : torn) {
    SCOPED_TRACE(t.name);
    for (int run = 0; run < 2; ++run) {  // the second run: the same journal replayed again
      restore(setUp);
      if (run == 1) {
        const StepReplay once = ReplaySteps(dir.str());
        EXPECT_EQ(once.entries, 0);  // a settled journal
      }
      std::string j = whole;
      t.spoil(j);
      test::writeFile(journal, j);
      if (run == 1) {  // files as a first replay left them, replayed over
        ASSERT_EQ(ReplaySteps(dir.str()).error, 0);
        test::writeFile(journal, j);
      }
      const StepReplay replay = ReplaySteps(dir.str());
      EXPECT_EQ(replay.error, 0);
      EXPECT_EQ(replay.entries, t.entries);
      EXPECT_TRUE(files() == *t.files);
    }
  }
}

// A replay that cannot write (the disk full) says which file, keeps the journal and changes
// nothing more; the next replay completes the step.
TEST_F(Steps, AReplayThatFailsKeepsTheJournal) {
  const Files setUp = everything();
  open();
  {
    StoreStep step(*store);
    ASSERT_TRUE(add(kPlain, "A") && add(kChained, "B") && define.write(6, "REPLAYED"));
    ASSERT_TRUE(step.commit());
  }
  const Files after = files();
  const std::string journal = test::readFile(dir.file(kStepJournalName));
  // The files as they were before the step, the journal as the step left it: a kill just after
  // the entry's sync.
  restore(setUp);
  test::writeFile(dir.file(kStepJournalName), journal);
  ASSERT_FALSE(files() == after);
  io::setFaultPlan({io::Target::Data, 1, 0, true, 0});
  const StepReplay failed = ReplaySteps(dir.str());
  io::setFaultPlan({});
  EXPECT_EQ(failed.error, ENOSPC);
  EXPECT_FALSE(failed.failedFile.empty());
  EXPECT_EQ(test::readFile(dir.file(kStepJournalName)), journal);
  const StepReplay again = ReplaySteps(dir.str());
  EXPECT_EQ(again.error, 0);
  EXPECT_EQ(again.entries, 1);
  EXPECT_TRUE(files() == after);
}

// A write outside a step settles the journal first: a replay of the step's entry at the next
// start must not put back what the step wrote over what came after it.
TEST_F(Steps, AWriteOutsideAStepIsNeverOvertakenByAReplay) {
  struct Outside {
    const char* name;
    std::function<bool(Steps&)> write;
  };
  const std::vector<Outside> outside = {
      {"a record", [](Steps& t) { return t.rewrite(kPlain, 1, "Y"); }},
      {"the settings", [](Steps& t) { return t.define.write(5, "OUTSIDE") && t.define.flush(); }},
      {"a file made anew", [](Steps& t) {
         int st = 0;
         return t.store->createDataFile(kPlain, true, st);
       }},
  };
  for (const Outside& o : outside) {
    SCOPED_TRACE(o.name);
    open();
    {
      StoreStep step(*store);
      ASSERT_TRUE(rewrite(kPlain, 1, "X") && define.write(5, "STEP"));
      ASSERT_TRUE(step.commit());
    }
    ASSERT_TRUE(o.write(*this));
    const Files after = files();
    const std::string journal = test::readFile(dir.file(kStepJournalName));
    store.reset();  // as a kill would: the journal as it stands
    test::writeFile(dir.file(kStepJournalName), journal);
    EXPECT_EQ(ReplaySteps(dir.str()).entries, 0);
    EXPECT_TRUE(files() == after);
  }
}

}  // namespace
}  // namespace pn
