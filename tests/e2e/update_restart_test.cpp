// The update run of a demo week killed at many points and completed at the next start gives the
// same play file as a run that was never interrupted; the update run, a draft pick, a trade and a
// new season across a failed read or write end whole or not at all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <tuple>

#include "data/demo/demo_league.h"
#include "league/players.h"
#include "league/roster.h"
#include "league/roster_moves.h"
#include "league/week_play.h"
#include "platform/index_file.h"
#include "platform/io_faults.h"
#include "platform/status.h"
#include "platform/text.h"
#include "scoring/update_run.h"
#include "scoring/week_load.h"
#include "session/league_open.h"
#include "shell/league_commands.h"
#include "support/fault_sweep.h"
#include "support/league_fixture.h"
#include "support/league_snapshot.h"
#include "support/run_program.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

constexpr int kWeek = 1;
constexpr const char* kAnswers = "<F10>Y<Enter>";  // the lineup question: re-set, yes

// The demo league with its first week loaded, as the update area leaves it before "B!Update
// This Week's Plays": twelve drafted franchises, the week's statistics with their standard points.
class UpdateRestart : public test::LeagueFixture {
 protected:
  void SetUp() override {
    std::string message;
    ASSERT_EQ(InstallDemoLeague(dir.str(), system, message), 0) << message;
    fs::create_directory(tmpl.path() / "demo");  // as installed, for the changes other than the update
    fs::copy(dir.path(), tmpl.path() / "demo", fs::copy_options::recursive);
    open();
    SetWeekPlayFile(s().store, kWeek);
    ASSERT_TRUE(LoadWeekPlayFile(s(), kWeek));
    StampWeekPlayFile(s().store, kWeek);
    closeEverything();
    fs::create_directory(tmpl.path() / "league");
    fs::copy(dir.path(), tmpl.path() / "league", fs::copy_options::recursive);
  }

  void closeEverything() {
    s().store.closeAll();
    s().define.close();
    session.reset();
  }

  // The league back as it was before the update.
  void restore() {
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    fs::copy(tmpl.path() / "league", dir.path(), fs::copy_options::recursive);
  }

  // Every live record of a file, the play records without their random tags, in sorted order.
  std::vector<std::string> records(int slotNo) {
    std::vector<std::string> out;
    RecordStore& store = s().store;
    const int32_t n = store.recordCount(slotNo);
    for (int32_t r = 1; r <= n; ++r) {
      std::string text;
      int st = 0;
      if (!store.readRecord(slotNo, r, text, st) || text.empty() || text[0] == '~') continue;
      if (slotNo == slot::PlayFile) text.replace(30, 4, "****");
      out.push_back(text);
    }
    store.closeFile(slotNo);
    std::sort(out.begin(), out.end());
    return out;
  }

  struct Outcome {
    std::vector<std::string> plays, players;
    std::string week;
    int latest = 0;
    bool archived = false;
  };
  static bool same(const Outcome& a, const Outcome& b) {
    return a.plays == b.plays && a.players == b.players && a.week == b.week && a.latest == b.latest &&
           a.archived == b.archived;
  }
  // The records one list holds and the other lacks, a few of them, for a failure's message.
  static std::string difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> only;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(only));
    std::string out = std::to_string(a.size()) + " records against " + std::to_string(b.size());
    for (size_t i = 0; i < only.size() && i < 4; ++i) out += "\n  " + trimRight(only[i]);
    return out;
  }
  static void expectSame(const Outcome& again, const Outcome& clean) {
    EXPECT_TRUE(again.plays == clean.plays) << difference(again.plays, clean.plays);
    EXPECT_TRUE(again.players == clean.players) << difference(again.players, clean.players);
    EXPECT_EQ(again.week, clean.week);
    EXPECT_EQ(again.latest, clean.latest);
    EXPECT_EQ(again.archived, clean.archived);
  }
  Outcome outcome() {
    Outcome o;
    o.plays = records(slot::PlayFile);
    o.players = records(slot::PlayerFile);
    o.week = s().league.currentWeekText;
    o.latest = s().league.latestWeek;
    o.archived = !fs::exists(dir.file("PLAY01.DAT")) && fs::exists(dir.file("PNXPLAY.1"));
    return o;
  }

  // A clean run of the update from the league as it was: its writes and syncs.
  long cleanRun() {
    restore();
    open();
    keys(kAnswers);
    io::setFaultPlan({});
    RunUpdateRun(s(), kWeek);
    const long operations = io::writesSeen() + io::syncsSeen();
    io::setFaultPlan({});
    return operations;
  }
  // The update from the league as it was, in a child process killed before operation k.
  void killedRun(long k) {
    restore();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int code = 0;
      try {
        open();
        keys(kAnswers);
        io::FaultPlan plan;
        plan.killAtWrite = k;
        io::setFaultPlan(plan);
        RunUpdateRun(s(), kWeek);
      } catch (...) {
        code = 3;
      }
      ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  }
  test::TempDir tmpl;
};

