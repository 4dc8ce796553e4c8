// The position report, the released players and disabled lists, the playoff report and the two
// printed schedules on small leagues written for each case.
#include <gtest/gtest.h>

#include <filesystem>

#include "league/league_files.h"
#include "league/playoffs.h"
#include "league/schedule.h"
#include "listings/player_lists.h"
#include "listings/playoff_report.h"
#include "listings/position_report.h"
#include "listings/schedule_listings.h"
#include "support/roster_fixture.h"

namespace pn {
namespace {

// Lines of a report file without their trailing blanks and CR LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    line.erase(line.find_last_not_of(' ') + 1);
    out.push_back(line);
    at = end + 2;
  }
  return out;
}
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class FranchiseReports : public test::RosterFixture {
 protected:
  void SetUp() override {
    test::RosterFixture::SetUp();
    nameFranchises({"Aces", "Bears", "Comets", "Dukes", "Eagles", "Foxes"});
  }
  ReportRunContext context(const std::string& file, const std::string& week = "03") {
    ReportRunContext c;
    c.device = output::Disk;
    c.outputFile = file;
    c.weekText = week;
    c.totals = &table;
    return c;
  }
  std::string run(ReportRoutine report, const std::string& file,
                  ReportRunContext* with = nullptr) {
    keys("");
    ReportRunContext c = with ? *with : context(file);
    EXPECT_TRUE(report(s(), c));
    return test::readFile(s().path(file));
  }
  std::string schedule(ReportRoutine listing, int reflect, bool expect = true) {
    keys("");
    ReportRunContext r;
    r.device = output::Disk;
    r.outputFile = "SCHED.PRN";
    r.weekText = s().league.currentWeekText;
    r.answers.reflectPlayoffs = reflect;
    EXPECT_EQ(listing(s(), r), expect);
    return expect ? test::readFile(s().path("SCHED.PRN")) : "";
  }
  void addPlayer(const std::string& name, const std::string& code, const std::string& team,
                 const std::string& week, const std::string& from) {
    PlayerFile players(s().store);
    PlayerRecord p;
    p.name = name;
    p.positionCode = code;
    p.team = team;
    p.drafted = "0";
    p.positionNumber = "02";
    p.releasedFrom = from;
    p.released = week.empty() ? "N" : "Y";
    p.releaseWeek = week;
    p.league = "AL";
    ASSERT_TRUE(players.add(p));
  }
  // The listings read the season and playoff weeks from the settings file.
  void saveSettings() { DivisionSettingsAccess(s().define, s().league, 2); }
  bool tempLeft() {
    for (const auto& e : std::filesystem::directory_iterator(dir.str()))
      if (e.path().filename().string().rfind("TEMP", 0) == 0) return true;
    return false;
  }
  FranchiseTotalsTable table = FranchiseTotalsTable(7);
};

// User-defined positions beside the system ones; a blank code is not listed but its counts are
// in the totals, and positions 17 and 18 take lines of their own.
TEST_F(FranchiseReports, PositionReport) {
  LeagueState& L = s().league;
  L.positionCodes[9] = "UT", L.positionNames[9] = "Utility", L.positionDraftCounts[9] = 2,
  L.positionStartCounts[9] = 1;
  L.positionCodes[10] = "", L.positionNames[10] = "", L.positionDraftCounts[10] = 4;
  L.positionCodes[17] = "RP", L.positionNames[17] = "Relief Pitcher", L.positionDraftCounts[17] = 3,
  L.positionStartCounts[17] = 2;
  test::expectReportGolden("position_report", run(PositionReport, "POSITION.PRN"));
}

