// The roster reports: worksheets and pre-game lists of the lineup week, the starting rosters,
// the franchise rosters, the draft night list and the roster moves, on a small league.
#include <gtest/gtest.h>

#include "league/league_files.h"
#include "league/playoffs.h"
#include "listings/lineup_reports.h"
#include "listings/player_listings.h"
#include "listings/roster_reports.h"
#include "support/roster_fixture.h"

namespace pn {
namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
// The franchise names in the order the pre-game report shows them.
std::string FranchiseOrder(const std::string& text) {
  std::string out;
  for (size_t at = text.find("Franchise: "); at != std::string::npos; at = text.find("Franchise: ", at + 1))
    out += text.substr(at + 11, 1);
  return out;
}

class RosterReports : public test::RosterFixture {
 protected:
  void SetUp() override {
    test::RosterFixture::SetUp();
    franchises(6);
    LeagueState& L = s().league;
    L.firstPlayoffWeek = 24;
    L.lastPlayoffWeek = 26;
    using namespace play_field;
    // Week 3, the ending week: two of Aces, one of Bears.
    addPlay(3, "ABLE, Tim", 1, "01", "1", {{PositionCode, "P"}, {TeamCode, "NYY"}, {League, "AL"}, {35, "12"}});
    addPlay(3, "BAKER, Jo", 2, "01", "0", {{PositionCode, "C"}, {TeamCode, "DET"}, {League, "AL"}, {36, "5"}});
    addPlay(3, "CRUZ, Al", 3, "02", "1", {{PositionCode, "1B"}, {TeamCode, "BOS"}, {League, "AL"}, {35, "7"}});
    addPlay(2, "ABLE, Tim", 1, "01", "1", {{PositionCode, "P"}, {TeamCode, "NYY"}, {League, "AL"}, {35, "4"}});
    // Week 4, the coming week: Baker on the disabled list, Dunn new on the bench.
    addPlay(4, "ABLE, Tim", 1, "01", "1", {{PositionCode, "P"}, {TeamCode, "NYY"}, {League, "AL"}});
    addPlay(4, "BAKER, Jo", 2, "01", "3", {{PositionCode, "C"}, {TeamCode, "DET"}, {League, "AL"}});
    addPlay(4, "DUNN, Ed", 7, "01", "0", {{PositionCode, "OF"}, {TeamCode, "zzz"}, {League, "NL"}});
    addPlay(4, "CRUZ, Al", 3, "02", "1", {{PositionCode, "1B"}, {TeamCode, "BOS"}, {League, "AL"}});
    for (int f = 1; f <= 6; ++f) table[static_cast<size_t>(f)].franchise = f;
    table[1].starting[1] = 10, table[1].starting[2] = 4, table[1].starting[3] = 12;
    table[2].starting[3] = 7;
  }
  void franchises(int n) {
    const std::vector<std::string> names = {"Aces",  "Bears",  "Comets", "Dukes", "Eagles",
                                            "Foxes", "Giants", "Hawks",  "Ibis",  "Jays"};
    nameFranchises({names.begin(), names.begin() + n});
    table.assign(static_cast<size_t>(n) + 1, FranchiseTotals{});
    for (int f = 1; f <= n; ++f) table[static_cast<size_t>(f)].franchise = f;
  }
  void addFranchise(int number, const std::string& name, const std::string& owner2, const std::string& home2) {
    FranchiseFile file(s().store);
    FranchiseRecord f;
    f.number = std::to_string(number);
    f.name = name;
    f.owner1 = "Ann Smith", f.home1 = "555-1234", f.work1 = "555-4321", f.fax1 = "555-9999";
    f.owner2 = owner2, f.home2 = home2;
    ASSERT_TRUE(file.add(f));
  }
  std::string run(ReportRoutine report, const std::string& week = "03",
                  ReportAnswers answers = {}) {
    keys("");
    ReportRunContext c;
    c.device = output::Disk;
    c.outputFile = "REPORT.PRN";
    c.weekText = week;
    c.totals = &table;
    c.answers = answers;
    EXPECT_TRUE(report(s(), c));
    return test::readFile(s().path("REPORT.PRN"));
  }
  void addMove(int week, const std::string& action, const std::string& name, const std::string& franchise,
               const std::string& second, const std::string& time) {
    TransactionFile file(s().store);
    TransactionRecord t;
    t.week = std::to_string(week);
    t.action = action;
    t.name = name;
    t.position = "02";
    t.franchise = franchise;
    t.secondFranchise = second;
    t.team = "Yankees";
    t.date = "34428";
    t.time = time;
    t.league = "AL";
    ASSERT_TRUE(file.add(t));
  }
  FranchiseTotalsTable table;
};

// One sheet per franchise: the owner block (a second owner adds his name and numbers), the
// lineup week's roster with last week's and the season's points, the boxes and initials lines;
// a franchise without a record gets its name only.
TEST_F(RosterReports, StartingLineupWorksheets) {
  addFranchise(1, "Aces", "Bob Jones", "555-7777");
  addFranchise(2, "Bears", "", "");
  const std::string text = run(StartingLineupWorksheets);
  test::expectReportGolden("lineup_worksheets", text);
  EXPECT_EQ(Count(text, "Franchise Owners Initial: "), 6u);
}

TEST_F(RosterReports, PreGameStartingPlayers) {
  test::expectReportGolden("pre_game_players", run(PreGameStartingPlayers));
}

// The lineup week: the week after the ending week, but the last week of the season stays, and a
// week not opened yet is not shown.
TEST_F(RosterReports, LineupWeekOfTheWorksheetsAndPreGameList) {
  struct Case {
    const char* ending;
    int latest;
    const char* shown;
  };
  for (const Case& k : {Case{"03", 5, "Week 4 Beginning"}, Case{"05", 5, "Week 5 Beginning"},
                        Case{"26", 26, "Week 26 Beginning"}}) {
    SCOPED_TRACE(k.ending);
    s().league.latestWeek = k.latest;
    for (auto* report : {StartingLineupWorksheets, PreGameStartingPlayers})
      EXPECT_NE(run(report, k.ending).find(k.shown), std::string::npos);
  }
}

// Reflecting the playoffs in the week before them lists the first round's pairs; otherwise the
// coming week's games, then the franchises with a bye.
TEST_F(RosterReports, PreGameOrderFollowsTheGamesOfTheLineupWeek) {
  LeagueState& L = s().league;
  L.firstPlayoffWeek = 5;
  L.lastPlayoffWeek = 6;
  L.latestWeek = 5;
  SavePlayoffSchedule(s().define, {"", "06030100", "0603"});
  ReportAnswers reflect;
  reflect.reflectPlayoffs = true;
  EXPECT_EQ(FranchiseOrder(run(PreGameStartingPlayers, "04", reflect)), "FCA");
  L.customSchedule = true;
  SaveCustomWeek(s().define, 5, "0500020601040003");
  EXPECT_EQ(FranchiseOrder(run(PreGameStartingPlayers, "04")), "BFADEC");
  // An odd league on the system schedules has no games: number order.
  L.customSchedule = false;
  franchises(5);
  EXPECT_EQ(FranchiseOrder(run(PreGameStartingPlayers, "04")), "ABCDE");
}

// On the printer a franchise's block starts a new page when it does not fit on what is left of
// the page but would fit on a page of its own.
TEST_F(RosterReports, PreGameBlocksStayOnOnePage) {
  struct Case {
    int linesPerPage;
    size_t pages;
  };
  for (const Case& k : {Case{20, 6}, Case{60, 2}}) {
    SCOPED_TRACE(k.linesPerPage);
    s().league.linesPerPage = k.linesPerPage;
    keys("");
    ReportRunContext c;
    c.device = output::Printer;
    c.weekText = "03";
    c.totals = &table;
    ASSERT_TRUE(PreGameStartingPlayers(s(), c));
    auto* printer = dynamic_cast<MemoryPrinter*>(s().printer.get());
    ASSERT_NE(printer, nullptr);
    const std::string job = printer->jobs.back();
    EXPECT_EQ(Count(job, "Page: "), k.pages);
    // No page begins inside a block: every page's first line after its heading is a block's.
    for (size_t at = job.find('\f'); at != std::string::npos; at = job.find('\f', at + 1)) {
      const size_t next = job.find("Franchise: ", at);
      const size_t dashes = job.find("---", at);
      if (next != std::string::npos) {
        EXPECT_LT(next, dashes);
      }
    }
  }
}

TEST_F(RosterReports, StartingRosterReport) {
  test::expectReportGolden("starting_roster", run(StartingRosterReport));
}

// Ten franchises: groups of four, four and two.
TEST_F(RosterReports, StartingRosterOfTenFranchises) {
  franchises(10);
  const std::string text = run(StartingRosterReport);
  std::vector<size_t> groups;
  size_t at = 0;
  while ((at = text.find("** ", at)) != std::string::npos) {
    const size_t end = text.find("\r\n", at);
    groups.push_back(Count(text.substr(at, end - at), "** ") / 2);  // "** " begins and ends each name
    at = end;
  }
  EXPECT_EQ(groups, (std::vector<size_t>{4, 4, 2}));
  EXPECT_NE(text.find("** Jays **"), std::string::npos);
}

// An odd-length banner ("** Bears **", 11 letters) rounds its whole column, block offset
// included, halves to even: columns 10, 42, 76 and 110 of the four blocks.
TEST_F(RosterReports, StartingRosterBannersRoundTheWholeColumn) {
  nameFranchises({"Bears", "Dukes", "Foxes", "Hawks"});
  table.assign(5, FranchiseTotals{});
  for (int f = 1; f <= 4; ++f) table[static_cast<size_t>(f)].franchise = f;
  const std::string text = run(StartingRosterReport);
  const size_t first = text.find("** ");
  ASSERT_NE(first, std::string::npos);
  const size_t begin = text.rfind("\n", first) + 1;
  const std::string line = text.substr(begin, text.find("\r\n", begin) - begin);
  std::vector<size_t> columns;
  for (size_t at = line.find("** "); at != std::string::npos; at = line.find("** ", at + 11)) columns.push_back(at + 1);
  EXPECT_EQ(columns, (std::vector<size_t>{10, 42, 76, 110})) << line;
}

// The roster of the ending week in position order; "(I)" marks the disabled list only.
TEST_F(RosterReports, FranchiseRosters) {
  const std::string text = run(FranchiseRostersReport, "04");
  test::expectReportGolden("franchise_rosters", text);
  EXPECT_EQ(Count(text, "(I)"), 1u);
}

// By position for the American League: free players of the week only, a player released before
// it listed again; drafted ones, National Leaguers and players on a franchise that week are not.
TEST_F(RosterReports, DraftNightListByPositionForOneLeague) {
  emptyFile(slot::PlayerFile);
  {
    PlayerFile players(s().store);
    auto add = [&](const std::string& name, const std::string& position, const std::string& code,
                   const std::string& drafted, const std::string& league, const std::string& released) {
      PlayerRecord p;
      p.name = name, p.positionNumber = position, p.positionCode = code, p.team = "Twins";
      p.drafted = drafted, p.league = league, p.released = released;
      ASSERT_TRUE(players.add(p));
    };
    add("ZED, Al", "01", "P", "0", "AL", "N");
    add("ABLE, Tim", "01", "P", "1", "AL", "N");   // on Aces in week 3
    add("YOUNG, Cy", "02", "C", "0", "AL", "Y");   // released, free again
    add("NOLAN, Ned", "01", "P", "0", "NL", "N");
    add("CRUZ, Al", "03", "1B", "1", "AL", "N");   // on Bears in week 3
  }
  ReportAnswers a;
  a.order = 2;
  a.league = 1;
  const std::string text = run(DraftNightPlayerList, "03", a);
  test::expectReportGolden("draft_night_position_al", text);
  EXPECT_NE(text.find("DRAFT NIGHT PLAYER LISTING BY POSITION"), std::string::npos);
  a.order = 1;
  a.league = 3;
  const std::string all = run(DraftNightPlayerList, "03", a);
  EXPECT_NE(all.find("DRAFT NIGHT PLAYER LISTING BY NAME"), std::string::npos);
  EXPECT_LT(all.find("NOLAN, Ned"), all.find("YOUNG, Cy"));
  EXPECT_EQ(all.find("CRUZ, Al"), std::string::npos);
}

// Moves of two weeks, each week under its own line; a week without moves has none.
TEST_F(RosterReports, RosterTransactions) {
  addMove(4, "3", "CRUZ, Al", "2", "1", "300");
  addMove(3, "1", "ABLE, Tim", "1", "", "200");
  addMove(3, "6", "BAKER, Jo", "1", "", "100");
  addMove(6, "2", "DUNN, Ed", "1", "", "100");
  ReportAnswers a;
  a.firstWeek = 3, a.secondWeek = 4;
  test::expectReportGolden("roster_transactions", run(RosterTransactionReport, "03", a));
  a.firstWeek = 5, a.secondWeek = 6;
  const std::string text = run(RosterTransactionReport, "05", a);
  EXPECT_EQ(text.find("WEEK #5"), std::string::npos);
  EXPECT_NE(text.find("WEEK #6"), std::string::npos);
}

}  // namespace
}  // namespace pn