TEST_F(UpdateRestart, AKilledRunCompletesAsACleanOne) {
  // The clean run, counting its writes and syncs.
  const long operations = cleanRun();
  const Outcome clean = outcome();
  ASSERT_EQ(clean.week, "02");
  ASSERT_GT(operations, 40);
  closeEverything();

  std::vector<long> kills;
  for (long i = 0; i < 40; ++i) kills.push_back(1 + i * (operations - 1) / 39);
  kills.erase(std::unique(kills.begin(), kills.end()), kills.end());
  int resumed = 0;
  for (long k : kills) {
    SCOPED_TRACE("killed at operation " + std::to_string(k) + " of " + std::to_string(operations));
    ASSERT_NO_FATAL_FAILURE(killedRun(k));

    open();
    // The resume's message, and the lineup question once more when the kill came before it.
    keys(std::string("<F10>") + kAnswers);
    ASSERT_TRUE(fs::exists(dir.file(kUpdateMarker)));
    ASSERT_NO_THROW(ASSERT_TRUE(ResumeInterruptedUpdate(s())));
    ++resumed;
    EXPECT_FALSE(fs::exists(dir.file(kUpdateMarker)));
    expectSame(outcome(), clean);
    closeEverything();
  }
  EXPECT_GE(resumed, 20);
}

// A resume whose rebuild cannot read the play file keeps the marker and says so; the next start
// completes the run as the clean one.
TEST_F(UpdateRestart, AResumeThatCannotRebuildKeepsTheMarker) {
  const long operations = cleanRun();
  const Outcome clean = outcome();
  closeEverything();
  ASSERT_NO_FATAL_FAILURE(killedRun(operations / 2));
  open();
  keys("<F10><F10><F10><F10><F10><F10>");
  std::string shown;
  keyboard.onRead([&] { shown += screen.dump(); });
  io::FaultPlan plan;
  plan.target = io::Target::Data;
  plan.failRead = 1;
  plan.readsFail = true;
  io::setFaultPlan(plan);
  EXPECT_TRUE(ResumeInterruptedUpdate(s()));
  io::setFaultPlan({});
  keyboard.onRead({});
  EXPECT_TRUE(fs::exists(dir.file(kUpdateMarker)));
  EXPECT_NE(shown.find("The update is stopped."), std::string::npos) << shown;
  closeEverything();

  open();
  keys(std::string("<F10>") + kAnswers);
  ASSERT_TRUE(ResumeInterruptedUpdate(s()));
  EXPECT_FALSE(fs::exists(dir.file(kUpdateMarker)));
  expectSame(outcome(), clean);
}

// A run cut off after its last write, before its marker went, ends as the clean run did: the
// week play file is gone (it is deleted just before the marker goes), so the run goes on from
// the archive. Markers of the program before, without flags, resume at the step they name.
TEST_F(UpdateRestart, ARunCutOffBeforeItsMarkerWentEndsAsACleanOne) {
  cleanRun();
  const Outcome clean = outcome();
  closeEverything();
  ASSERT_TRUE(clean.archived);
  // Each case begins from the league as the clean run left it.
  fs::remove_all(tmpl.path() / "league");
  fs::create_directory(tmpl.path() / "league");
  fs::copy(dir.path(), tmpl.path() / "league", fs::copy_options::recursive);
  for (const char* marker : {"01 SCORE RPA", "01 SCORE", "01 REMOVE", "01 ADVANCE"}) {
    SCOPED_TRACE(marker);
    restore();
    std::string record = marker;
    record.resize(14, ' ');
    test::writeFile(dir.file(kUpdateMarker), record + "\r\n");
    open();
    keys(std::string("<F10>") + kAnswers);
    ASSERT_TRUE(ResumeInterruptedUpdate(s()));
    EXPECT_FALSE(fs::exists(dir.file(kUpdateMarker)));
    expectSame(outcome(), clean);
    closeEverything();
  }
}

