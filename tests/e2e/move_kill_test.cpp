// The commissioner's moves killed at many points and a full disk at many points: after the next
// start every data file holds exactly what the clean move left or what was there before it, and
// every index agrees with its data file. Never a pick without its transaction, a drafted flag
// without a roster record, half a trade.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "league/franchise_balance.h"
#include "league/players.h"
#include "league/roster.h"
#include "league/roster_moves.h"
#include "league/schedule.h"
#include "league/statistics_csv.h"
#include "league/week_play.h"
#include "platform/io_faults.h"
#include "session/league_open.h"
#include "setup/franchises.h"
#include "store/store_step.h"
#include "support/run_program.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

constexpr int kCompared[] = {slot::PlayerFile, slot::PlayFile, slot::RosterTransactionFile,
                             slot::FranchiseFile, slot::DivisionFile};

// What a move leaves: the records of the compared files (play records without their random
// tags) and the settings.
struct LeagueRecords {
  std::vector<std::vector<std::string>> files;
  std::string define;
  bool operator==(const LeagueRecords&) const = default;
};

// Which files of `now` are neither as in `a` nor as in `b`.
std::string neither(const LeagueRecords& now, const LeagueRecords& a, const LeagueRecords& b) {
  std::string out;
  for (size_t i = 0; i < now.files.size(); ++i) {
    if (now.files[i] != a.files[i]) out += " slot " + std::to_string(kCompared[i]) + " not as before;";
    if (now.files[i] != b.files[i]) out += " slot " + std::to_string(kCompared[i]) + " not as after;";
  }
  auto records = [&](const std::string& x, const std::string& y) {
    std::string r;
    for (size_t i = 0; i < std::max(x.size(), y.size()); i += 128)
      if (x.compare(i, 128, y, i, 128) != 0) r += " " + std::to_string(i / 128 + 1);
    return r;
  };
  if (now.define != a.define) out += " DEFINE.DAT not as before (records" + records(now.define, a.define) + ");";
  if (now.define != b.define) out += " DEFINE.DAT not as after (records" + records(now.define, b.define) + ");";
  return out;
}

// A league of four franchises two weeks into the season (current week 1, the latest 2), the first
// three with two drafted players each, one of them starting; a deleted fifth franchise's record
// on the free chain.
class MoveKills : public test::LeagueFixture {
 public:
  using test::LeagueFixture::keys;
  using test::LeagueFixture::s;
  void SetUp() override {
    test::LeagueFixture::SetUp();
    addFranchises(4);
    EnsureCustomSchedule(s().define, s().league);
    SaveLatestWeek(s().define, s().league, 2);
    s().define.commit();
    RosterTallies tallies;
    const RosterWork w = work();
    int drafted = 0;
    for (int32_t r = 1; drafted < 6; ++r) {
      PlayerRecord p;
      PlayerFile players(s().store);
      if (!players.read(r, p) || p.drafted == "1") continue;
      ASSERT_TRUE(DraftPlayer(w, tallies, drafted % 3 + 1, r));
      ++drafted;
    }
    ASSERT_TRUE(StartPlayer(w, tallies, 1, playOf(1, 1)));
    // A fifth franchise, deleted again: its record waits on the free chain.
    add(slot::FranchiseFile, {{franchise_field::Number, "5"}, {franchise_field::Name, "Gone"}});
    int st = 0;
    ASSERT_TRUE(s().store.deleteRecordWithKeys(slot::FranchiseFile, FindFranchise(s().store, 5).record, st));
    closeEverything();
    fs::create_directory(tmpl.path() / "league");
    fs::copy(dir.path(), tmpl.path() / "league", fs::copy_options::recursive);
  }

