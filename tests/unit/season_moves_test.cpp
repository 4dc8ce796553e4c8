// The in-season roster moves: starting and benching, trades, releases and the disabled list, each
// over its weeks and with its transaction.
#include <gtest/gtest.h>

#include "league/players.h"
#include "league/roster.h"
#include "league/roster_moves.h"
#include "support/roster_fixture.h"

namespace pn {
namespace {

// The count and the excess choose their plurals separately: 9 and 1 give "Pitchers", then
// "Pitcher". Only exactly 1 is singular, so 0 reads "No Catchers". The blanks that pad a name are
// cut off before the "s" is added.
TEST(LineupLimitWarning, PluralsTakeAnSOnly) {
  struct Case {
    const char* name;
    int count, excess;
    const char* text;
  } cases[] = {
      {"Pitcher        ", 9, 1,
       "Only 9 Pitchers may Start in Accordance with League Rules.!"
       "You Have Started 1 Pitcher more than Allowed."},
      {"Catcher", 0, 2,
       "No Catchers may Start in Accordance with League Rules.!"
       "You Have Started 2 Catchers more than Allowed."},
      {"First Baseman", 1, 1,
       "Only 1 First Baseman may Start in Accordance with League Rules.!"
       "You Have Started 1 First Baseman more than Allowed."},
      {"First Baseman", 2, 3,
       "Only 2 First Basemans may Start in Accordance with League Rules.!"
       "You Have Started 3 First Basemans more than Allowed."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineupLimitWarning(c.name, c.count, c.excess), c.text) << c.name << " " << c.count;
}

// Runs the roster moves against the fixture's store and reads back the play records, player
// records and transactions they leave. gtest builds a new object for each test, so tallies and
// recorded dialogs do not carry over. Unless a test sets other weeks, the current week is 3 and
// the latest is 5, and the expected week ranges depend on that.
class SeasonMoves : public test::RosterFixture {
 protected:
  void SetUp() override {
    RosterFixture::SetUp();
    // Set after the base set-up, so that this count is the one that stands.
    s().league.franchiseCount = 4;
  }
  // Joins the store, dialogs, league and system of this test for one move, so the warnings and
  // windows a move raises can be read from dialogs afterwards.
  RosterWork work() { return RosterWork{s().store, dialogs, s().league, system}; }
  // The player on the franchise, benched, in weeks from..to.
  void rostered(const std::string& name, int position, int franchise, int from, int to,
                const std::string& status = "0") {
    // One record per week, with the franchise in two digits as the index keys and CURRFRAN have
    // it. The position code stays "C" whatever position is passed; the team code BAL is what a
    // transaction later turns into "Orioles".
    for (int w = from; w <= to; ++w)
      addPlay(w, name, position, TwoDigits(franchise), status,
              {{play_field::PositionCode, "C"}, {play_field::League, "AL"},
               {play_field::TeamCode, "BAL"}});
  }
  // The number belongs to one week's record, so a move made in another week needs its own lookup.
  // A failed lookup marks the test as failed but does not stop it.
  int32_t playRecord(int week, const std::string& name, int position) {
    const Found f = FindPlayRecord(s().store, week, name, position);
    EXPECT_TRUE(f.found) << name << " week " << week;
    return f.record;
  }
  // "none" means that the week has no record, which keeps it apart from the empty status of a
  // released player, whose record remains. The codes used here are "0" benched, "1" started and
  // "3" on the disabled list.
  std::string status(int week, const std::string& name, int position) {
    const Fields f = play(week, name, position);
    return f.empty() ? "none" : f[play_field::Status];
  }
  // Transactions are numbered from 1, so the record count is also the number of the newest one.
  // Call it only after a move that wrote a transaction.
  Fields lastMove() { return transaction(s().store.recordCount(slot::RosterTransactionFile)); }

  test::RecordingDialogs dialogs;
  RosterTallies tallies;
};

TEST_F(SeasonMoves, StartingInWeekThreeChangesWeekThreeOnly) {
  rostered("WHITMAN, Mark", 2, 1, 3, 5);
  ASSERT_TRUE(StartPlayer(work(), tallies, 1, playRecord(3, "WHITMAN, Mark", 2)));
  EXPECT_EQ(status(3, "WHITMAN, Mark", 2), "1");
  EXPECT_EQ(status(4, "WHITMAN, Mark", 2), "0");
  EXPECT_EQ(status(5, "WHITMAN, Mark", 2), "0");
  // The index prefix is week 03, franchise 01, status 1. Finding it shows that the index followed
  // the change of status, not just the record.
  EXPECT_EQ(prefixCount(play_index::WeekFranchiseStatusName, "03011"), 1);
  EXPECT_EQ(tallies.position(2, 1), 1);
  const Fields t = lastMove();
  EXPECT_EQ(t[transaction_field::Action], "5");
  EXPECT_EQ(t[transaction_field::Franchise], "01");  // the lineup moves keep two digits
  EXPECT_EQ(t[transaction_field::Team], "Orioles");   // through the team file
  EXPECT_EQ(t[transaction_field::League], "AL");
  EXPECT_TRUE(dialogs.errors.empty());
}

// Catchers may start 2: the third is warned about and starts; start count 0 says "No".
TEST_F(SeasonMoves, StartingPastTheStartCountWarnsAndStarts) {
  rostered("WHITMAN, Mark", 2, 1, 3, 3);
  // Stands for two catchers already started, without adding their records: the warning goes by the
  // tally. One more makes 3 against a limit of 2, an excess of 1.
  tallies.position(2, 1) = 2;
  ASSERT_TRUE(StartPlayer(work(), tallies, 1, playRecord(3, "WHITMAN, Mark", 2)));
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].kind, 2);
  EXPECT_EQ(dialogs.errors[0].text,
            "Only 2 Catchers may Start in Accordance with League Rules.!"
            "You Have Started 1 Catcher more than Allowed.");
  EXPECT_EQ(status(3, "WHITMAN, Mark", 2), "1");

