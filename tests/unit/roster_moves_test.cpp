// Drafting and de-selecting players: the records of the affected weeks, the drafted flag, the
// tallies, the warnings and the transaction log.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "league/franchise_balance.h"
#include "league/players.h"
#include "league/roster.h"
#include "league/roster_moves.h"
#include "league/week_play.h"
#include "support/fault_sweep.h"
#include "support/roster_fixture.h"

namespace pn {
namespace {

// The name is trimmed first. A count of 1 keeps the singular, while 0 (worded as "No") and 2 or
// more take the plural, and the excess follows the same rule by its own number. A name ending in
// "man", in either case, changes to a lower-case "men", so "FIRST BASEMAN" gives "FIRST BASEmen";
// other names simply gain an "s".
TEST(DraftLimitWarning, PluralsFollowTheCountsAndTheManRule) {
  struct Case {
    const char* name;
    int count, excess;
    const char* text;
  } cases[] = {
      {"Pitcher        ", 2, 1,
       "Only 2 Pitchers may be Drafted in Accordance with League Rules.!"
       "You have Drafted 1 Pitcher more than Allowed."},
      {"Catcher", 0, 3,
       "No Catchers may be Drafted in Accordance with League Rules.!"
       "You have Drafted 3 Catchers more than Allowed."},
      {"First Baseman", 1, 1,
       "Only 1 First Baseman may be Drafted in Accordance with League Rules.!"
       "You have Drafted 1 First Baseman more than Allowed."},
      {"First Baseman", 2, 2,
       "Only 2 First Basemen may be Drafted in Accordance with League Rules.!"
       "You have Drafted 2 First Basemen more than Allowed."},
      {"FIRST BASEMAN", 0, 1,
       "No FIRST BASEmen may be Drafted in Accordance with League Rules.!"
       "You have Drafted 1 FIRST BASEMAN more than Allowed."},
      {"Outfield", 5, 12,
       "Only 5 Outfields may be Drafted in Accordance with League Rules.!"
       "You have Drafted 12 Outfields more than Allowed."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DraftLimitWarning(c.name, c.count, c.excess), c.text) << c.name << " " << c.count;
}

// Runs whole moves against the fixture's files with two franchises. The tallies start at zero and
// are not loaded from the play records, so a test that needs an earlier count sets it by hand.
class RosterMoves : public test::RosterFixture {
 protected:
  void SetUp() override {
    RosterFixture::SetUp();
    s().league.franchiseCount = 2;
  }
  // Built anew for each call, so a move works with the league settings as the test last left them.
  RosterWork work() { return RosterWork{s().store, dialogs, s().league, system}; }
  int32_t count(int slot) { return s().store.recordCount(slot); }

  test::RecordingDialogs dialogs;
  RosterTallies tallies;
};

TEST_F(RosterMoves, ADraftInWeekThreeWritesThreeWeeksAndOneTransaction) {
  ASSERT_TRUE(DraftPlayer(work(), tallies, 2, playerRecord("CARVER, Curtis", 3)));

  // Read back from the file, so these checks cover what the move stored and not the record it was
  // given.
  const Fields p = player("CARVER, Curtis", 3);
  EXPECT_EQ(p[player_field::Drafted], "1");
  EXPECT_EQ(p[player_field::Released], "N");
  // The undrafted lists no longer show him.
  EXPECT_FALSE(s().store.findKey(slot::PlayerFile, player_index::DraftedName,
                                 IndexKey(s().store, slot::PlayerFile, player_index::DraftedName,
                                          {"0", "CARVER, Curtis", "03"}))
                   .found);
  // With one record found below for each of weeks 3, 4 and 5, a total of 3 also proves that no
  // earlier or later week was written.
  EXPECT_EQ(count(slot::PlayFile), 3);
  for (int w : {3, 4, 5}) {
    const Fields f = play(w, "CARVER, Curtis", 3);
    ASSERT_FALSE(f.empty()) << w;
    EXPECT_EQ(f[play_field::Franchise], "02");
    EXPECT_EQ(f[play_field::Status], "0");
    EXPECT_EQ(f[play_field::PositionCode], "1B");
    EXPECT_EQ(f[play_field::TeamCode], "BAL");
  }
  // The position comes first and the franchise second: this is First Base, number 3, for franchise
  // 2.
  EXPECT_EQ(tallies.position(3, 2), 1);
  EXPECT_EQ(tallies.franchise(2), 1);
  EXPECT_EQ(tallies.franchise(1), 0);
  ASSERT_EQ(count(slot::RosterTransactionFile), 1);
  const Fields t = transaction(1);
  EXPECT_EQ(t[transaction_field::Action], "1");
  EXPECT_EQ(t[transaction_field::Name], "CARVER, Curtis");
  EXPECT_EQ(t[transaction_field::Position], "03");
  // The log keeps a drafting franchise without a leading zero, unlike the "02" of the play
  // records.
  EXPECT_EQ(t[transaction_field::Franchise], "2");
  EXPECT_EQ(t[transaction_field::SecondFranchise], "");
  EXPECT_EQ(t[transaction_field::Team], "Orioles");
  EXPECT_EQ(t[transaction_field::League], "AL");
  EXPECT_TRUE(dialogs.errors.empty());
}

// First Base may have 2 drafted: the third is warned about and drafted all the same; with the
// warnings suppressed nothing is shown.
TEST_F(RosterMoves, OverTheDraftCountWarnsAndStillDrafts) {
  // Puts franchise 1 at the limit without drafting anyone. The draft below raises the tally to 3,
  // and 3 - 2 gives the excess of 1 in the warning.
  tallies.position(3, 1) = 2;
  ASSERT_TRUE(DraftPlayer(work(), tallies, 1, playerRecord("CARVER, Curtis", 3)));
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].kind, 3);
  EXPECT_EQ(dialogs.errors[0].text,
            "Only 2 First Bases may be Drafted in Accordance with League Rules.!"
            "You have Drafted 1 First Base more than Allowed.");
  EXPECT_EQ(tallies.position(3, 1), 3);
  EXPECT_EQ(CURRFRAN(s().store, 3, "CARVER, Curtis", 3), "01");

