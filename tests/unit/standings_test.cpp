/*
 * Checks the standings reckoned from weekly starting points and a schedule held as text. Table and
 * Season turn short literals into the two inputs, ComputeStandings fills the rows and leaves them
 * in standing order, and Line and Order reduce the result to strings that can be compared. Later
 * tests set row fields by hand to try the sorts and the percentage text apart from that
 * computation.
 */
#include "league/standings.h"

#include <gtest/gtest.h>

namespace pn {
namespace {

// A table of franchises 1..n with their starting points week by week.
FranchiseTotalsTable Table(const std::vector<std::vector<int>>& points) {
  // Franchises and weeks count from 1, so slot 0 exists but stays unused, and the loops over a
  // table start at 1.
  FranchiseTotalsTable t(points.size() + 1);
  for (size_t f = 1; f <= points.size(); ++f) {
    t[f].franchise = static_cast<int32_t>(f);
    for (size_t w = 0; w < points[f - 1].size(); ++w) t[f].starting[w + 1] = points[f - 1][w];
  }
  return t;
}

// A week is a run of four-character match-ups, two digits for each side: "01020304" is 1 against 2
// and 3 against 4. "00" as the opponent is a bye. Weeks past the given ones stay empty.
SeasonSchedule Season(const std::vector<std::string>& weeks) {
  SeasonSchedule s{};
  for (size_t w = 0; w < weeks.size(); ++w) s[w + 1] = weeks[w];
  return s;
}

// "W-L-T pct PF PA" of one franchise, as the reports show it.
std::string Line(const FranchiseTotals& t) {
  return std::to_string(t.wins) + "-" + std::to_string(t.losses) + "-" + std::to_string(t.ties) +
         " " + PercentageText(t.winningPercentage) + " " + std::to_string(t.pointsFor) + " " +
         std::to_string(t.pointsAgainst);
}

std::string Order(const FranchiseTotalsTable& t) {
  std::string s;
  for (size_t i = 1; i < t.size(); ++i) s += std::to_string(t[i].franchise) + " ";
  return s;
}

// The lines are listed by franchise number while order gives the places after sorting, so the two
// are looked up differently.
struct StandingsCase {
  const char* what;
  std::vector<std::vector<int>> points;  // per franchise, weeks 1..
  std::vector<std::string> weeks;
  int week;
  std::vector<std::string> lines;  // per franchise 1..n
  std::string order;
};

TEST(ComputeStandings, Cases) {
  const std::vector<int> eleven = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 7};
  const std::vector<int> elevenLow = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // Franchise 1 wins ten weeks and has its bye in week 11: 10 / 11 gives 909. Its 7 points that
  // week raise points for to 57, while points against stay at 10.
  std::vector<std::string> byeLast(10, "0102");
  byeLast.push_back("0100");
  // In the tie case 4-4 and then 9-3 give (1 + 0.5) / 2 = .750 and 0.5 / 2 = .250. In the match-up
  // case franchise 3 is found first in "0317"; 17 is not in the table, so it has no game, and the
  // later "0301" is not used for it.
  const StandingsCase cases[] = {
      {"a bye counts in the divisor and in points for, not against",
       {eleven, elevenLow}, byeLast, 11,
       {"10-0-0 909 57 10", "0-10-0 0 11 50"}, "1 2 "},
      {"a tie is half a win for both",
       {{4, 9}, {4, 3}}, {"0102", "0201"}, 2,
       {"1-0-1 750 13 7", "0-1-1 250 7 13"}, "1 2 "},
      {"equal percentage goes to the higher points for",
       {{10}, {1}, {20}, {2}}, {"01020304"}, 1,
       {"1-0-0 1000 10 1", "0-1-0 0 1 10", "1-0-0 1000 20 2", "0-1-0 0 2 20"}, "3 1 4 2 "},
      {"a franchise never scheduled has nothing but its own points",
       {{3, 4}, {6, 6}}, {"0100", "0001"}, 2,
       {"0-0-0 0 7 0", "0-0-0 0 12 0"}, "2 1 "},
      {"only weeks 1..week count",
       {{1, 9}, {2, 0}}, {"0102", "0102"}, 1,
       {"0-1-0 0 1 2", "1-0-0 1000 2 1"}, "2 1 "},
      {"the first match-up holding the franchise decides; an unknown opponent is no game",
       {{5}, {3}, {4}}, {"010203170301"}, 1,
       {"1-0-0 1000 5 3", "0-1-0 0 3 5", "0-0-0 0 4 0"}, "1 3 2 "},
      {"week 0 leaves everything at zero",
       {{5}, {3}}, {"0102"}, 0,
       {"0-0-0 0 0 0", "0-0-0 0 0 0"}, "1 2 "},
  };
  for (const StandingsCase& c : cases) {
    SCOPED_TRACE(c.what);
    FranchiseTotalsTable t = Table(c.points);
    ComputeStandings(t, Season(c.weeks), c.week, {});
    EXPECT_EQ(Order(t), c.order);
    // The rows have moved by now, so the expected line is found through the row's own franchise
    // number.
    for (size_t i = 1; i < t.size(); ++i)
      EXPECT_EQ(Line(t[i]), c.lines[static_cast<size_t>(t[i].franchise - 1)]) << "franchise " << t[i].franchise;
    for (size_t i = 1; i < t.size(); ++i) EXPECT_EQ(t[i].tieBreakPoints, t[i].pointsFor);
  }
}

TEST(ComputeStandings, PercentageIsRoundedToSixPlaces) {
  // 2 wins in 3 weeks: .666667, not .6666666.
  FranchiseTotalsTable t = Table({{3, 3, 3}, {1, 1, 1}});
  ComputeStandings(t, Season({"0102", "0102", "0100"}), 3, {});
  // Exact equality is meant: an unrounded 2 / 3 is a different float and would fail here.
  EXPECT_EQ(t[1].winningPercentage, 0.666667f);
  EXPECT_EQ(PercentageText(t[1].winningPercentage), "667");
}

// The division columns: games within the division and outside it, by the division lists.
TEST(ComputeStandings, DivisionAndNonDivisionRecords) {
  FranchiseTotalsTable t = Table({{5, 5, 1}, {1, 9, 1}, {9, 1, 1}, {1, 1, 1}});
  ComputeStandings(t, Season({"01020304", "01030204", "01040203"}), 3, {"0102", "0304"});
  // ComputeStandings leaves the rows in standing order; this puts franchise n back at index n for
  // the checks below.
  SortByFranchiseNumber(t);
  auto records = [](const FranchiseTotals& f) {
    return std::to_string(f.divisionWins) + "-" + std::to_string(f.divisionLosses) + "-" +
           std::to_string(f.divisionTies) + " " + std::to_string(f.otherWins) + "-" +
           std::to_string(f.otherLosses) + "-" + std::to_string(f.otherTies);
  };
  EXPECT_EQ(records(t[1]), "1-0-0 1-0-1");
  EXPECT_EQ(records(t[2]), "0-1-0 1-0-1");
  EXPECT_EQ(records(t[3]), "1-0-0 0-1-1");
  EXPECT_EQ(records(t[4]), "0-1-0 0-1-1");
}

TEST(SortByDivision, DivisionThenPercentageThenPointsFor) {
  FranchiseTotalsTable t = Table({{}, {}, {}, {}, {}});
  const struct {
    int division;
    float pct;
    int pointsFor;
  } rows[] = {{2, 0.5f, 10}, {1, 0.25f, 50}, {2, 0.5f, 30}, {1, 0.75f, 5}, {0, 0.1f, 1}};
  for (size_t i = 0; i < 5; ++i) {
    t[i + 1].division = rows[i].division;
    t[i + 1].winningPercentage = rows[i].pct;
    t[i + 1].pointsFor = t[i + 1].tieBreakPoints = rows[i].pointsFor;
  }
  SortByDivision(t);
  EXPECT_EQ(Order(t), "5 4 2 3 1 ");
}

TEST(BreakPercentageTies, OnlyRunsInsideTheRangeAreReordered) {
  FranchiseTotalsTable t = Table({{}, {}, {}, {}});
  const float pct[] = {0.5f, 0.5f, 0.5f, 0.5f};
  const int pf[] = {1, 2, 3, 4};
  for (size_t i = 0; i < 4; ++i) {
    t[i + 1].winningPercentage = pct[i];
    t[i + 1].tieBreakPoints = pf[i];
  }
  // Both bounds are places and both are included. All four rows tie, yet places 1 and 4 must stay
  // put here.
  BreakPercentageTies(t, 2, 3);
  EXPECT_EQ(Order(t), "1 3 2 4 ");
  BreakPercentageTies(t, 1, 4);
  EXPECT_EQ(Order(t), "4 3 2 1 ");
}

TEST(PercentageText, ThousandthsRounded) {
  EXPECT_EQ(PercentageText(1.0f), "1000");
  EXPECT_EQ(PercentageText(0.0f), "0");
  EXPECT_EQ(PercentageText(0.0625f), "63");  // half away from zero
  EXPECT_EQ(PercentageText(0.909091f), "909");
}

}  // namespace
}  // namespace pn