  RosterWork work() { return RosterWork{s().store, s().dialogs, s().league, system}; }
  void closeEverything() {
    s().store.closeAll();
    s().define.close();
    session.reset();
  }
  void restore() {
    session.reset();
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    fs::copy(tmpl.path() / "league", dir.path(), fs::copy_options::recursive);
    system.seed = 1;
  }
  // The franchise's n-th play record of the current week (by name).
  int32_t playOf(int franchise, int n) {
    PlayFile plays(s().store, PlayIndex::WeekFranchiseName);
    const std::string prefix = play_key::WeekFranchiseName(s().store, 1, franchise);
    Found f = plays.seek(PlayIndex::WeekFranchiseName, prefix);
    for (int i = 1; i < n && f.found; ++i) f = plays.next(PlayIndex::WeekFranchiseName);
    EXPECT_TRUE(f.found && f.key.compare(0, prefix.size(), prefix) == 0);
    return f.record;
  }
  // The next start, as the program makes it: an interrupted change completed first.
  void restart() {
    session.reset();
    session = std::make_unique<Session>(screen, keyboard, system, dir.str());
    const LeagueTables tables = OpenLeagueTables(s());
    ASSERT_EQ(tables.result, LeagueTables::Opened);
    RebuildReplayedIndexes(s(), tables);
    session.reset();
    open();
  }
  LeagueRecords records() {
    LeagueRecords out;
    RecordStore& store = s().store;
    for (int slotNo : kCompared) {
      std::vector<std::string> texts;
      for (int32_t r = 1; r <= store.recordCount(slotNo); ++r) {
        std::string text;
        int st = 0;
        if (!store.readRecord(slotNo, r, text, st) || text.empty() || text[0] == '~') continue;
        if (slotNo == slot::PlayFile) text.replace(30, 4, "****");
        texts.push_back(text);
      }
      std::sort(texts.begin(), texts.end());
      out.files.push_back(texts);
      store.closeFile(slotNo);
    }
    out.define = test::readFile(dir.file("DEFINE.DAT"));
    return out;
  }
  // Every index of the compared files holds exactly the keys of its data file's live records
  // (an index left half written is rebuilt at its open).
  void expectIndexesAgree() {
    RecordStore& store = s().store;
    for (int slotNo : kCompared) {
      std::multiset<std::pair<std::string, int32_t>> want;
      int st = 0;
      for (int32_t r = 1; r <= store.recordCount(slotNo); ++r) {
        std::string text;
        if (store.readRecord(slotNo, r, text, st) && text[0] != '~')
          for (int k = 1; k <= s().files[slotNo].indexCount; ++k)
            want.insert({std::to_string(k) + store.buildKeys(slotNo, text)[static_cast<size_t>(k)], r});
      }
      std::multiset<std::pair<std::string, int32_t>> have;
      for (int k = 1; k <= s().files[slotNo].indexCount; ++k) {
        ASSERT_TRUE(store.openIndex(slotNo, k, true, st)) << s().files[slotNo].indexFileName(k);
        for (Found f = store.firstEntry(slotNo, k); f.found; f = store.nextEntry(slotNo, k))
          have.insert({std::to_string(k) + f.key, f.record});
      }
      EXPECT_TRUE(have == want) << s().files[slotNo].dataFileName();
      store.closeFile(slotNo);
    }
    for (const auto& e : fs::directory_iterator(dir.path())) EXPECT_NE(e.path().extension(), ".STEP") << e.path();
  }

  test::TempDir tmpl;
};

struct Move {
  const char* name;
  std::function<bool(MoveKills&)> run;
};