// A run killed halfway leaves the play file's indexes marked as half written. The next start
// says once that the update was interrupted and rebuilds them once, without a box for each.
TEST_F(UpdateRestart, TheNextStartRebuildsTheIndexesOnceWithoutABoxForEach) {
  const long operations = cleanRun();
  closeEverything();
  ASSERT_NO_FATAL_FAILURE(killedRun(operations / 2));
  ASSERT_TRUE(fs::exists(dir.file(kUpdateMarker)));
  {
    open();
    const int keyLength = s().files[slot::PlayFile].indexes[0].keyLength;
    closeEverything();
    IndexFile index;
    ASSERT_EQ(index.open(dir.file("PLAYFILE.I01"), keyLength), status::Ok);
    ASSERT_TRUE(index.wasLeftWriting()) << "the kill came while the play file was closed";
  }

  test::writeFile(tmpl.file("start.keys"), std::string("<Dump><F10>") + kAnswers);
  const test::ProgramResult r = test::runProgram(
      {PENNANTRY_BINARY, "--dir", dir.str(), "--keys", tmpl.file("start.keys"), "--screen-dump",
       tmpl.file("screens.txt")},
      {"PENNANTRY_NOW=1994-04-04T10:30:00"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string screens = test::readFile(tmpl.file("screens.txt"));
  EXPECT_NE(screens.find("The update of week 1 was interrupted."), std::string::npos) << screens;
  EXPECT_EQ(screens.find("not closed properly"), std::string::npos) << screens;
  EXPECT_FALSE(fs::exists(dir.file(kUpdateMarker)));
  open();
  EXPECT_EQ(outcome().week, "02");
}

// A sync that fails at the run's end (the play file's, or the settings' of the advance) keeps the
// marker; the next start runs the update again, without the question answered before, to the end.
TEST_F(UpdateRestart, AFailedSyncKeepsTheMarker) {
  struct Case {
    const char* name;
    io::Target target;
  };
  for (const Case& c : {Case{"play file", io::Target::Any}, Case{"settings", io::Target::Settings}}) {
    SCOPED_TRACE(c.name);
    restore();
    open();
    keys(std::string(kAnswers) + "<F10>");  // the question, then the error box
    io::FaultPlan plan;
    plan.target = c.target;
    plan.failSync = 1;
    io::setFaultPlan(plan);
    RunUpdateRun(s(), kWeek);
    io::setFaultPlan({});
    EXPECT_EQ(test::readFile(dir.file(kUpdateMarker)).substr(0, 12), "01 SCORE RPA");
    closeEverything();

    open();
    keys("<F10>");  // the resume's message only
    ASSERT_TRUE(ResumeInterruptedUpdate(s()));
    EXPECT_FALSE(fs::exists(dir.file(kUpdateMarker)));
    EXPECT_EQ(outcome().week, "02");
    closeEverything();
  }
}

// A read or a write that fails anywhere in one of the demo league's changes, one point at a time
// (every one, or a spread of them): the week's update run, a draft pick, a trade and
// `--new-season 1995 --force`.
//
// The update run ends as the clean one (what was read was not needed, or was read again), or it
// stops with its marker kept and says so, and the next start completes it as the clean one; or
// it stops before it began and says why, nothing changed. It never removes its marker over a
// play file short of a record or of a player's statistics.
//
// A move or a new season leaves, after the next start, every data file as the clean run left it
// or as it was: never a pick without its transaction, a drafted flag without a roster record,
// half a trade, half a reset season; a move that says it was made is there whole. The new
// season run again then ends as the clean run (refused when it was completed).
enum class Change { UpdateRun, DraftPick, Trade, NewSeason };

struct SweptChange {
  const char* name;
  Change change;
  long spread;  // the points swept when there are more
};

struct FaultKind {
  const char* name;
  io::Op op;
  io::Target target;
  const char* said;  // what an update run that keeps its marker shows
};

void PrintTo(const SweptChange& change, std::ostream* out) { *out << change.name; }
void PrintTo(const FaultKind& kind, std::ostream* out) { *out << kind.name; }

using SweepCase = std::tuple<SweptChange, FaultKind>;

class ChangeFaults : public UpdateRestart, public ::testing::WithParamInterface<SweepCase> {
 protected:
  // The league as the change begins: the update's with its week loaded, the others' as
  // installed.
  void restoreFor(Change change) {
    if (change == Change::UpdateRun) return restore();
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    fs::copy(tmpl.path() / "demo", dir.path(), fs::copy_options::recursive);
  }
  RosterWork work() { return RosterWork{s().store, s().dialogs, s().league, system}; }

  // In the child, before the plan: the league opened, the boxes' keys, the players chosen.
  void prepare(Change change) {
    shown.clear();
    if (change == Change::NewSeason) return;  // a command: it opens the league itself
    open();
    std::string answers = change == Change::UpdateRun ? kAnswers : "";
    for (int i = 0; i < 8; ++i) answers += "<F10>";
    keys(answers);
    keyboard.onRead([&] { shown += screen.dump(); });
    if (change == Change::DraftPick) {
      PlayerFile players(s().store);
      PlayerRecord p;
      for (freeAgent = 1; !players.read(freeAgent, p) || p.drafted == "1"; ++freeAgent) {
      }
    }
    if (change == Change::Trade) {
      PlayFile plays(s().store, PlayIndex::WeekFranchiseName);
      const std::string prefix = play_key::WeekFranchiseName(s().store, 1, 1);
      const Found f = plays.seek(PlayIndex::WeekFranchiseName, prefix);
      ASSERT_TRUE(f.found && f.key.compare(0, prefix.size(), prefix) == 0);
      ASSERT_TRUE(plays.read(f.record, traded));
    }
  }
  // The change, with what it showed and said.
  std::string run(Change change) {
    RosterTallies tallies;
    bool made = false;
    switch (change) {
      case Change::UpdateRun:
        RunUpdateRun(s(), kWeek);
        return shown;
      case Change::NewSeason:
        return std::to_string(newSeason());
      case Change::DraftPick:
        made = DraftPlayer(work(), tallies, 2, freeAgent);
        break;
      case Change::Trade:
        made = TradePlayer(work(), traded.name, traded.position(), 1, 2);
        break;
    }
    closeEverything();  // as the program leaves the league at its end
    return shown + (made ? "made" : "not made");
  }
  // `--new-season 1995 --force` in this process (a child of the test): its status.
  int newSeason() {
    if (::chdir(dir.str().c_str()) != 0) return 9;
    std::ostringstream out, err;
    return RunNewSeason(system, NewSeasonRequest{"1995", true}, out, err);
  }
  // The next start, as the program makes it: an interrupted change completed first.
  void restart() {
    session.reset();
    session = std::make_unique<Session>(screen, keyboard, system, dir.str());
    keys("<F10><F10>");
    const LeagueTables tables = OpenLeagueTables(s());
    ASSERT_EQ(tables.result, LeagueTables::Opened) << tables.failure;
    RebuildReplayedIndexes(s(), tables);
    closeEverything();
  }

  std::string shown;
  int32_t freeAgent = 0;
  PlayRecord traded;
};

TEST_P(ChangeFaults, EndWholeOrNotAtAll) {
  const auto& [swept, kind] = GetParam();
  const Change change = swept.change;
  const auto restoreIt = [&] { restoreFor(change); };
  const auto prepareIt = [&] { prepare(change); };
  const auto runIt = [&] { return run(change); };

  // The clean run, in a child as the sweep's runs are.
  restoreIt();
  const test::League before = test::leagueFiles(dir.path());
  const test::ChildRun cleanRun = test::RunInChild({}, prepareIt, runIt);
  ASSERT_TRUE(cleanRun.returned);
  const test::League clean = test::leagueFiles(dir.path());
  ASSERT_NE(clean, before);
  Outcome cleanUpdate, beforeUpdate;
  if (change == Change::UpdateRun) {
    open();
    cleanUpdate = outcome();
    closeEverything();
    restoreIt();
    open();
    beforeUpdate = outcome();
    closeEverything();
  }

  const auto judgeUpdate = [&](const test::ChildRun& run) {
    if (fs::exists(dir.file(kUpdateMarker))) {
      EXPECT_NE(run.report.find(kind.said), std::string::npos) << run.report;
      open();
      keys(std::string("<F10>") + kAnswers);
      ASSERT_TRUE(ResumeInterruptedUpdate(s()));
      EXPECT_FALSE(fs::exists(dir.file(kUpdateMarker)));
      expectSame(outcome(), cleanUpdate);
      closeEverything();
      return;
    }
    open();
    const Outcome o = outcome();
    closeEverything();
    if (same(o, cleanUpdate)) return;
    EXPECT_NE(run.report.find("Error"), std::string::npos) << run.report;
    expectSame(o, beforeUpdate);
  };
  const auto judge = [&](const test::ChildRun& run) {
    ASSERT_TRUE(run.returned) << run.report;
    if (change == Change::UpdateRun) return judgeUpdate(run);
    ASSERT_NO_FATAL_FAILURE(restart());
    const test::League now = test::leagueFiles(dir.path());
    if (now == clean) return;
    EXPECT_TRUE(now == before) << "neither as before nor as after:" << test::differences(before, now);
    if (change != Change::NewSeason) {
      EXPECT_TRUE(run.report.ends_with("not made")) << "said it was made";
      return;
    }
    EXPECT_NE(run.report, "0") << "the new season said it completed";
    const test::ChildRun again = test::RunInChild({}, {}, [&] { return std::to_string(newSeason()); });
    EXPECT_EQ(again.report, "0");
    EXPECT_TRUE(test::leagueFiles(dir.path()) == clean) << test::differences(clean, test::leagueFiles(dir.path()));
  };

  restoreIt();
  const long count = test::CountInChild(kind.op, kind.target, prepareIt, [&] { runIt(); });
  ASSERT_GT(count, change == Change::UpdateRun ? 40 : 0);
  test::SweepFaults({restoreIt, prepareIt, runIt, judge}, kind.op, kind.target, test::FaultPoints(count, swept.spread));
}

// A failed sync or settings write at the update run's end is said by its own box ("Error 29 ...").
INSTANTIATE_TEST_SUITE_P(
    Each, ChangeFaults,
    ::testing::Combine(
        ::testing::Values(SweptChange{"UpdateRun", Change::UpdateRun, 60}, SweptChange{"DraftPick", Change::DraftPick, 40},
                          SweptChange{"Trade", Change::Trade, 40}, SweptChange{"NewSeason", Change::NewSeason, 40}),
        ::testing::Values(FaultKind{"DataReads", io::Op::Read, io::Target::Data, "The update is stopped."},
                          FaultKind{"IndexReads", io::Op::Read, io::Target::Index, "The update is stopped."},
                          FaultKind{"Writes", io::Op::Write, io::Target::Any, "Error"})),
    [](const ::testing::TestParamInfo<SweepCase>& info) {
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace pn

namespace pn {
namespace {

// A run cut off after the week was loaded is found at the next start, said so, and completed.
TEST(UpdateRestartAtStartUp, TheNextStartCompletesTheRun) {
  test::TempDir dir;
  const std::string league = dir.file("demo");
  const std::vector<std::string> env{"PENNANTRY_NOW=1994-04-04T10:30:00"};
  ASSERT_EQ(test::runProgram({PENNANTRY_BINARY, "--demo", league}, env).exitCode, 0);
  // The update area: week 1 loaded, the unmatched players left alone, the area left.
  test::writeFile(dir.file("load.keys"), "G<Enter><Enter><F10>N<Enter>X<Enter>");
  ASSERT_EQ(test::runProgram({PENNANTRY_BINARY, "--dir", league, "--keys", dir.file("load.keys")}, env).exitCode, 0);
  ASSERT_TRUE(fs::exists(league + "/PLAY01.DAT"));
  test::writeFile(league + "/" + kUpdateMarker, "01 SCORE        \r\n");

  test::writeFile(dir.file("start.keys"), "<Dump><F10><F10>Y<Enter>");
  const test::ProgramResult r = test::runProgram(
      {PENNANTRY_BINARY, "--dir", league, "--keys", dir.file("start.keys"), "--screen-dump", dir.file("screens.txt")},
      env);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string screens = test::readFile(dir.file("screens.txt"));
  EXPECT_NE(screens.find("The update of week 1 was interrupted."), std::string::npos) << screens;
  EXPECT_FALSE(fs::exists(league + "/" + kUpdateMarker));
  EXPECT_FALSE(fs::exists(league + "/PLAY01.DAT"));
  EXPECT_EQ(test::readFile(league + "/DEFINE.DAT").substr(17 * 128, 2), "02");
}

}  // namespace
}  // namespace pn
