// The MLB roster listing in position and team order, and the setup menu's dialog for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>

#include "league/players.h"
#include "league/roster.h"
#include "listings/mlb_roster_listing.h"
#include "platform/printer.h"
#include "setup/mlb_roster.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

class MlbRosterTest : public test::LeagueFixture {
 protected:
  void SetUp() override {
    LeagueFixture::SetUp();
    s().league.currentWeekText = "02";
    s().league.latestWeek = 2;
    s().league.seasonStartDay = DayNumber(1994, 4, 10);
    s().league.paperSize = 1;
    emptyFile(slot::PlayerFile);
  }
  void addPlayer(const std::string& name, int position, const std::string& team,
                 const std::string& drafted = "0") {
    Fields f(static_cast<size_t>(player_field::Value) + 1);
    f[player_field::Name] = name;
    f[player_field::PositionCode] = s().league.positionCodes[static_cast<size_t>(position)];
    f[player_field::Team] = team;
    f[player_field::Drafted] = drafted;
    f[player_field::PositionNumber] = TwoDigits(position);
    f[player_field::TeamCode] = TeamCodeForName(s().store, team);
    f[player_field::League] = team == "Cubs" || team == "Mets" ? "NL" : "AL";
    int32_t record = 0;
    std::string text;
    int st = 0;
    ASSERT_TRUE(s().store.addRecordWithKeys(slot::PlayerFile, f, record, text, st));
  }
  // The player on franchise 1 in week 2.
  void rostered(const std::string& name, int position) {
    Fields f(static_cast<size_t>(play_field::Count) + 1);
    f[play_field::Name] = name;
    f[play_field::Franchise] = "01";
    f[play_field::Status] = "0";
    f[play_field::Week] = "02";
    f[play_field::PositionNumber] = TwoDigits(position);
    int32_t record = 0;
    std::string text;
    int st = 0;
    ASSERT_TRUE(s().store.addRecordWithKeys(slot::PlayFile, f, record, text, st));
  }
  void smallFile() {
    // Five pitchers: the fifth starts a second line.
    for (const char* n : {"ABBOTT, Jim", "BECK, Rod", "CONE, David", "DIBBLE, Rob", "EVANS, Al"})
      addPlayer(n, 1, "Orioles");
    addPlayer("FISK, Carl", 2, "Tigers", "1");  // flag set, but on no franchise this week: listed
    addPlayer("GANT, Ron", 2, "Tigers");        // flag clear, but rostered this week: left out
    rostered("GANT, Ron", 2);
    addPlayer("HALL, Mel", 7, "Cubs");
    addPlayer("IRVIN, Ed", 7, "Orioles");
  }
  // A request of a dialog of its own: the dialog's copies share one build of the work file.
  ReportRunContext request(int order, int device = output::Disk) {
    ReportRunContext r;
    r.answers.order = order;
    r.device = device;
    r.outputFile = kMlbRosterFile;
    r.weekText = "02";
    r.visit = &dialogs.emplace_back();
    return r;
  }
  static bool workFileBuilt(const ReportRunContext& r) { return (*r.visit)[ReportWork::MlbRosterTeams].built; }
  std::deque<ReportVisit> dialogs;
  std::string reportFile() { return test::readFile(dir.file(kMlbRosterFile)); }
  MemoryPrinter& printer() { return static_cast<MemoryPrinter&>(*s().printer); }
};

TEST_F(MlbRosterTest, PositionOrderFourToALine) {
  smallFile();
  ReportRunContext r = request(mlb_roster::ByPosition);
  ASSERT_TRUE(PrintMlbRoster(s(), r));
  const std::string report = reportFile();
  test::expectReportGolden("mlb_roster_position", report);
  EXPECT_EQ(report.find("GANT"), std::string::npos);
  EXPECT_NE(report.find("FISK"), std::string::npos);

  r.answers.includeDrafted = mlb_roster::IncludeDrafted;
  r.answers.league = mlb_roster::National;
  ASSERT_TRUE(PrintMlbRoster(s(), r));
  EXPECT_EQ(reportFile().find("ABBOTT"), std::string::npos);
  EXPECT_NE(reportFile().find("HALL, Mel"), std::string::npos);
}

TEST_F(MlbRosterTest, TeamOrderFiveToALine) {
  smallFile();
  addPlayer("JAMES, Dion", 3, "Orioles");
  ReportRunContext r = request(mlb_roster::ByTeam);
  ASSERT_TRUE(PrintMlbRoster(s(), r));
  EXPECT_TRUE(workFileBuilt(r));
  EXPECT_TRUE(std::filesystem::exists(dir.file("RSTRTEAM.DAT")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("RSTRTEAM.I01")));
  test::expectReportGolden("mlb_roster_team", reportFile());

  // One league only: the other league's teams are left out with their headings.
  r.answers.league = mlb_roster::American;
  ASSERT_TRUE(PrintMlbRoster(s(), r));
  EXPECT_EQ(reportFile().find("National League"), std::string::npos);
  EXPECT_NE(reportFile().find("****  Orioles     American League  ****"), std::string::npos);
}