const std::vector<Move>& moves() {
  static const std::vector<Move> table = {
      {"a draft pick",
       [](MoveKills& t) {
         RosterTallies tallies;
         for (int32_t r = 1;; ++r) {
           PlayerRecord p;
           PlayerFile players(t.s().store);
           if (players.read(r, p) && p.drafted != "1") return DraftPlayer(t.work(), tallies, 2, r);
         }
       }},
      {"a pick reversed",
       [](MoveKills& t) {
         RosterTallies tallies;
         PlayRecord r;
         PlayFile plays(t.s().store);
         return plays.read(t.playOf(2, 1), r) && UndraftPlayer(t.work(), tallies, 2, r.name, r.position());
       }},
      {"a trade",
       [](MoveKills& t) {
         PlayRecord r;
         PlayFile plays(t.s().store);
         return plays.read(t.playOf(1, 1), r) && TradePlayer(t.work(), r.name, r.position(), 1, 3);
       }},
      {"a release", [](MoveKills& t) { return ReleasePlayer(t.work(), 1, t.playOf(1, 2)); }},
      {"a move to the disabled list", [](MoveKills& t) { return PutOnDisabledList(t.work(), 3, t.playOf(3, 1)); }},
      {"a lineup change",
       [](MoveKills& t) {
         RosterTallies tallies;
         return StartPlayer(t.work(), tallies, 2, t.playOf(2, 2));
       }},
      {"a franchise form save",
       [](MoveKills& t) {
         // Franchise 5 added through the form: the record freed when the first franchise 5 was
         // deleted is taken again and the free chain moves on.
         t.keys("A<Enter>Bears<Enter><End><Esc>X<Enter>");
         EditFranchises(t.s());
         FranchiseFile franchises(t.s().store);
         FranchiseRecord f;
         return franchises.read(FindFranchise(t.s().store, 5).record, f) && f.name == "Bears";
       }},
  };
  return table;
}

void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class MoveKillSweep : public MoveKills, public ::testing::WithParamInterface<Move> {};

// The move killed at spread points of its writes and syncs, then the next start.
TEST_P(MoveKillSweep, AKilledMoveIsCompletedOrNeverHappened) {
  const Move& move = GetParam();
  restore();
  open();
  const LeagueRecords before = records();
  io::setFaultPlan({});
  ASSERT_TRUE(move.run(*this));
  const long operations = io::writesSeen() + io::syncsSeen();
  closeEverything();
  open();
  const LeagueRecords clean = records();
  closeEverything();
  ASSERT_NE(clean, before);
  ASSERT_GT(operations, 5);

  std::vector<long> kills;
  for (long i = 0; i < 25; ++i) kills.push_back(1 + i * (operations - 1) / 24);
  kills.erase(std::unique(kills.begin(), kills.end()), kills.end());
  int completed = 0, untouched = 0;
  for (long k : kills) {
    SCOPED_TRACE("killed at operation " + std::to_string(k) + " of " + std::to_string(operations));
    restore();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      open();
      io::setFaultPlan({io::Target::Any, 0, 0, false, k});
      try {
        move.run(*this);
      } catch (...) {
      }
      closeEverything();
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_NO_FATAL_FAILURE(restart());
    const LeagueRecords now = records();
    EXPECT_TRUE(now == clean || now == before) << neither(now, before, clean);
    (now == clean ? completed : untouched) += 1;
    expectIndexesAgree();
    closeEverything();
  }
  EXPECT_GT(completed, 0);
  EXPECT_GT(untouched, 0);
}

// The disk full from each of a draft pick's writes on: the pick is refused whole (the league as
// it was) or, when the disk fills after its journal entry, completed at the next start.
TEST_F(MoveKills, AFullDiskLeavesADraftPickWholeOrUndone) {
  const Move& move = moves().front();
  restore();
  open();
  const LeagueRecords before = records();
  io::setFaultPlan({});
  ASSERT_TRUE(move.run(*this));
  const long writes = io::writesSeen();
  closeEverything();
  open();
  const LeagueRecords clean = records();
  closeEverything();
  for (long n = 1; n <= writes; n += std::max<long>(1, writes / 12)) {
    SCOPED_TRACE("the disk full from write " + std::to_string(n) + " of " + std::to_string(writes));
    restore();
    open();
    std::string answers;  // for the error boxes of the full disk
    for (int i = 0; i < 40; ++i) answers += "<F10>";
    keys(answers);
    io::setFaultPlan({io::Target::Any, n, 0, true, 0});
    try {
      move.run(*this);
      closeEverything();
    } catch (...) {
      ADD_FAILURE() << "a box waited for more keys";
    }
    io::setFaultPlan({});
    ASSERT_NO_FATAL_FAILURE(restart());
    const LeagueRecords now = records();
    EXPECT_TRUE(now == clean || now == before) << neither(now, before, clean);
    expectIndexesAgree();
    closeEverything();
  }
}

