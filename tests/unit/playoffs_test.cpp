#include "league/playoffs.h"

#include <gtest/gtest.h>

#include "league/divisions.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

// A league of n franchises whose season ends with the given playoff weeks.
LeagueState League(int n, int season, int first, int last, int divisionMode = 0) {
  LeagueState L;
  L.franchiseCount = n;
  L.seasonLength = season;
  L.firstPlayoffWeek = first;
  L.lastPlayoffWeek = last;
  L.divisionMode = divisionMode;
  return L;
}

// Franchise f scores points[f - 1] in every week up to `through`; the division of each
// franchise comes from the lists, as the totals loading sets it.
FranchiseTotalsTable Table(const std::vector<int>& points, int through,
                           const std::vector<std::string>& lists = {}) {
  FranchiseTotalsTable t(points.size() + 1);
  for (size_t f = 1; f <= points.size(); ++f) {
    t[f].franchise = static_cast<int32_t>(f);
    t[f].division = DivisionOfFranchise(lists, static_cast<int>(f));
    for (int w = 1; w <= through; ++w) t[f].starting[static_cast<size_t>(w)] = points[f - 1];
  }
  return t;
}

// A round robin of n franchises (circle method) in weeks 1..weeks.
SeasonSchedule RoundRobin(int n, int weeks) {
  SeasonSchedule s{};
  std::vector<int> ring;
  for (int f = 2; f <= n; ++f) ring.push_back(f);
  for (int w = 1; w <= weeks; ++w) {
    std::vector<Matchup> week{{1, ring[0]}};
    for (int i = 1; i < n / 2; ++i) week.push_back({ring[static_cast<size_t>(i)], ring[ring.size() - static_cast<size_t>(i)]});
    s[static_cast<size_t>(w)] = WeekText(week);
    std::rotate(ring.begin(), ring.begin() + 1, ring.end());
  }
  return s;
}

std::string Rounds(const PlayoffSchedule& p) { return p[1] + " / " + p[2] + " / " + p[3]; }

// Eight franchises without divisions, three playoff weeks of a 10-week season: the standings of
// week 7 (a round robin in which the higher number always wins) seed 8..1; round 1 is 1v8, 2v7,
// 3v6, 4v5 by seed, the winners of the first two and of the last two meet. An upset in week 8
// and equal points in week 9 (the first franchise goes on).
TEST(AutomaticPlayoffBracket, EightWithoutDivisions) {
  const LeagueState L = League(8, 10, 8, 10);
  FranchiseTotalsTable t = Table({10, 20, 30, 40, 50, 60, 70, 80}, 7);
  t[1].starting[8] = 99;  // 1 beats 8
  t[7].starting[8] = 5;
  t[2].starting[8] = 4;
  t[6].starting[8] = 3;
  t[5].starting[8] = 2;
  t[7].starting[9] = 9;   // 7 beats 1; 6 and 5 are level
  EXPECT_EQ(Rounds(AutomaticPlayoffBracket(L, t, RoundRobin(8, 7), {})),
            "0801070206030504 / 01070605 / 0706");
  // Before the points of the playoff weeks are in, each first franchise is carried forward.
  EXPECT_EQ(Rounds(AutomaticPlayoffBracket(L, Table({10, 20, 30, 40, 50, 60, 70, 80}, 7),
                                           RoundRobin(8, 7), {})),
            "0801070206030504 / 08070605 / 0806");
}

// Six franchises play two rounds whatever the playoff weeks: 1v4, 2v3 from the standings of
// SeasonLength - 2, then the final.
TEST(AutomaticPlayoffBracket, SixPlayTwoRounds) {
  const LeagueState L = League(6, 10, 8, 10);
  FranchiseTotalsTable t = Table({60, 50, 40, 30, 20, 10}, 8);
  t[3].starting[9] = 70;  // seed 3 beats seed 2 in week 9
  EXPECT_EQ(Rounds(AutomaticPlayoffBracket(L, t, RoundRobin(6, 8), {})), "01040203 / 0103 / ");
}

