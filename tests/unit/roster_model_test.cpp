#include <gtest/gtest.h>

#include "league/players.h"
#include "league/roster.h"
#include "support/roster_fixture.h"

namespace pn {
namespace {

class FixedRandom : public test::FakeSystem {
 public:
  uint32_t value = 0;
  uint32_t random() override { return value; }
};

TEST(RosterRecords, RecordTagIsFourDigitsOfASecondOfTheDay) {
  FixedRandom sys;
  struct Case {
    uint32_t random;
    const char* tag;
  } cases[] = {{0, "0001"}, {0x80000000u, "3201"}, {0xFFFFFFFFu, "6400"}, {0x10000000u, "5401"}};
  for (const Case& c : cases) {
    sys.value = c.random;
    EXPECT_EQ(RecordTag(sys), c.tag) << c.random;
  }
}

TEST(RosterRecords, ActionWordsAreThirteenCharacters) {
  EXPECT_EQ(ActionText(roster_action::Drafted), "DRAFTED      ");
  EXPECT_EQ(ActionText(roster_action::OffTheBench), "OFF THE BENCH");
  EXPECT_EQ(ActionText(roster_action::TakenOffDl), "TAKEN OFF D/L");
  EXPECT_EQ(ActionText(9), std::string(13, ' '));
}

TEST(RosterRecords, AffectedWeeksRunFromTheCurrentWeekToTheLatest) {
  LeagueState l;
  l.currentWeekText = "03";
  l.latestWeek = 5;
  WeekRange r = AffectedWeeks(l);
  EXPECT_EQ(r.first, 3);
  EXPECT_EQ(r.last, 5);
  l.latestWeek = 30;  // never past the season
  EXPECT_EQ(AffectedWeeks(l).last, 26);
  l.currentWeekText = "27";
  EXPECT_TRUE(AffectedWeeks(l).empty());
}

using RosterModel = test::RosterFixture;

// A draft in week 3 with LatestWeek 5: records for weeks 3, 4 and 5, the one of week 4 that a
// weekly update left for the scoring free agent taken over with his statistics, and one
// transaction.
TEST_F(RosterModel, ADraftInWeekThreeCoversTheWeeksUpToTheLatest) {
  const Fields p = player("HOPKINS, Shane", 1);
  addPlay(4, "HOPKINS, Shane", 1, "", "0", {{play_field::FirstQuantity, "12"}});
  ASSERT_TRUE(PutOnFranchise(s().store, s().league, system, PlayerRecord::fromFields(p), 2));
  Transaction t{roster_action::Drafted, p[player_field::Name], 1, 0, 2, p[player_field::Team],
                p[player_field::League]};
  ASSERT_TRUE(WriteTransaction(s().store, s().league, system, t));

  for (int w : {1, 2}) EXPECT_TRUE(play(w, "HOPKINS, Shane", 1).empty()) << w;
  for (int w : {3, 4, 5}) {
    Fields f = play(w, "HOPKINS, Shane", 1);
    ASSERT_FALSE(f.empty()) << w;
    EXPECT_EQ(f[play_field::Franchise], "02");
    EXPECT_EQ(f[play_field::Status], "0");
    EXPECT_EQ(f[play_field::Week], TwoDigits(w));
    EXPECT_EQ(f[play_field::PositionNumber], "01");
    if (w != 4) {  // made from the player record; week 4's own record keeps what it held
      EXPECT_EQ(f[play_field::PositionCode], "P");
      EXPECT_EQ(f[play_field::League], "AL");
      EXPECT_EQ(f[play_field::TeamCode], "BAL");
      EXPECT_EQ(f[play_field::Tag].size(), 4u);
    }
    EXPECT_EQ(CURRFRAN(s().store, w, "HOPKINS, Shane", 1), "02");
  }
  EXPECT_EQ(play(4, "HOPKINS, Shane", 1)[play_field::FirstQuantity], "12");
  EXPECT_EQ(prefixCount(play_index::WeekPlayer, "04"), 1);  // rewritten, not doubled
  // The franchise's roster of each week is found through the index keys.
  for (const char* prefix : {"03020", "04020", "05020"})
    EXPECT_EQ(prefixCount(play_index::WeekFranchiseStatusName, prefix), 1) << prefix;

  EXPECT_EQ(s().store.recordCount(slot::RosterTransactionFile), 1);
  Fields tr = transaction(1);
  EXPECT_EQ(tr[transaction_field::Week], "3");
  EXPECT_EQ(tr[transaction_field::Action], "1");
  EXPECT_EQ(tr[transaction_field::Name], "HOPKINS, Shane");
  EXPECT_EQ(tr[transaction_field::Position], "01");
  EXPECT_EQ(tr[transaction_field::SecondFranchise], "");
  EXPECT_EQ(tr[transaction_field::Franchise], "2");
  EXPECT_EQ(tr[transaction_field::Team], "Orioles");
  EXPECT_EQ(tr[transaction_field::Date], "34428");  // 4 April 1994
  EXPECT_EQ(tr[transaction_field::Time], "37800");  // 10:30:00
  EXPECT_EQ(tr[transaction_field::League], "AL");
}

TEST_F(RosterModel, TransactionsWriteTheFranchiseAsEachActionKeepsIt) {
  struct Case {
    int action, second, franchise;
    const char* secondText;
    const char* franchiseText;
  } cases[] = {
      {roster_action::Traded, 11, 4, "11", "4"},
      {roster_action::Waived, 0, 12, "", "12"},
      {roster_action::OffTheBench, 0, 4, "", "04"},
      {roster_action::TakenOffDl, 0, 7, "", "07"},
  };
  s().league.currentWeekText = "09";
  int32_t n = 0;
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteTransaction(s().store, s().league, system,
                                 Transaction{c.action, "X", 7, c.second, c.franchise, "Tigers", "AL"}));
    Fields tr = transaction(++n);
    EXPECT_EQ(tr[transaction_field::Week], "9");
    EXPECT_EQ(tr[transaction_field::Action], std::to_string(c.action));
    EXPECT_EQ(tr[transaction_field::SecondFranchise], c.secondText);
    EXPECT_EQ(tr[transaction_field::Franchise], c.franchiseText);
  }
  // The log's index puts week 9 before week 10: the week is right-justified.
  s().league.currentWeekText = "10";
  WriteTransaction(s().store, s().league, system, Transaction{1, "Y", 1, 0, 1, "", "NL"});
  s().league.currentWeekText = "09";
  WriteTransaction(s().store, s().league, system, Transaction{1, "Z", 1, 0, 1, "", "NL"});
  Found last = s().store.lastEntry(slot::RosterTransactionFile, 1);
  EXPECT_EQ(transaction(last.record)[transaction_field::Name], "Y");
}

