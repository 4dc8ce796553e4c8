// FRANBAL: a franchise's allowance less the whole-dollar values of its players in a week.
#include <gtest/gtest.h>

#include "league/franchise_balance.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

using namespace franchise_field;

class FranchiseBalance : public test::LeagueFixture {
 protected:
  void franchise(const std::string& number, const std::string& allowance) {
    add(slot::FranchiseFile, {{Number, number}, {Name, "Team " + number}, {Allowance, allowance}});
  }
  void player(const std::string& name, int position, const std::string& value) {
    add(slot::PlayerFile, {{2, name}, {3, "P"}, {7, "1"}, {10, TwoDigits(position)}, {13, "N"},
                           {15, "AL"}, {17, value}});
  }
  void rostered(int week, int franchise, const std::string& name, int position) {
    add(slot::PlayFile, {{2, name}, {3, "P"}, {4, TwoDigits(franchise)}, {5, "0"},
                         {6, TwoDigits(week)}, {7, TwoDigits(position)}});
  }
  static int64_t dollars(Currency c) { return c.whole(); }
};

TEST_F(FranchiseBalance, WithoutPlayersTheWholeAllowanceIsLeft) {
  franchise("1", "260");
  FranchiseMoney m = FRANBAL(s().store, "01", 1);
  EXPECT_EQ(dollars(m.allowance), 260);
  EXPECT_EQ(dollars(m.spent), 0);
  EXPECT_EQ(dollars(m.balance()), 260);
}

// Values are rounded to whole dollars one by one; players of other weeks and franchises, and a
// player missing from the player file, add nothing.
TEST_F(FranchiseBalance, ThePlayersOfTheWeekAreSpent) {
  franchise("3", "100.4");  // a budget of 100
  franchise("4", "50");
  player("ADAMS, Al", 1, "12.5");    // 13
  player("BAKER, Bo", 7, "30.4");    // 30
  player("ADAMS, Al", 2, "99");      // the same name at another position
  player("CLARK, Cy", 3, "70");
  rostered(5, 3, "ADAMS, Al", 1);
  rostered(5, 3, "BAKER, Bo", 7);
  rostered(5, 3, "GHOST, Gus", 4);   // not in the player file
  rostered(4, 3, "CLARK, Cy", 3);    // an earlier week
  rostered(5, 4, "CLARK, Cy", 3);    // another franchise
  FranchiseMoney m = FRANBAL(s().store, "05", 3);
  EXPECT_EQ(dollars(m.allowance), 100);
  EXPECT_EQ(dollars(m.spent), 43);
  EXPECT_EQ(dollars(m.balance()), 57);
  EXPECT_EQ(dollars(FRANBAL(s().store, "05", 4).balance()), -20);  // may be negative
  EXPECT_EQ(dollars(FRANBAL(s().store, "04", 3).spent), 70);
  // Files it opened are closed again.
  EXPECT_FALSE(s().files[slot::PlayFile].dataOpen);
  EXPECT_FALSE(s().files[slot::PlayerFile].dataOpen);
}

TEST_F(FranchiseBalance, AFranchiseWithoutARecordHasNoAllowance) {
  player("ADAMS, Al", 1, "10");
  rostered(1, 9, "ADAMS, Al", 1);
  FranchiseMoney m = FRANBAL(s().store, "01", 9);
  EXPECT_EQ(dollars(m.allowance), 0);
  EXPECT_EQ(dollars(m.balance()), -10);
}

// A number stored as two digits by another program is found as well as the usual " 7".
TEST_F(FranchiseBalance, FranchisesAreFoundByNumberHoweverStored) {
  franchise("7", "70");
  franchise("08", "80");
  franchise("12", "120");
  EXPECT_EQ(dollars(FRANBAL(s().store, "01", 7).allowance), 70);
  EXPECT_EQ(dollars(FRANBAL(s().store, "01", 8).allowance), 80);
  EXPECT_EQ(dollars(FRANBAL(s().store, "01", 12).allowance), 120);
  EXPECT_FALSE(FindFranchise(s().store, 2).found);
}

TEST(WholeDollars, RoundsHalvesAwayFromZero) {
  const std::pair<const char*, int64_t> cases[] = {
      {"12.5", 13}, {"12.49", 12}, {"-12.5", -13}, {"260", 260}, {"", 0}, {"abc", 0}, {"7x", 7},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(WholeDollars(text).whole(), want) << text;
}

}  // namespace
}  // namespace pn