  s().league.positionStartCounts[2] = 0;
  // The first start raised the tally to 3. Without this reset the second warning would count 4
  // catchers too many, not 1.
  tallies.position(2, 1) = 0;
  rostered("POTTER, Curtis", 2, 1, 3, 3);
  ASSERT_TRUE(StartPlayer(work(), tallies, 1, playRecord(3, "POTTER, Curtis", 2)));
  EXPECT_EQ(dialogs.errors.back().text,
            "No Catchers may Start in Accordance with League Rules.!"
            "You Have Started 1 Catcher more than Allowed.");
}

TEST_F(SeasonMoves, StartingAndBenchingTwiceWritesFourTransactions) {
  rostered("WHITMAN, Mark", 2, 1, 3, 3);
  // Looked up once and used for all four moves, which works because starting and benching leave
  // the record at its number.
  const int32_t rec = playRecord(3, "WHITMAN, Mark", 2);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(StartPlayer(work(), tallies, 1, rec));
    ASSERT_TRUE(BenchPlayer(work(), tallies, 1, rec));
  }
  ASSERT_EQ(s().store.recordCount(slot::RosterTransactionFile), 4);
  // Odd transactions are starts, "5", and even ones are benchings, "6". A repeated move adds a
  // record and does not replace the earlier one.
  for (int32_t r = 1; r <= 4; ++r)
    EXPECT_EQ(transaction(r)[transaction_field::Action], r % 2 ? "5" : "6") << r;
  EXPECT_EQ(status(3, "WHITMAN, Mark", 2), "0");
  EXPECT_EQ(tallies.position(2, 1), 0);
}

// A starter traded in week 3 with LatestWeek 5: gone from the giver's lineup, benched on the
// receiving franchise in weeks 3 to 5, week 5's missing record created; week 2 untouched.
TEST_F(SeasonMoves, ATradedStarterArrivesBenchedInEveryAffectedWeek) {
  // Three calls because the status differs by week: started in weeks 2 and 3, on the disabled list
  // in week 4. Week 5 gets no record, so the trade has to create it.
  rostered("CARVER, Curtis", 3, 1, 2, 2, "1");
  rostered("CARVER, Curtis", 3, 1, 3, 3, "1");
  rostered("CARVER, Curtis", 3, 1, 4, 4, "3");
  ASSERT_TRUE(TradePlayer(work(), "CARVER, Curtis", 3, 1, 2));

  EXPECT_EQ(dialogs.windows.back(), "TRADING CARVER, Curtis");
  EXPECT_EQ(CURRFRAN(s().store, 2, "CARVER, Curtis", 3), "01");
  EXPECT_EQ(status(2, "CARVER, Curtis", 3), "1");
  // Week 4 held "3" before the trade, so this also shows that the disabled status does not travel
  // with the player.
  for (int w : {3, 4, 5}) {
    EXPECT_EQ(CURRFRAN(s().store, w, "CARVER, Curtis", 3), "02") << w;
    EXPECT_EQ(status(w, "CARVER, Curtis", 3), "0") << w;
  }
  // The old key, week 03, franchise 01, status 1, must be gone. The other prefix, week 05,
  // franchise 02, status 0, shows that the record created for week 5 is indexed too.
  EXPECT_EQ(prefixCount(play_index::WeekFranchiseStatusName, "03011"), 0);
  EXPECT_EQ(prefixCount(play_index::WeekFranchiseStatusName, "05020"), 1);
  EXPECT_EQ(player("CARVER, Curtis", 3)[player_field::Drafted], "0");  // as it was: not touched
  const Fields t = lastMove();
  EXPECT_EQ(t[transaction_field::Action], "3");
  // The receiver is the second franchise and the giver the first. A trade writes both with one
  // digit, unlike the "01" of the lineup moves.
  EXPECT_EQ(t[transaction_field::SecondFranchise], "2");
  EXPECT_EQ(t[transaction_field::Franchise], "1");
  EXPECT_EQ(t[transaction_field::Team], "Orioles");
}

