// The start-up sequence and the main menu, run in-process on a freshly installed league.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/installer.h"
#include "league/settings.h"
#include "session/session.h"
#include "shell/shell.h"
#include "support/test_support.h"
#include "support/ui_harness.h"

namespace pn {
namespace {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    ASSERT_EQ(installLeague(dir.str(), system, message), 0) << message;
  }

  // Runs the program on the league with a key script; collects a screen at every <Dump>.
  RunResult run(const std::string& script, const std::string& commandLine = "") {
    std::deque<ScriptItem> items;
    std::string error;
    EXPECT_TRUE(parseKeyScript(script, items, error)) << error;
    ScriptKeyboard keyboard(std::move(items));
    screens.clear();
    bars.clear();
    Session session(screen, keyboard, system, dir.str());
    auto dump = [&] {
      screens.push_back(screen.dump());
      bars.push_back(barRow());
    };
    keyboard.onDump(dump);
    session.beforeEnd = dump;
    return RunPennantry(session, StartOptions{commandLine});
  }

  // The main menu's highlighted option: the row whose hot-key column carries the bar colour.
  int barRow() const {
    for (int r = 6; r <= 22; ++r)
      for (int c = 1; c <= kScreenCols; ++c)
        if (screen.cell(r, c).attr == 31) return r;  // the bar of colour set 4
    return 0;
  }

  void setDefine(int record, const std::string& text) {
    DefineFile d;
    ASSERT_EQ(d.open(dir.file("DEFINE.DAT"), true), 0);
    d.write(record, text);
  }
  std::string define(int record, int col, int len) {
    DefineFile d;
    d.open(dir.file("DEFINE.DAT"), true);
    return d.value(record, col, len);
  }
  bool contains(size_t i, const std::string& text) const {
    return i < screens.size() && screens[i].find(text) != std::string::npos;
  }

  test::TempDir dir;
  test::FakeSystem system;
  HeadlessScreen screen;
  std::vector<std::string> screens;
  std::vector<int> bars;
};

constexpr int kOptionARow = 11;  // "A  League Set Up" in the main menu window

TEST_F(ShellTest, FirstStartBuildsTheIndexesOnceAndOpensOnOptionOne) {
  run("<Dump><F10>A<Dump>");  // the hot key of the highlighted option moves nothing
  ASSERT_EQ(screens.size(), 3u);  // two dumps and the one at the end
  EXPECT_TRUE(contains(0, "The PNX Will Now Create Your Roster"));
  EXPECT_TRUE(contains(1, "Select Option"));
  EXPECT_EQ(bars[1], kOptionARow);
  EXPECT_TRUE(std::filesystem::exists(dir.file("PLAYERS.I01")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("POINTS.I01")));
  test::UiHarness::expectGolden("shell_main_menu", screens[1]);

  // Later starts go straight to the menu; after a weekly update it opens on Draft Night.
  run("<Dump>");
  EXPECT_TRUE(contains(0, "Select Option"));
  EXPECT_FALSE(contains(0, "Create Your Roster"));
  setDefine(define_record::LatestWeek, "03");
  run("<Dump>");
  EXPECT_EQ(bars[0], kOptionARow + 1);
}

TEST_F(ShellTest, LeagueNotSetUpLocksAllButSetUpIndexingAndEnd) {
  run("<F10>B<Enter><Dump>G<Enter><Dump><F2><Dump>I<Enter><Dump>X<Enter><Dump>A<Enter><Dump>");
  EXPECT_TRUE(contains(0, "Please Set Up Your League First"));
  EXPECT_TRUE(contains(1, "Please Set Up Your League First"));
  EXPECT_TRUE(contains(2, "Please Set Up Your League First"));
  EXPECT_TRUE(contains(3, "Please Set Up Your League First"));
  ASSERT_EQ(screens.size(), 5u);  // X ended it: A<Enter><Dump> never ran; the last is the end's
}

TEST_F(ShellTest, OptionsStartTheirAreasOnceTheLeagueIsSetUp) {
  setDefine(define_record::LeagueName, "Test League");
  run("<F10>I<Enter><Dump><Esc><Dump>A<Enter><Dump><Esc>B<Enter><Dump>");
  EXPECT_TRUE(contains(0, "FILE INDEXING"));
  test::UiHarness::expectGolden("shell_file_indexing", screens[0]);
  EXPECT_TRUE(contains(1, "MAIN MENU"));
  EXPECT_TRUE(contains(2, "LEAGUE SET UP"));
  EXPECT_TRUE(contains(3, "No Franchises Have Been Set Up."));  // draft night's entry
}