// The disabled list in week 4 with LatestWeek 6, then back in week 5; then a release.
TEST_F(RosterModel, StatusChangesRunFromTheirWeekToTheLatest) {
  s().league.latestWeek = 6;
  for (int w = 3; w <= 6; ++w) addPlay(w, "WHITMAN, Mark", 2, "05", "0");
  addPlay(7, "WHITMAN, Mark", 2, "05", "1");  // beyond LatestWeek: not touched
  addPlay(4, "POTTER, Curtis", 2, "06", "0");  // another franchise's catcher

  ASSERT_TRUE(SetStatusFromWeek(s().store, s().league, "WHITMAN, Mark", 2, 5, 4, lineup_status::Disabled));
  ASSERT_TRUE(SetStatusFromWeek(s().store, s().league, "WHITMAN, Mark", 2, 5, 5, lineup_status::Bench));
  const char* want[] = {"", "", "", "0", "3", "0", "0", "1"};
  for (int w = 3; w <= 7; ++w) EXPECT_EQ(play(w, "WHITMAN, Mark", 2)[play_field::Status], want[w]) << w;
  EXPECT_EQ(prefixCount(play_index::WeekFranchiseStatusName, "04053"), 1);

  // A release from week 6 empties franchise and status there only; the week without a record on
  // the franchise is skipped.
  ASSERT_TRUE(SetStatusFromWeek(s().store, s().league, "POTTER, Curtis", 2, 5, 4, ""));
  EXPECT_EQ(play(4, "POTTER, Curtis", 2)[play_field::Franchise], "06");
  ASSERT_TRUE(SetStatusFromWeek(s().store, s().league, "WHITMAN, Mark", 2, 5, 6, ""));
  Fields f = play(6, "WHITMAN, Mark", 2);
  EXPECT_EQ(f[play_field::Franchise], "");
  EXPECT_EQ(f[play_field::Status], "");
  EXPECT_EQ(play(5, "WHITMAN, Mark", 2)[play_field::Franchise], "05");
  EXPECT_EQ(prefixCount(play_index::WeekFranchiseStatusName, "0605"), 0);
}

}  // namespace
}  // namespace pn