// His play records exist but he has no player record. The trade must refuse before it writes
// anything: the franchise stays "01" and no transaction is added.
TEST_F(SeasonMoves, APlayerMissingFromThePlayerFileIsNotTraded) {
  rostered("NOBODY, Known", 3, 1, 3, 5);
  EXPECT_FALSE(TradePlayer(work(), "NOBODY, Known", 3, 1, 2));
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].text, "Can't find NOBODY, Known in the line up");
  EXPECT_EQ(CURRFRAN(s().store, 3, "NOBODY, Known", 3), "01");
  EXPECT_EQ(s().store.recordCount(slot::RosterTransactionFile), 0);
}

// Released while on the disabled list: his records of week 3 on lose franchise and status, his
// player record says released from franchise 1 in week 3.
TEST_F(SeasonMoves, ReleasingADisabledPlayer) {
  rostered("CARVER, Curtis", 3, 1, 2, 5, "3");
  ASSERT_TRUE(ReleasePlayer(work(), 1, playRecord(3, "CARVER, Curtis", 3)));
  EXPECT_EQ(CURRFRAN(s().store, 2, "CARVER, Curtis", 3), "01");
  // The records stay in place with blank fields: a deleted one would give "none" for the status,
  // not "".
  for (int w : {3, 4, 5}) {
    EXPECT_EQ(CURRFRAN(s().store, w, "CARVER, Curtis", 3), "") << w;
    EXPECT_EQ(status(w, "CARVER, Curtis", 3), "") << w;
  }
  const Fields p = player("CARVER, Curtis", 3);
  EXPECT_EQ(p[player_field::Reserved6], "");
  EXPECT_EQ(p[player_field::Drafted], "0");
  EXPECT_EQ(p[player_field::ReleasedFrom], "01");
  EXPECT_EQ(p[player_field::Released], "Y");
  EXPECT_EQ(p[player_field::ReleaseWeek], "03");
  // Looks the player up by flag, name and week, so the release must have updated this index as
  // well as the fields checked above.
  EXPECT_TRUE(s().store.findKey(slot::PlayerFile, player_index::Released,
                                IndexKey(s().store, slot::PlayerFile, player_index::Released,
                                         {"Y", "CARVER, Curtis", "03"}))
                  .found);
  const Fields t = lastMove();
  EXPECT_EQ(t[transaction_field::Action], "4");
  // One digit here, while the player record above keeps the same franchise as "01".
  EXPECT_EQ(t[transaction_field::Franchise], "1");
  EXPECT_EQ(t[transaction_field::Team], "Orioles");
}

// On the list in week 4 with LatestWeek 6, back in week 5: week 4 stays "3", weeks 5 and 6 "0".
TEST_F(SeasonMoves, TheDisabledListRunsFromTheCurrentWeekToTheLatest) {
  s().league.latestWeek = 6;
  rostered("WHITMAN, Mark", 2, 1, 3, 6);
  // The moves take their starting week from this text, so it must be set before the call, and the
  // record passed must be of the same week.
  s().league.currentWeekText = "04";
  ASSERT_TRUE(PutOnDisabledList(work(), 1, playRecord(4, "WHITMAN, Mark", 2)));
  for (int w : {4, 5, 6}) EXPECT_EQ(status(w, "WHITMAN, Mark", 2), "3") << w;
  EXPECT_EQ(status(3, "WHITMAN, Mark", 2), "0");
  s().league.currentWeekText = "05";
  ASSERT_TRUE(ActivatePlayer(work(), 1, playRecord(5, "WHITMAN, Mark", 2)));
  EXPECT_EQ(status(4, "WHITMAN, Mark", 2), "3");
  EXPECT_EQ(status(5, "WHITMAN, Mark", 2), "0");
  EXPECT_EQ(status(6, "WHITMAN, Mark", 2), "0");
  ASSERT_EQ(s().store.recordCount(slot::RosterTransactionFile), 2);
  EXPECT_EQ(transaction(1)[transaction_field::Action], "7");
  // Written without the leading zero, although the current week was set as "04".
  EXPECT_EQ(transaction(1)[transaction_field::Week], "4");
  EXPECT_EQ(transaction(1)[transaction_field::Franchise], "01");
  EXPECT_EQ(transaction(2)[transaction_field::Action], "8");
  EXPECT_EQ(transaction(2)[transaction_field::Week], "5");
}

}  // namespace
}  // namespace pn