// The update rewrites the week's files: below 1MB free it is refused and the menu comes back.
TEST_F(ShellTest, TheUpdateWantsMoreFreeDiskThanTheMenu) {
  setDefine(define_record::LeagueName, "Test League");
  system.disk = 500000;
  run("<F10>G<Enter><Dump><F10><Dump>");
  EXPECT_TRUE(contains(0, "in order to run the weekly update"));
  EXPECT_FALSE(contains(0, "LOADING UPDATE PROGRAM"));
  EXPECT_TRUE(contains(1, "MAIN MENU"));
  EXPECT_TRUE(contains(1, "Select Option"));
}

// Ctrl+C at any key read asks first; No goes on where it was (a field keeps its typing), Yes
// ends as X does.
TEST_F(ShellTest, CtrlCAsksAndEndsTheProgramAsXDoes) {
  run("<F10>\x03<Dump><Enter>"                           // at the main menu: No
      "A<Enter><Enter>Hill\x03<Dump><Enter> Valley<Enter>"  // in a field: No, typing goes on
      "X<Enter>\x03Y<Enter><Dump>");
  ASSERT_EQ(screens.size(), 3u);  // the dump after Yes never ran; the last is the end's
  EXPECT_TRUE(contains(0, "End the program?"));
  EXPECT_TRUE(contains(1, "End the program?"));
  EXPECT_EQ(define(define_record::LeagueName, 1, 25), "Hill Valley");
  EXPECT_FALSE(contains(2, "End the program?"));
  EXPECT_TRUE(contains(2, "MAIN MENU"));
  RunResult r = run("<F10>\x03Y<Enter>");
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(ShellTest, EscAtTheMainMenuNeverEnds) {
  run("<F10><Esc><Esc><Dump>X<Enter><Dump>");
  EXPECT_TRUE(contains(0, "Select Option"));
  ASSERT_EQ(screens.size(), 2u);  // X ended the program
}

TEST_F(ShellTest, WeekPickerWritesTheWeekAndFlagsOnlyAChange) {
  setDefine(define_record::LeagueName, "Test League");
  setDefine(define_record::LatestWeek, "05");
  setDefine(define_record::CurrentWeek, "03");
  setDefine(define_record::WeekChanged, "0");
  run("<F10><F2><Dump><Enter>");  // the current week again
  EXPECT_TRUE(contains(0, "Enter Current Week of the Season"));
  EXPECT_TRUE(contains(0, "Week 5"));
  EXPECT_EQ(define(define_record::WeekChanged, 1, 1), "0");
  EXPECT_EQ(define(define_record::CurrentWeek, 1, 2), "03");

  setDefine(define_record::CurrentWeek, "3");  // record 18 is written even for the same week
  run("<F2><Enter>");
  EXPECT_EQ(define(define_record::CurrentWeek, 1, 2), "03");
  EXPECT_EQ(define(define_record::WeekChanged, 1, 1), "0");

  run("<F2><Down><Enter><Dump>");
  EXPECT_EQ(define(define_record::CurrentWeek, 1, 2), "04");
  EXPECT_EQ(define(define_record::WeekChanged, 1, 1), "1");
  EXPECT_TRUE(contains(0, "Week: 4 of 5"));

  run("<F2><Esc>");
  EXPECT_EQ(define(define_record::CurrentWeek, 1, 2), "04");
}

TEST_F(ShellTest, LowDiskEndsTheProgramWithTheWarning) {
  system.disk = 99999;
  run("<Dump><F10>");
  EXPECT_TRUE(contains(0, "You Need At Least 100K of Free"));
  EXPECT_TRUE(contains(0, "You Must Free Up About 0K of Disk Space"));
  ASSERT_EQ(screens.size(), 2u);
}

TEST_F(ShellTest, MissingFilesAreListedAndTheProgramGoesOn) {
  run("<F10>");  // first start builds the indexes
  std::filesystem::remove(dir.file("TEAMS.I02"));
  std::filesystem::remove(dir.file("TRANSACT.DAT"));
  run("<Dump><F10><Dump><F10><Dump>");
  EXPECT_TRUE(contains(0, "You should restore the following files"));
  EXPECT_TRUE(contains(0, "TRANSACT.DAT"));
  EXPECT_TRUE(contains(1, "Please run re-index routines for the following files:"));
  EXPECT_TRUE(contains(1, "TEAMS"));
  EXPECT_TRUE(contains(2, "Select Option"));
}

TEST_F(ShellTest, MissingSettingsFileIsReported) {
  std::filesystem::remove(dir.file("DEFINE.DAT"));
  RunResult r = run("<Dump><F10>");
  EXPECT_TRUE(contains(0, "System Tables are Corrupted"));
  EXPECT_NE(r.exitCode, 0);
}

// Cut short, its missing records read as blanks ("Week: 0 of 0", "LEAGUE NOT SET UP").
TEST_F(ShellTest, SettingsFileCutShortIsReportedAsAMissingOneIs) {
  std::filesystem::resize_file(dir.file("DEFINE.DAT"), 299 * 128 + 50);
  RunResult r = run("<Dump><F10>");
  EXPECT_TRUE(contains(0, "System Tables are Corrupted"));
  EXPECT_NE(r.exitCode, 0);
}

TEST_F(ShellTest, EveryEndButOptionXExitsNonZero) {
  EXPECT_EQ(run("<F10>x").exitCode, 0);  // the first start, ended with X
  EXPECT_EQ(run("x").exitCode, 0);
  system.disk = 99999;
  EXPECT_NE(run("<F10>").exitCode, 0);
  system.disk = 50'000'000;
  system.memory = 30000;
  EXPECT_NE(run("<F10>").exitCode, 0);
}

// Cut inside a record, the file used to be shortened at the next close while its indexes kept
// the lost record's entries.
TEST_F(ShellTest, ADataFileCutInsideARecordIsReportedKeptAsideAndReindexed) {
  run("<F10>");  // the first start builds the indexes
  const std::string players = dir.file("PLAYERS.DAT");
  const std::string whole = test::readFile(players);
  const size_t cut = whole.size() - 1 - 73 + 30;  // the end mark and the last record's last 43 bytes
  std::filesystem::resize_file(players, cut);
  run("<Dump><F10>");
  EXPECT_TRUE(contains(0, "PLAYERS.DAT ends inside record 714")) << screens[0];
  EXPECT_TRUE(contains(0, "Its bytes are kept in PLAYERS.DAT.PART;"));
  EXPECT_TRUE(contains(0, "the file now ends at record 713 and its indexes are rebuilt"));
  EXPECT_TRUE(contains(screens.size() - 1, "Select Option"));
  EXPECT_EQ(test::readFile(dir.file("PLAYERS.DAT.PART")), whole.substr(cut - 30, 30));
  EXPECT_EQ(std::filesystem::file_size(players), cut - 30 + 1);
  // Every player index holds the 713 players left.
  FileTable files;
  ASSERT_EQ(loadCatalogue(dir.file("PNXFDATA.DAT"), files), 0);
  for (int k = 1; k <= files[slot::PlayerFile].indexCount; ++k) {
    IndexFile ix;
    ASSERT_EQ(ix.open(dir.file(files[slot::PlayerFile].indexFileName(k)), files[slot::PlayerFile].indexes[k - 1].keyLength), 0);
    int64_t entries = 0;
    EXPECT_EQ(ix.verify(entries), 0);
    EXPECT_EQ(entries, 713) << k;
  }
}

TEST_F(ShellTest, HerculesWithoutDriverWritesTheBatchFileUnlessSkipped) {
  run("<F10>");  // builds the first indexes
  system.adapter = VideoAdapter::Hercules;
  RunResult r = run("<F10>");
  EXPECT_EQ(test::readFile(dir.file("QPNX.BAT")), "MSHERC\r\nSTARTPNX\r\n");
  EXPECT_NE(r.afterwards.find("QPNX.BAT"), std::string::npos);
  std::filesystem::remove(dir.file("QPNX.BAT"));

  r = run("<Dump><F10><Dump>", "s");  // read in capitals, as the DOS command tail was
  EXPECT_FALSE(std::filesystem::exists(dir.file("QPNX.BAT")));
  // PLAYER.SAV is missing: the graphics notice comes before the menu
  EXPECT_TRUE(contains(0, "In Order to have Graphics Capability,"));
  EXPECT_TRUE(contains(1, "Select Option"));
}

TEST_F(ShellTest, MemoryLogWhenChkmemExists) {
  test::writeFile(dir.file("CHKMEM"), "");
  system.clock = DateTime{1994, 4, 4, 10, 30, 5, 1};
  run("<F10>");
  EXPECT_FALSE(std::filesystem::exists(dir.file("MEMMAP.DAT")));
  std::string log = test::readFile(dir.file("103005.MMP"));
  EXPECT_EQ(log.substr(0, 79),
            "LOCATION                      COMN    A$    'A'  HEAP   STK   DATE    TIME\r\n---");
  EXPECT_NE(log.find("MAINMENU AFTER STACK         "), std::string::npos);
  EXPECT_NE(log.find("  04-04-94 10:30:05\r\n"), std::string::npos);
}

TEST_F(ShellTest, LowMemoryAtStart) {
  system.memory = 100000;
  run("<Dump>x");
  EXPECT_TRUE(contains(0, "You don't have enough memory to run the PNX"));
  EXPECT_TRUE(contains(0, "You need to free up approximately 36000 bytes of Base Memory"));
}

}  // namespace
}  // namespace pn