// A week's statistics written over the old ones (`--import-stats --replace`) killed at each of
// its writes: the next start finds the old file or the new one, whole, and no staged file.
TEST_F(MoveKills, AnImportKilledAnywhereLeavesTheOldStatisticsOrTheNew) {
  auto records = [](char c, int n) {
    return std::vector<std::string>(static_cast<size_t>(n), " " + std::string(kWeekPlayRecordLength - 1, c));
  };
  restore();
  ASSERT_EQ(WriteDownloadFile(dir.file("PNXPLAY.1"), records('o', 2)), 0);
  const std::string old = test::readFile(dir.file("PNXPLAY.1"));
  fs::copy_file(dir.file("PNXPLAY.1"), tmpl.file("league/PNXPLAY.1"), fs::copy_options::overwrite_existing);
  open();
  std::string message;
  io::setFaultPlan({});
  ASSERT_TRUE(WriteWeekStatistics(s().store, 1, records('n', 3), true, message)) << message;
  const long operations = io::writesSeen() + io::syncsSeen();
  const std::string fresh = test::readFile(dir.file("PNXPLAY.1"));
  closeEverything();
  ASSERT_NE(fresh, old);
  bool replaced = false;
  for (long k = 1; k <= operations; ++k) {
    SCOPED_TRACE("killed at operation " + std::to_string(k) + " of " + std::to_string(operations));
    restore();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      open();
      io::setFaultPlan({io::Target::Any, 0, 0, false, k});
      std::string why;
      (void)WriteWeekStatistics(s().store, 1, records('n', 3), true, why);
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_NO_FATAL_FAILURE(restart());
    const std::string now = test::readFile(dir.file("PNXPLAY.1"));
    EXPECT_TRUE(now == (replaced ? fresh : old) || (!replaced && now == fresh));
    replaced = replaced || now == fresh;
    for (const auto& e : fs::directory_iterator(dir.path()))  // nothing half written left beside it
      EXPECT_NE(e.path().filename().string().rfind("PNXPLAY.1.", 0), 0u) << e.path();
    closeEverything();
  }
  EXPECT_TRUE(replaced);
}

// A pick killed once its journal entry is on the disk: the real program's next start says once
// that the change was interrupted and is completed, and the pick is there whole.
TEST_F(MoveKills, TheNextStartSaysOnceThatItCompletedTheChange) {
  restore();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    open();
    StoreStep step(s().store);
    if (!moves().front().run(*this)) ::_exit(3);
    io::setFaultPlan({io::Target::Any, 0, 0, false, 3});  // the entry written and synced, then the kill
    (void)step.commit();
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  test::writeFile(tmpl.file("start.keys"), "<Dump><F10>");
  const test::ProgramResult r = test::runProgram(
      {PENNANTRY_BINARY, "--dir", dir.str(), "--keys", tmpl.file("start.keys"), "--screen-dump", tmpl.file("screens.txt")},
      {"PENNANTRY_NOW=1994-04-04T10:30:00"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string screens = test::readFile(tmpl.file("screens.txt"));
  EXPECT_NE(screens.find("A change to the league was interrupted."), std::string::npos) << screens;
  EXPECT_NE(screens.find("It is completed now."), std::string::npos) << screens;
  EXPECT_EQ(screens.find("not closed properly"), std::string::npos) << screens;

  // The pick as the clean run makes it.
  const LeagueRecords completed = (open(), records());
  closeEverything();
  restore();
  open();
  ASSERT_TRUE(moves().front().run(*this));
  closeEverything();
  open();
  EXPECT_TRUE(records() == completed);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveKillSweep, ::testing::ValuesIn(moves()),
                         [](const ::testing::TestParamInfo<Move>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace pn