// The work file is built once for a dialog: a later copy lists the players of the first build.
TEST_F(MlbRosterTest, TheTeamFileIsBuiltOncePerDialog) {
  smallFile();
  ReportRunContext r = request(mlb_roster::ByTeam);
  ASSERT_TRUE(PrintMlbRoster(s(), r));
  addPlayer("KNOX, Bo", 1, "Orioles");
  ASSERT_TRUE(PrintMlbRoster(s(), r));
  EXPECT_EQ(reportFile().find("KNOX"), std::string::npos);
  ReportRunContext next = request(mlb_roster::ByTeam);  // a new dialog
  ASSERT_TRUE(PrintMlbRoster(s(), next));
  EXPECT_NE(reportFile().find("KNOX"), std::string::npos);
}

TEST_F(MlbRosterTest, EscWhileTheTeamFileIsBuiltPrintsNothing) {
  smallFile();
  keys("<!Esc>Y<Enter>");
  ReportRunContext r = request(mlb_roster::ByTeam, output::Printer);
  EXPECT_FALSE(PrintMlbRoster(s(), r));
  EXPECT_FALSE(workFileBuilt(r));
  EXPECT_TRUE(printer().jobs.empty());
  EXPECT_EQ(printer().jobsBegun, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("RSTRTEAM.DAT")));
}

// A team of 40 in the work file needs round(40 / 4 + 3) = 13 free lines, however few of its
// players are listed: with 12 lines left its group starts a new page; a team of 36 needs 12.
// The page heading (4 lines) and the first team's heading (3) count 7 when the second team
// begins: the line of the first team's players is still open.
TEST_F(MlbRosterTest, ATeamsGroupKeepsRoomForAllItsPlayers) {
  s().league.linesPerPage = 19;
  for (const char* n : {"ABBOTT, Jim", "BECK, Rod", "CONE, David"}) addPlayer(n, 1, "Orioles");
  auto tigers = [&](int count) {
    for (int i = 1; i <= count; ++i) {
      const std::string name = "TIGER" + std::to_string(100 + i);
      addPlayer(name, 1 + i % 8, "Tigers");
      if (i > 10) rostered(name, 1 + i % 8);  // only ten are listed
    }
  };
  tigers(40);
  ReportRunContext r = request(mlb_roster::ByTeam, output::Printer);
  ASSERT_TRUE(PrintMlbRoster(s(), r));
  ASSERT_EQ(printer().jobs.size(), 1u);
  const std::string job = printer().jobs[0];
  test::expectReportGolden("mlb_roster_team_reserved", job);
  EXPECT_EQ(std::count(job.begin(), job.end(), '\f'), 2);

  emptyFile(slot::PlayerFile);
  for (const char* n : {"ABBOTT, Jim", "BECK, Rod", "CONE, David"}) addPlayer(n, 1, "Orioles");
  tigers(36);
  ReportRunContext again = request(mlb_roster::ByTeam, output::Printer);
  ASSERT_TRUE(PrintMlbRoster(s(), again));
  ASSERT_EQ(printer().jobs.size(), 2u);
  EXPECT_EQ(std::count(printer().jobs[1].begin(), printer().jobs[1].end(), '\f'), 1);
}

// Position order breaks the page before a line once the count has passed the page's lines, and
// repeats the position's heading.
TEST_F(MlbRosterTest, PositionOrderRepeatsItsHeadingOnANewPage) {
  s().league.linesPerPage = 8;
  for (int i = 1; i <= 13; ++i) addPlayer("P" + std::to_string(100 + i), 1, "Orioles");
  ReportRunContext r = request(mlb_roster::ByPosition, output::Printer);
  ASSERT_TRUE(PrintMlbRoster(s(), r));
  ASSERT_EQ(printer().jobs.size(), 1u);
  test::expectReportGolden("mlb_roster_position_pages", printer().jobs[0]);
}

TEST_F(MlbRosterTest, TheDialogShowsTheListingOnTheScreen) {
  smallFile();
  s().league.outputDevice = output::Screen;
  keys("<Enter><Dump><Enter>B<Enter><Home><Dump><Esc>");  // a key the viewer reads, then the dump
  MlbRosterDialog(s());
  EXPECT_TRUE(keyboard.empty());
  EXPECT_TRUE(shown(0, "Select League to Print"));
  EXPECT_TRUE(shown(1, "[ MLBRSTR.PRN ]"));
  EXPECT_TRUE(shown(1, "MLB ROSTER"));
}

TEST_F(MlbRosterTest, TheDialogPrintsTheCopiesAskedFor) {
  smallFile();
  s().league.outputDevice = output::Printer;
  keys("<Enter><Enter>B<Enter>x<Enter><Dump>2<Enter>");
  MlbRosterDialog(s());
  EXPECT_TRUE(keyboard.empty());
  EXPECT_TRUE(shown(0, "How Many Copies?"));  // asked again after a text that is no number
  ASSERT_EQ(printer().jobs.size(), 2u);
  EXPECT_EQ(printer().jobs[0], printer().jobs[1]);
  keys("<Enter><Enter><Enter><Esc>");  // Esc: no copies
  MlbRosterDialog(s());
  EXPECT_EQ(printer().jobs.size(), 2u);
  keys("<Esc>");
  MlbRosterDialog(s());
  EXPECT_EQ(printer().jobsBegun, 2);
}

}  // namespace
}  // namespace pn
