#include "league/points.h"

#include <gtest/gtest.h>

#include "league/roster.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

Currency c(const char* text) { return Currency::fromText(text); }

TEST(StatisticArithmetic, InningsAddInThirds) {
  struct Case {
    const char *a, *b, *sum;
  } cases[] = {
      {"5.2", "3.2", "9.1"}, {"5.1", "3.2", "9"},   {"0", "0.2", "0.2"},  {"0.1", "0.1", "0.2"},
      {"0.2", "0.2", "1.1"}, {"6", "7", "13"},      {"0.2", "0.1", "1"},  {"12.2", "0", "12.2"},
  };
  for (const Case& k : cases) EXPECT_EQ(AddInnings(c(k.a), c(k.b)).text(), k.sum) << k.a << " + " << k.b;
}

TEST(StatisticArithmetic, EarnedRunAverageUsesTheSinglePrecisionThirds) {
  struct Case {
    const char *er, *ip, *era;
  } cases[] = {
      {"4", "5.2", "6.3529"},  // 36 / (5 + 0.6667)
      {"1", "0.1", "27.0027"}, // 9 / 0.3333
      {"3", "9", "3"},
      {"0", "7", "0"},
      {"5", "0", "0"},         // no innings: 0, not a division by zero
      // Not an innings figure, but a hand entry may hold it: 0.5003 x 3.3333 is 1.6676 in exact
      // decimals, 1.6677 with the single-precision factor.
      {"1", "0.5003", "5.3967"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(EarnedRunAverage(c(k.er), c(k.ip)).text(), k.era) << k.er << " in " << k.ip;
}

TEST(StatisticArithmetic, BattingAverageAndPlayAmnt) {
  EXPECT_EQ(BattingAverage(c("12"), c("2"), c("1"), c("0"), c("1")).text(), "0.3333");
  EXPECT_EQ(BattingAverage(c("0"), c("2"), c("0"), c("0"), c("0")).text(), "0");
  EXPECT_EQ(BattingAverage(c("3"), c("1"), c("1"), c("0"), c("0")).text(), "0.6667");

  PlayAmounts a{};
  a[play_type::InningsPitched] = c("5.2");
  a[play_type::EarnedRuns] = c("4");
  a[play_type::AtBats] = c("8");
  a[play_type::Singles] = c("1");
  a[play_type::HomeRuns] = c("2");
  a[play_type::EarnedRunAverage] = c("99");  // whatever was there is replaced
  PLAYAMNT(a);
  EXPECT_EQ(a[play_type::EarnedRunAverage].text(), "6.3529");
  EXPECT_EQ(a[play_type::BattingAverage].text(), "0.375");
}

// The running sum is rounded after each addition, an exact half to the even neighbour, so
// decimals typed into points fields add as whole numbers.
TEST(PointsSum, RoundsHalfToEvenAfterEachAddition) {
  struct Case {
    std::vector<const char*> values;
    long sum;
  } cases[] = {
      {{"3", "4", "-2"}, 5},
      {{"0.5"}, 0},                // 0.5 to the even 0
      {{"1.5"}, 2},                // 1.5 to the even 2
      {{"0.5", "0.5", "0.5"}, 0},  // 0, 0, 0: never 1.5
      {{"1", "0.5"}, 2},           // 1.5 to 2
      {{"2", "0.5"}, 2},           // 2.5 to 2
      {{"0.6", "0.6"}, 2},         // 1, then 1.6 to 2
      {{"-0.5"}, 0},
      {{"-1.5"}, -2},
      {{"", "x", "7"}, 7},         // blank and not a number read as 0
  };
  for (const Case& k : cases) {
    Currency sum;
    for (const char* v : k.values) sum = AddPoints(sum, c(v));
    EXPECT_EQ(sum.whole(), k.sum) << k.values.size();
  }
}

class PlayPoints : public test::LeagueFixture {
 protected:
  // A play record whose points fields hold the given texts from field 35 on.
  void addPlay(int week, const std::string& name, int position, const std::string& franchise,
               const std::string& status, const std::vector<std::string>& points) {
    std::vector<std::pair<int, std::string>> v = {
        {play_field::Name, name},           {play_field::Franchise, franchise},
        {play_field::Status, status},       {play_field::Week, TwoDigits(week)},
        {play_field::PositionNumber, TwoDigits(position)}};
    for (size_t i = 0; i < points.size(); ++i) v.push_back({35 + static_cast<int>(i), points[i]});
    add(slot::PlayFile, v);
  }
};

TEST_F(PlayPoints, FranchisePointsCountStartersOnly) {
  addPlay(3, "ABLE, Ann", 1, "02", lineup_status::Starting, {"10", "5"});
  addPlay(3, "BAKER, Bo", 7, "02", lineup_status::Starting, {"-2", "", "4"});
  addPlay(3, "CASE, Cy", 7, "02", lineup_status::Bench, {"100"});
  addPlay(3, "DALE, Di", 2, "02", lineup_status::Disabled, {"100"});
  addPlay(3, "EAST, Ed", 2, "03", lineup_status::Starting, {"100"});
  addPlay(4, "ABLE, Ann", 1, "02", lineup_status::Starting, {"100"});
  EXPECT_EQ(PONTFUNC(s().store, 3, 2), 17);
  EXPECT_EQ(PONTFUNC(s().store, 3, 5), 0);  // a franchise without starters
}

TEST_F(PlayPoints, PlayerPointsOverWeeksAndWeekByWeek) {
  addPlay(1, "ABLE, Ann", 1, "02", lineup_status::Starting, {"3"});
  addPlay(2, "ABLE, Ann", 1, "", "0", {"4", "0.5"});  // 4.5 rounds to the even 4
  addPlay(4, "ABLE, Ann", 1, "02", lineup_status::Bench, {"9"});
  addPlay(2, "ABLE, Ann", 7, "02", lineup_status::Starting, {"50"});  // another player
  addPlay(2, "ABLEX, Ann", 1, "02", lineup_status::Starting, {"50"});  // and another
  EXPECT_EQ(YTDPOINT(s().store, "ABLE, Ann", 1, 1, 4), 16);
  EXPECT_EQ(YTDPOINT(s().store, "ABLE, Ann", 1, 2, 3), 4);
  WeeklyPoints weekly{};
  weekly[5] = 77;  // cleared first
  EXPECT_EQ(PLYRPONT(s().store, "ABLE, Ann", 1, weekly), 16);
  EXPECT_EQ(weekly[1], 3);
  EXPECT_EQ(weekly[2], 4);
  EXPECT_EQ(weekly[3], 0);
  EXPECT_EQ(weekly[4], 9);
  EXPECT_EQ(weekly[5], 0);
}

}  // namespace
}  // namespace pn