  // The error count must stay at 1 from the earlier warning while the tally still rises to 4: the
  // setting silences the message and does not alter the draft.
  s().league.suppressWarnings = "1";
  ASSERT_TRUE(DraftPlayer(work(), tallies, 1, playerRecord("MCALLISTER, Grant", 3)));
  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(tallies.position(3, 1), 4);
}

// Adds what the money check needs: a franchise with an allowance, and candidates of a chosen
// value. DraftMoneyRefusal answers with the message to show, or with an empty text when the player
// may be drafted.
class DraftMoney : public RosterMoves {
 protected:
  void allowance(int franchise, const std::string& dollars) {
    add(slot::FranchiseFile, {{franchise_field::Number, std::to_string(franchise)},
                              {franchise_field::Name, "Team"},
                              {franchise_field::Allowance, dollars}});
  }
  // Only the value is filled in, so the outcomes below turn on the price alone.
  static PlayerRecord valued(const std::string& value) {
    PlayerRecord p;
    p.value = value;
    return p;
  }
};

TEST_F(DraftMoney, ThePlayerMustFitTheBalance) {
  s().league.usePlayerValues = true;
  allowance(1, "40");
  addPlay(3, "HOPKINS, Shane", 1, "01", "0");  // worth 30: 10 dollars left
  struct Case {
    const char* value;
    // The limits fit a value rounded to whole dollars: with 10 left, 10.4 counts as 10 and fits,
    // while 10.5 counts as 11 and is refused. An empty value costs nothing.
    bool refused;
  } cases[] = {{"10", false}, {"10.4", false}, {"10.5", true}, {"11", true}, {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(!DraftMoneyRefusal(s().store, s().league, 1, valued(c.value)).empty(), c.refused)
        << c.value;
  EXPECT_EQ(DraftMoneyRefusal(s().store, s().league, 1, valued("25")),
            "This player is worth 25 dollars.!You have 10 dollars to spend.!"
            "You don't have enough money to draft this player.");
}

TEST_F(DraftMoney, ANegativeBalanceRefusesEveryValuedPlayerUnlessValuesAreOff) {
  s().league.usePlayerValues = true;
  allowance(1, "20");
  addPlay(3, "HOPKINS, Shane", 1, "01", "0");  // worth 30
  // The balance is 20 - 30 = -10. The minus sign takes the place of the blank that stands before a
  // positive amount, hence "have-10" without a space.
  EXPECT_EQ(DraftMoneyRefusal(s().store, s().league, 1, valued("1")),
            "This player is worth 1 dollars.!You have-10 dollars to spend.!"
            "You don't have enough money to draft this player.");
  // Nothing is cheap enough for a franchise in debt, not even a player without a value.
  EXPECT_FALSE(DraftMoneyRefusal(s().store, s().league, 1, valued("0")).empty());
  // With player values off the balance no longer matters: even 500 passes for a franchise that is
  // 10 in debt.
  s().league.usePlayerValues = false;
  EXPECT_TRUE(DraftMoneyRefusal(s().store, s().league, 1, valued("500")).empty());
}

TEST_F(RosterMoves, UndraftingFreesThePlayerInEveryAffectedWeek) {
  ASSERT_TRUE(DraftPlayer(work(), tallies, 2, playerRecord("CARVER, Curtis", 3)));
  ASSERT_TRUE(UndraftPlayer(work(), tallies, 2, "CARVER, Curtis", 3));

  EXPECT_TRUE(dialogs.choices.empty());  // nothing scored: no question
  EXPECT_EQ(dialogs.windows.back(), "Resetting Player Information");
  EXPECT_EQ(player("CARVER, Curtis", 3)[player_field::Drafted], "0");
  // The play records stay in the file. Only the franchise is emptied, and the status remains "0".
  for (int w : {3, 4, 5}) {
    EXPECT_EQ(play(w, "CARVER, Curtis", 3)[play_field::Franchise], "") << w;
    EXPECT_EQ(play(w, "CARVER, Curtis", 3)[play_field::Status], "0") << w;
  }
  // The prefix is week 03 followed by franchise 02. No match means that the index key was changed
  // along with the record, so the franchise's roster no longer lists him.
  EXPECT_EQ(s().store.countWithPrefix(slot::PlayFile, "0302", play_index::WeekFranchiseName), 0);
  EXPECT_EQ(tallies.position(3, 2), 0);
  EXPECT_EQ(tallies.franchise(2), 0);
  ASSERT_EQ(count(slot::RosterTransactionFile), 2);
  const Fields t = transaction(2);
  EXPECT_EQ(t[transaction_field::Action], "2");
  EXPECT_EQ(t[transaction_field::Franchise], "2");
  EXPECT_EQ(t[transaction_field::Team], "Orioles");
  EXPECT_EQ(t[transaction_field::League], "AL");
}

// A batter's hits are quantities of the hitting fields: he has scored, so the user is asked, and
// anything but Yes leaves every file as it was.
TEST_F(RosterMoves, UndraftingABatterWithHitsAsksFirst) {
  ASSERT_TRUE(DraftPlayer(work(), tallies, 2, playerRecord("CARVER, Curtis", 3)));
  setPlayField(4, "CARVER, Curtis", 3, 25, "2");  // a hitting play type
  // Makes sure the hit in week 4, inside the affected weeks 3 to 5, counts as scoring; without
  // that no question would be asked and the refusal below would prove nothing.
  ASSERT_TRUE(PlayerHasScored(s().store, s().league, "CARVER, Curtis", 3));

  // One answer is used for each question, in order: 2 declines the first attempt and 1, the Yes,
  // accepts the second.
  dialogs.choiceAnswers = {2, 1};
  EXPECT_FALSE(UndraftPlayer(work(), tallies, 2, "CARVER, Curtis", 3));
  ASSERT_EQ(dialogs.choices.size(), 1u);
  EXPECT_EQ(dialogs.choices[0], "Player Has Scored Points - Remove From Team");
  EXPECT_EQ(player("CARVER, Curtis", 3)[player_field::Drafted], "1");
  EXPECT_EQ(CURRFRAN(s().store, 3, "CARVER, Curtis", 3), "02");
  EXPECT_EQ(count(slot::RosterTransactionFile), 1);
  EXPECT_EQ(tallies.franchise(2), 1);

  EXPECT_TRUE(UndraftPlayer(work(), tallies, 2, "CARVER, Curtis", 3));
  EXPECT_EQ(player("CARVER, Curtis", 3)[player_field::Drafted], "0");
  // Undrafting takes him off the franchise but leaves his statistics in the record.
  EXPECT_EQ(play(4, "CARVER, Curtis", 3)[25], "2");  // kept
  EXPECT_EQ(count(slot::RosterTransactionFile), 2);
}

TEST_F(RosterMoves, PointsAloneCountAsScored) {
  addPlay(3, "CARVER, Curtis", 3, "02", "0", {{35, "0.5"}});
  EXPECT_TRUE(PlayerHasScored(s().store, s().league, "CARVER, Curtis", 3));
  // Quantities and points are judged as numbers: "0" and "0.0" are filled in but do not count as
  // scored.
  addPlay(3, "HOPKINS, Shane", 1, "02", "0", {{11, "0"}, {35, "0.0"}});
  EXPECT_FALSE(PlayerHasScored(s().store, s().league, "HOPKINS, Shane", 1));
  addPlay(2, "KEATING, Jerry", 7, "02", "0", {{20, "3"}});  // before the current week
  EXPECT_FALSE(PlayerHasScored(s().store, s().league, "KEATING, Jerry", 7));
  // Unlike PlayerHasScored, this look-up is not limited to the affected weeks, so the record of
  // week 2 is enough.
  EXPECT_TRUE(PlayerHasPlayRecords(s().store, "KEATING, Jerry", 7));
  EXPECT_FALSE(PlayerHasPlayRecords(s().store, "HORTON, Barry", 7));
}

// Traded away in week 5, he is no longer this franchise's there: weeks 3 and 4 are freed, week 5
// stays the other franchise's and so does his drafted flag.
TEST_F(RosterMoves, UndraftingLeavesAWeekOfAnotherFranchiseAndTheFlag) {
  ASSERT_TRUE(DraftPlayer(work(), tallies, 2, playerRecord("CARVER, Curtis", 3)));
  // Stands in for the trade by changing week 5 alone, which leaves weeks 3 and 4 with franchise 2.
  setPlayField(5, "CARVER, Curtis", 3, play_field::Franchise, "01");

  ASSERT_TRUE(UndraftPlayer(work(), tallies, 2, "CARVER, Curtis", 3));
  EXPECT_EQ(CURRFRAN(s().store, 3, "CARVER, Curtis", 3), "");
  EXPECT_EQ(CURRFRAN(s().store, 4, "CARVER, Curtis", 3), "");
  EXPECT_EQ(CURRFRAN(s().store, 5, "CARVER, Curtis", 3), "01");
  EXPECT_EQ(player("CARVER, Curtis", 3)[player_field::Drafted], "1");
}

}  // namespace
}  // namespace pn

namespace pn {
namespace {

// A move made across a read that fails, one read at a time: the player never gets a second play
// record of a week (a record not found because its look-up failed is not added again), and a
// move that met a failed read says it did not complete.
TEST_F(RosterMoves, AMoveAcrossAFailedReadNeverDoublesARecord) {
  const std::string name = "CARVER, Curtis";
  constexpr int kPosition = 3;
  // A free agent who scored: his records of weeks 3 to 5 are there before any move.
  for (int w = 3; w <= 5; ++w) addPlay(w, name, kPosition, "", "0", {{PlayFileQuantityField(2), "7"}});
  // The files are closed before they are copied, so that the copy holds everything written so far.
  s().store.closeAll();
  test::TempDir before;
  std::filesystem::copy(dir.path(), before.path(), std::filesystem::copy_options::recursive);
  // Empties the directory before copying back, so nothing that an earlier run added or changed can
  // reach the next one.
  const auto restore = [&] {
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
    std::filesystem::copy(before.path(), dir.path(), std::filesystem::copy_options::recursive);
  };
  int32_t player = 0, week3 = 0;  // his records, found before the plan is set
  // A trade and a release need him on franchise 1 first. This draft belongs to the preparation, so
  // a failure seen later comes from the move itself.
  const auto drafted = [&] { ASSERT_TRUE(DraftPlayer(work(), tallies, 1, player)); };
  struct Move {
    const char* name;
    std::function<void()> before;  // not under the plan
    std::function<bool()> make;
  };
  // The lambdas hold references, so they use the values of player and week3 that prepare finds
  // later, not the zeros they have here.
  const Move moves[] = {
      {"a draft", [] {}, [&] { return DraftPlayer(work(), tallies, 2, player); }},
      {"a trade", drafted, [&] { return TradePlayer(work(), name, kPosition, 1, 2); }},
      {"a release", drafted, [&] { return ReleasePlayer(work(), 1, week3); }},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    const auto prepare = [&] {
      open();  // the fixture's weeks again: the current week 3, the latest 5
      s().league.currentWeekText = "03";
      s().league.latestWeek = 5;
      s().league.franchiseCount = 2;
      player = playerRecord(name, kPosition);
      week3 = FindPlayRecord(s().store, 3, name, kPosition).record;
      m.before();
      // Closed again once the records are found and any first draft is made, so that the move
      // starts from closed files.
      s().store.closeAll();
      keys("<F10><F10><F10><F10><F10><F10>");  // the store's boxes
    };
    const auto operation = [&] {
      // Created before the move, so that met() can tell whether a read failed while it ran.
      const ReadFaultWatch faults(s().store);
      const bool made = m.make();
      // The outcome travels as text, for example "not made faulted", which judge takes apart
      // again.
      return std::string(made ? "made" : "not made") + (faults.met() ? " faulted" : "");
    };
    const auto judge = [&](const test::ChildRun& run) {
      ASSERT_TRUE(run.returned);
      // Only one direction is checked: a move that met a failed read must begin its report with
      // "not made". It may have changed some weeks already, so the files are checked in either
      // case.
      if (run.report.find("faulted") != std::string::npos) {
        EXPECT_EQ(run.report.substr(0, 8), "not made");
      }
      open();
      for (int w = 3; w <= 5; ++w)
        EXPECT_EQ(prefixCount(play_index::WeekPlayer, PlayRecordKey(s().store, w, name, kPosition)), 1) << w;
      // One record for each week and three in total leave no room for a stray record under another
      // key.
      EXPECT_EQ(count(slot::PlayFile), 3);
      s().store.closeAll();
    };
    // Data and index reads are failed separately, because a look-up can break either in the index
    // or when the record itself is fetched.
    for (io::Target target : {io::Target::Data, io::Target::Index}) {
      restore();
      // A run without faults counts the reads first, which gives the range of points to fail. Zero
      // reads would make the sweep pass without testing anything, so that is an error.
      const long reads = test::CountInChild(io::Op::Read, target, prepare, [&] { operation(); });
      ASSERT_GT(reads, 0);
      test::SweepFaults({restore, prepare, operation, judge}, io::Op::Read, target, test::FaultPoints(reads, 24));
      // A fatal assertion inside a lambda or helper leaves only that function, so the loops have
      // to be stopped here.
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace pn