// Equal percentages are seeded by points for: with no games at all every franchise has .000.
TEST(AutomaticPlayoffBracket, EqualRecordsSeededByPointsFor) {
  const LeagueState L = League(4, 5, 4, 5);
  EXPECT_EQ(Rounds(AutomaticPlayoffBracket(L, Table({1, 4, 2, 3}, 3), SeasonSchedule{}, {})),
            "02010403 / 0204 / ");
}

// Sixteen franchises in system divisions, one playoff week: the two division winners with the
// best percentages meet, although a third winner has more points for. Week 1: division 1 beats
// division 3, division 2 beats division 4.
TEST(AutomaticPlayoffBracket, SixteenInDivisionsOneWeek) {
  const LeagueState L = League(16, 2, 2, 2, 1);
  const std::vector<std::string> lists = SystemDivisionMembers(16);
  std::vector<int> points(16, 0);
  const int pts[][2] = {{1, 50},  {3, 49},  {5, 60},  {7, 59},  {9, 70},  {11, 69}, {13, 200}, {15, 199},
                        {2, 60},  {4, 59},  {6, 70},  {8, 69},  {10, 80}, {12, 79}, {14, 150}, {16, 149}};
  for (const auto& [f, p] : pts) points[static_cast<size_t>(f - 1)] = p;
  SeasonSchedule s{};
  s[1] = "01030507091113150204060810121416";
  EXPECT_EQ(Rounds(AutomaticPlayoffBracket(L, Table(points, 1, lists), s, lists)), "1314 /  / ");
}

// Twelve franchises in system divisions, three playoff weeks: the top two of each division and
// the best two of the others by percentage (the 3rd and 4th of division 1, unbeaten), not by
// points for (5 lost with 299). Seeds: 2, 11, 10, 7, 4, 1, 3, 6.
TEST(AutomaticPlayoffBracket, TwelveInDivisionsBestTwoWildCards) {
  const LeagueState L = League(12, 4, 2, 4, 1);
  const std::vector<std::string> lists = SystemDivisionMembers(12);
  const std::vector<int> points = {50, 300, 40, 60, 299, 30, 70, 279, 20, 80, 280, 10};
  SeasonSchedule s{};
  s[1] = "010304060709101202050811";
  EXPECT_EQ(AutomaticPlayoffBracket(L, Table(points, 1, lists), s, lists)[1], "0206110310010704");
}

// Every row of the seeding table for system divisions. No games are played, so the ranking is
// by points for within each division (franchise f has 5 f mod 17 points, all different), and
// round 1 shows which ranking positions went through and how they were seeded.
TEST(AutomaticPlayoffBracket, SeedingTableWithDivisions) {
  const struct {
    int n, weeks;
    const char* round1;
  } rows[] = {
      {8, 3, "0307060402010508"},
      {8, 2, "03050602"},
      {8, 1, "0306"},
      {10, 3, "1001030806050902"},
      {10, 2, "10090306"},
      {10, 1, "1003"},
      {12, 3, "1001030506120902"},
      {12, 2, "10020306"},
      {12, 1, "1003"},
      {14, 3, "1001030813050602"},
      {14, 2, "10020313"},
      {14, 1, "1003"},
      {16, 3, "1015031213090616"},
      {16, 2, "10160313"},
      {16, 1, "1003"},
  };
  for (const auto& r : rows) {
    const LeagueState L = League(r.n, 26, 27 - r.weeks, 26, 1);
    const std::vector<std::string> lists = SystemDivisionMembers(r.n);
    std::vector<int> points;
    for (int f = 1; f <= r.n; ++f) points.push_back(f * 5 % 17);
    const PlayoffSchedule p = AutomaticPlayoffBracket(L, Table(points, 1, lists), SeasonSchedule{}, lists);
    EXPECT_EQ(p[1], r.round1) << r.n << " franchises, " << r.weeks << " weeks";
    EXPECT_EQ(p[3].empty(), r.weeks < 3) << r.n << " franchises, " << r.weeks << " weeks";
  }
}

