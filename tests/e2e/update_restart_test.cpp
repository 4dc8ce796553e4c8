// The update run of a demo week killed at many points and completed at the next start gives the
// same play file as a run that was never interrupted.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "data/demo/demo_league.h"
#include "league/roster.h"
#include "league/week_play.h"
#include "platform/index_file.h"
#include "platform/io_faults.h"
#include "platform/status.h"
#include "platform/text.h"
#include "scoring/update_run.h"
#include "scoring/week_load.h"
#include "support/fault_sweep.h"
#include "support/league_fixture.h"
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

// A read or a write that fails anywhere in the run, one point at a time (every one, or a spread
// of 60 over them): the run ends as the clean one (what was read was not needed, or was read
// again), or it stops with its marker kept and says so, and the next start completes it as the
// clean one; or it stops before it began and says why, nothing changed. It never removes its
// marker over a play file short of a record or of a player's statistics.
struct FaultKind {
  const char* name;
  io::Op op;
  io::Target target;
  const char* said;  // what a run that keeps its marker shows
};

void PrintTo(const FaultKind& kind, std::ostream* out) { *out << kind.name; }

class UpdateFaults : public UpdateRestart, public ::testing::WithParamInterface<FaultKind> {};

TEST_P(UpdateFaults, NeverEndTheRunShort) {
  const FaultKind& kind = GetParam();
  cleanRun();
  const Outcome clean = outcome();
  closeEverything();
  restore();
  open();
  const Outcome before = outcome();
  closeEverything();

  // The child's run: the question's keys, then F10 for every box; the screens that waited for
  // a key are its report.
  std::string shown;
  const auto prepare = [&] {
    open();
    keys(std::string(kAnswers) + "<F10><F10><F10><F10><F10><F10><F10><F10>");
    keyboard.onRead([&] { shown += screen.dump(); });
  };
  const auto update = [&] {
    RunUpdateRun(s(), kWeek);
    return shown;
  };
  const auto judge = [&](const test::ChildRun& run) {
    if (fs::exists(dir.file(kUpdateMarker))) {
      EXPECT_NE(run.report.find(kind.said), std::string::npos) << run.report;
      open();
      keys(std::string("<F10>") + kAnswers);
      ASSERT_TRUE(ResumeInterruptedUpdate(s()));
      EXPECT_FALSE(fs::exists(dir.file(kUpdateMarker)));
      expectSame(outcome(), clean);
      closeEverything();
      return;
    }
    open();
    const Outcome o = outcome();
    closeEverything();
    if (same(o, clean)) return;
    EXPECT_NE(run.report.find("Error"), std::string::npos) << run.report;
    expectSame(o, before);
  };
  restore();
  const long count = test::CountInChild(kind.op, kind.target, prepare, [&] { update(); });
  ASSERT_GT(count, 40);
  test::SweepFaults({[this] { restore(); }, prepare, update, judge}, kind.op, kind.target,
                    test::FaultPoints(count, 60));
}

// A failed sync or settings write at the run's end is said by its own box ("Error 29 ...").
INSTANTIATE_TEST_SUITE_P(
    Each, UpdateFaults,
    ::testing::Values(FaultKind{"DataReads", io::Op::Read, io::Target::Data, "The update is stopped."},
                      FaultKind{"IndexReads", io::Op::Read, io::Target::Index, "The update is stopped."},
                      FaultKind{"Writes", io::Op::Write, io::Target::Any, "Error"}),
    [](const ::testing::TestParamInfo<FaultKind>& info) { return std::string(info.param.name); });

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