// Released players by week, then name (two of week 4 in name order), with the franchise they
// were released by; the work file is gone afterwards.
TEST_F(FranchiseReports, ReleasedPlayersByWeekThenName) {
  emptyFile(slot::PlayerFile);
  addPlayer("YOUNG, Al", "C", "Tigers", "04", "02");
  addPlayer("ADAMS, Bo", "C", "Twins", "04", "01");
  addPlayer("KEPT, Cy", "C", "Twins", "", "");
  addPlayer("MOORE, Di", "C", "Royals", "02", "03");
  const std::string text = run(ReleasedPlayersReport, "RELEASED.PRN");
  test::expectReportGolden("released_players", text);
  EXPECT_FALSE(tempLeft());
}

TEST_F(FranchiseReports, EmptyListsPrintOneLine) {
  emptyFile(slot::PlayerFile);
  addPlayer("KEPT, Cy", "C", "Twins", "", "");
  std::vector<std::string> lines = Lines(run(ReleasedPlayersReport, "RELEASED.PRN"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "    No Released Players");
  lines = Lines(run(DisabledListReport, "DISABLED.PRN"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "    No Players on Disabled List");
  EXPECT_FALSE(tempLeft());
}

// Escape while the released players are gathered prints nothing; an abort while the disabled
// list prints ends it. Either way the work file goes.
TEST_F(FranchiseReports, EscapeAndAbortRemoveTheWorkFile) {
  emptyFile(slot::PlayerFile);
  addPlayer("ADAMS, Bo", "C", "Twins", "04", "01");
  keys("<!Esc>Y<Enter>");
  ReportRunContext c = context("RELEASED.PRN");
  EXPECT_FALSE(ReleasedPlayersReport(s(), c));
  EXPECT_FALSE(s().fileExists("RELEASED.PRN"));
  EXPECT_FALSE(tempLeft());

  addPlay(2, "ZANE, Ed", 2, "03", "3", {{play_field::PositionCode, "C"}});
  keys("<!Esc>Y<Enter>");
  c = context("DISABLED.PRN");
  EXPECT_FALSE(DisabledListReport(s(), c));
  EXPECT_EQ(test::readFile(s().path("DISABLED.PRN")).find("ZANE"), std::string::npos);
  EXPECT_FALSE(tempLeft());
}

// The disabled list of every week: status "3" only, the team name from the team code.
TEST_F(FranchiseReports, DisabledListByWeekThenName) {
  addPlay(2, "ZANE, Ed", 2, "03", "3", {{play_field::PositionCode, "C"}, {play_field::TeamCode, "DET"}});
  addPlay(1, "BAKER, Jo", 1, "01", "3", {{play_field::PositionCode, "P"}, {play_field::TeamCode, "NYY"}});
  addPlay(1, "ABLE, Tim", 1, "01", "1", {{play_field::PositionCode, "P"}});
  addPlay(2, "AARON, Hal", 1, "02", "3", {{play_field::PositionCode, "P"}, {play_field::TeamCode, "zzz"}});
  test::expectReportGolden("disabled_list", run(DisabledListReport, "DISABLED.PRN"));
  EXPECT_FALSE(tempLeft());
}

TEST_F(FranchiseReports, PlayoffReportWithoutPlayoffsPrintsNothing) {
  s().league.firstPlayoffWeek = s().league.lastPlayoffWeek = 0;
  keys("<F10>");
  ReportRunContext c = context("PLAYOFF.PRN");
  EXPECT_FALSE(PlayoffReport(s(), c));
  EXPECT_FALSE(s().fileExists("PLAYOFF.PRN"));
}

// Three regular weeks before the playoffs: the last pair has week 3 alone; the custom playoffs
// give franchise 5 a bye, printed as "Bye" with 0 points.
TEST_F(FranchiseReports, PlayoffReportWithAnOddSeasonAndABye) {
  LeagueState& L = s().league;
  L.seasonLength = 5;
  L.firstPlayoffWeek = 4;
  L.lastPlayoffWeek = 5;
  SavePlayoffSchedule(s().define, {"", "010205000304", "0103"});
  addPlay(1, "ABLE, Tim", 1, "01", "1", {{35, "12"}});
  addPlay(4, "ABLE, Tim", 1, "01", "1", {{35, "7"}});
  addPlay(4, "BENCH, Bo", 1, "01", "0", {{35, "9"}});
  const std::string text = run(PlayoffReport, "PLAYOFF.PRN");
  test::expectReportGolden("playoff_report", text);
  EXPECT_EQ(Count(text, "Week 3 -"), 1u);
  EXPECT_EQ(Count(text, "Week 4 -"), 0u);
}

// Ten franchises, 26 weeks, no playoffs: 13 pairs of weeks with five games each, whatever the
// playoffs answer; a third answer prints nothing.
TEST_F(FranchiseReports, ScheduleByWeekOfTenFranchises) {
  nameFranchises({"A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8", "I9", "J10"});
  LeagueState& L = s().league;
  L.firstPlayoffWeek = L.lastPlayoffWeek = 0;
  saveSettings();
  for (int reflect : {1, 2}) {
    const std::string text = schedule(PrintScheduleByWeek, reflect);
    EXPECT_EQ(Count(text, "Week 26 -"), 1u);
    EXPECT_EQ(Count(text, "Week 27"), 0u);
    // Every line with a game holds two of them, one of each week.
    EXPECT_EQ(Count(text, "  vs  "), 26u);
    size_t games = 0;
    for (const std::string& line : Lines(text))
      if (line.size() > 70 && line.find("Franchise") == std::string::npos && line.find("---") == std::string::npos &&
          line.find("Page:") == std::string::npos && line.find("Date:") == std::string::npos &&
          line.find("Time:") == std::string::npos && line.find("Beginning") == std::string::npos)
        ++games;
    EXPECT_EQ(games, 13u * 5u);
  }
  schedule(PrintScheduleByWeek, 3, false);
  schedule(PrintScheduleByFranchise, 0, false);
}

// The week before the playoffs ends both listings: week 23 alone in the last pair.
TEST_F(FranchiseReports, SchedulesReflectingPlayoffsStopBeforeThem) {
  LeagueState& L = s().league;
  L.firstPlayoffWeek = 24;
  L.lastPlayoffWeek = 26;
  saveSettings();
  std::string text = schedule(PrintScheduleByWeek, 1);
  EXPECT_EQ(Count(text, "Week 23 -"), 1u);
  EXPECT_EQ(Count(text, "Week 24 -"), 0u);
  const std::vector<std::string> lines = Lines(text);
  for (const std::string& line : lines) {
    if (line.find("Week 23 -") != std::string::npos) {
      EXPECT_EQ(line.size(), 4u + 58u) << line;
    }
  }
  text = schedule(PrintScheduleByFranchise, 1);
  EXPECT_NE(text.find("\r\n23   "), std::string::npos);
  EXPECT_EQ(text.find("\r\n24   "), std::string::npos);
  text = schedule(PrintScheduleByWeek, 2);
  EXPECT_EQ(Count(text, "Week 26 -"), 1u);
}

// Six franchises: two blocks, the second with two names and two opponent columns; a custom
// week pairing a franchise with "00" shows "Bye", without points in the listing by week.
TEST_F(FranchiseReports, SchedulesOfSixFranchisesWithAByeWeek) {
  LeagueState& L = s().league;
  L.seasonLength = 3;
  L.firstPlayoffWeek = L.lastPlayoffWeek = 0;
  L.customSchedule = true;
  saveSettings();
  SaveCustomWeek(s().define, 1, "010203040506");
  SaveCustomWeek(s().define, 2, "010300020405");
  SaveCustomWeek(s().define, 3, "0605");
  addPlay(2, "ABLE, Tim", 1, "02", "1", {{35, "12"}});
  test::expectReportGolden("schedule_by_franchise", schedule(PrintScheduleByFranchise, 2));
  test::expectReportGolden("schedule_by_week", schedule(PrintScheduleByWeek, 2));
}

}  // namespace
}  // namespace pn