TEST(AutomaticPlayoffBracket, NoBracket) {
  const FranchiseTotalsTable t = Table({1, 2, 3, 4, 5, 6, 7, 8, 9}, 3);
  const struct {
    const char* what;
    LeagueState league;
  } cases[] = {
      {"no playoffs", League(9, 10, 0, 0)},
      {"a season no longer than its playoffs", League(9, 3, 1, 3)},
      {"an odd count with divisions", League(9, 10, 8, 10, 2)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Rounds(AutomaticPlayoffBracket(c.league, t, SeasonSchedule{}, {})), " /  / ") << c.what;
}

// Seven franchises without divisions: the middle seed of round 1 has a bye and goes on.
TEST(AutomaticPlayoffBracket, OddQualifiersGiveTheMiddleSeedABye) {
  const LeagueState L = League(7, 10, 8, 10);
  EXPECT_EQ(Rounds(AutomaticPlayoffBracket(L, Table({7, 6, 5, 4, 3, 2, 1}, 7), SeasonSchedule{}, {})),
            "0107020603050400 / 01020304 / 0103");
}

class CustomPlayoffs : public test::LeagueFixture {
 protected:
  std::string record(int n) { return s().define.value(n, 1, 126); }
};

// Three playoff weeks: the rounds go to 270-272 and the standard play-type names from 273 on
// stay; a playoff set longer than three weeks still keeps to the three records.
TEST_F(CustomPlayoffs, SavedRoundsStayClearOfThePlayTypeNames) {
  LeagueState& L = s().league;
  const std::string name273 = record(273), name274 = record(274);
  ASSERT_FALSE(name273.empty());
  SavePlayoffSchedule(s().define, {"", "0108020703060405", "01020304", "0102"});
  EXPECT_EQ(record(270), "0108020703060405");
  EXPECT_EQ(record(272), "0102");
  EXPECT_EQ(record(273), name273);

  L.firstPlayoffWeek = 20;
  L.lastPlayoffWeek = 26;
  EXPECT_EQ(PlayoffWeeksInUse(L), 3);
  const PlayoffSchedule p = GetPlayoffSchedule(s().define, L, FranchiseTotalsTable(9), SeasonSchedule{}, {});
  EXPECT_EQ(Rounds(p), "0108020703060405 / 01020304 / 0102");

  // Empty rounds close up; the records left over are blanked, 273 is never touched.
  SavePlayoffSchedule(s().define, {"", "", "0304", ""});
  EXPECT_EQ(record(270), "0304");
  EXPECT_EQ(record(271), "");
  EXPECT_EQ(record(272), "");
  EXPECT_EQ(record(273), name273);
  EXPECT_EQ(record(274), name274);
}

// Record 270 decides: a custom text there is used (as many rounds as playoff weeks), a blank
// one gives the automatic bracket, and without playoffs there is nothing.
TEST_F(CustomPlayoffs, CustomOrAutomatic) {
  LeagueState L = League(4, 5, 4, 5);
  const FranchiseTotalsTable t = Table({1, 4, 2, 3}, 3);
  SavePlayoffSchedule(s().define, {"", "0102", "0304", "0506"});
  EXPECT_EQ(Rounds(GetPlayoffSchedule(s().define, L, t, SeasonSchedule{}, {})), "0102 / 0304 / ");
  ClearPlayoffSchedule(s().define);
  EXPECT_FALSE(CustomPlayoffsExist(s().define));
  EXPECT_EQ(Rounds(GetPlayoffSchedule(s().define, L, t, SeasonSchedule{}, {})), "02010403 / 0204 / ");
  L.firstPlayoffWeek = 0;
  EXPECT_EQ(Rounds(GetPlayoffSchedule(s().define, L, t, SeasonSchedule{}, {})), " /  / ");
}

}  // namespace
}  // namespace pn
