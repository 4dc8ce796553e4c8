// Draft night through its keys: the common entry and exit of the roster area, both methods, the
// two windows and what each key writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "league/franchise_balance.h"
#include "league/players.h"
#include "league/roster.h"
#include "league/settings.h"
#include "roster/roster_area.h"
#include "support/roster_screen_fixture.h"
#include "ui/help.h"

namespace pn {
namespace {

class DraftNightTest : public test::RosterScreenFixture {
 protected:
  void SetUp() override {
    RosterScreenFixture::SetUp();
    s().league.currentWeekText = "01";
    s().league.latestWeek = 1;
  }
};

// Method 1 on a fresh league: the round and pick on row 7, the two windows, the key lines of each.
TEST_F(DraftNightTest, ByRoundShowsTheRoundThePickAndBothWindows) {
  franchises(4);
  run("A<Enter><Dump><Right><Dump><Esc><Esc>");
  test::UiHarness::expectGolden("draft_night_by_round", dumps.at(0));
  EXPECT_EQ(columnOf(0, 7, "CURRENT ROUND 1 "), 13);
  EXPECT_EQ(columnOf(0, 7, "CURRENT PICK 1 "), 53);
  // The franchise window's lines.
  EXPECT_NE(row(1, 23).find("◄┘=De-Select Player"), std::string::npos);
  EXPECT_NE(row(1, 23).find("F5=Edit Player"), std::string::npos);
  EXPECT_NE(row(1, 24).find("←=Available Players"), std::string::npos);
  EXPECT_NE(row(1, 24).find("F9=Sort Order"), std::string::npos);
  EXPECT_NE(row(1, 24).find("F10=Search"), std::string::npos);
  EXPECT_NE(row(1, 25).find("ESC=Menu"), std::string::npos);
}

// Leaving any mode clears the report work files and the weekly franchise totals, so the reports
// rebuild them from the changed rosters.
TEST_F(DraftNightTest, LeavingClearsTheReportFilesAndTheWeeklyTotals) {
  franchises(2);
  for (const char* name : {"FRANINFO.1", "FRANINFO.12", "TOP20WK.RPT", "RSTRTEAM.DAT"})
    test::writeFile(dir.file(name), "x");
  for (int mode = roster_mode::Draft; mode <= roster_mode::DisabledList; ++mode) {
    test::writeFile(dir.file("FRANINFO.3"), "x");
    run("<Esc>", mode);
    EXPECT_FALSE(std::filesystem::exists(dir.file("FRANINFO.3"))) << mode;
  }
  for (const char* name : {"FRANINFO.1", "FRANINFO.12", "TOP20WK.RPT", "RSTRTEAM.DAT"})
    EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
  EXPECT_FALSE(s().store.entry(slot::PlayFile).dataOpen);
  EXPECT_FALSE(s().store.entry(slot::PlayerFile).dataOpen);
}

TEST_F(DraftNightTest, WithoutFranchisesTheAreaSaysSoAndReturns) {
  run("<Dump><F10>");
  ASSERT_EQ(dumps.size(), 1u);
  for (const char* line : {"No Franchises Have Been Set Up.", "Use the League Set Up Program",
                           "To Set Up Your League First."})
    EXPECT_TRUE(shown(0, line)) << line;
  EXPECT_FALSE(shown(0, "DRAFT NIGHT"));
}

// A week set by hand: the drafted flags are reset from that week before the screen opens and the
// mark is cleared; an aborted reset goes back to the main menu with the mark kept.
TEST_F(DraftNightTest, AWeekSetByHandResetsTheDraftedFlagsFirst) {
  franchises(2);
  const int32_t rec = playerRecord("CARVER, Curtis", 3);
  Fields f = player("CARVER, Curtis", 3);
  std::string text;
  int st = 0;
  s().store.readRecord(slot::PlayerFile, rec, text, st);
  f[player_field::Drafted] = "1";
  ASSERT_TRUE(s().store.updateRecordWithKeys(slot::PlayerFile, f, rec,
                                             s().store.buildKeys(slot::PlayerFile, text), st));
  WeekChangedFlag(s().define, s().league, 1);

  run("<!Esc>Y<Enter>");
  EXPECT_TRUE(WeekChangedFlag(s().define, s().league, 0));
  EXPECT_EQ(player("CARVER, Curtis", 3)[player_field::Drafted], "1");

  run("<Esc>");
  EXPECT_FALSE(WeekChangedFlag(s().define, s().league, 0));
  EXPECT_EQ(player("CARVER, Curtis", 3)[player_field::Drafted], "0");
}

// Same order, counts 3, 2, 3: no draft order gives them, so the draft starts over at 1/1.
TEST_F(DraftNightTest, AnImbalanceIsReportedAndTheDraftStartsAtRoundOnePickOne) {
  franchises(3);
  const char* names[] = {"A", "B", "C"};
  for (int fr : {1, 2, 3})
    for (int i = 0; i < (fr == 2 ? 2 : 3); ++i)
      addPlay(1, std::string(names[i]) + std::to_string(fr), 1, TwoDigits(fr), "0");
  run("A<Enter><Dump><F10><Dump><Esc><Esc>");
  for (const char* line : {"There is an Imbalance of Drafted Players Amoung the Franchises.",
                           "If you are using the Franchise Method to set up the Drafted Players,",
                           "we suggest you Continue Using That Method.",
                           "Otherwise the Current Round and Current Pick will be set to 1,",
                           "and will Increment as you Select Players.",
                           "Error - Press 'F10' To Continue"})
    EXPECT_TRUE(shown(0, line)) << line;
  EXPECT_EQ(columnOf(1, 7, "CURRENT ROUND 1 "), 13);
  EXPECT_EQ(columnOf(1, 7, "CURRENT PICK 1 "), 53);
  EXPECT_TRUE(shown(1, "Fran:  Franchise 1"));
}

// Serpentine with two franchises: F1 moves 1 -> 2, then round 2 opens with franchise 2 again; F2
// takes the last pick back without moving on.
TEST_F(DraftNightTest, ByRoundF1MovesOnAndF2TakesThePickBack) {
  franchises(2);
  s().league.draftOrder = "2";
  run("A<Enter><Enter><F1><Enter><F1><Dump><Enter><F2><Dump><Esc><Esc>");
  EXPECT_EQ(moves(), (std::vector<std::string>{"1/1", "1/2", "1/2", "2/2"}));
  EXPECT_EQ(columnOf(0, 7, "CURRENT ROUND 2 "), 13);
  EXPECT_EQ(columnOf(0, 7, "CURRENT PICK 2 "), 53);
  EXPECT_EQ(columnOf(1, 7, "CURRENT PICK 2 "), 53);
  // Each first available player in name order went; the reversed one is free again.
  EXPECT_EQ(CURRFRAN(s().store, 1, "ABERNATHY, Craig", 1), "01");
  EXPECT_EQ(CURRFRAN(s().store, 1, "ABERNATHY, Darren", 1), "02");
  EXPECT_EQ(CURRFRAN(s().store, 1, "ABERNATHY, John", 1), "");
  EXPECT_EQ(player("ABERNATHY, John", 1)[player_field::Drafted], "0");
}

// With records of week 2 the season is under way: no method menu, the franchise menu offers the
// franchise after the last one chosen, and Esc there leaves draft night.
TEST_F(DraftNightTest, OnceWeekTwoHasRecordsDraftingIsByFranchise) {
  franchises(3);
  addPlay(2, "SOMEONE", 1, "01", "0");
  s().league.currentWeekText = "02";
  s().league.latestWeek = 2;
  run("<Enter><Enter><Esc><Dump><Enter><Enter><Esc><Esc>");
  EXPECT_FALSE(shown(0, "Select Drafting Method"));
  EXPECT_TRUE(shown(0, "Select Franchise"));
  EXPECT_EQ(moves(), (std::vector<std::string>{"1/1", "1/2"}));
  EXPECT_TRUE(PlayerDraftedInWeek(s().store, 2, "ABERNATHY, Craig", 1));
}

// With player values, the franchise's money left on row 7, after each pick and each pick taken
// back; without them, nothing there.
TEST_F(DraftNightTest, TheMoneyLeftIsShownWithPlayerValues) {
  franchises(2);
  s().league.usePlayerValues = true;
  // ABERNATHY (29 dollars) to franchise 1, taken back, drafted again, then franchise 2's pick.
  run("A<Enter><Dump><Enter><Dump><F2><Dump><Enter><F1><Dump><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(columnOf(0, 7, "MONEY LEFT 260 "), 31) << row(0, 7);
  EXPECT_EQ(columnOf(1, 7, "MONEY LEFT 231 "), 31) << row(1, 7);
  EXPECT_EQ(columnOf(2, 7, "MONEY LEFT 260 "), 31) << row(2, 7);
  EXPECT_EQ(columnOf(3, 7, "MONEY LEFT 260 "), 31) << row(3, 7);
  s().league.usePlayerValues = false;
  dumps.clear();
  run("B<Enter><Enter><Dump><Esc><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(row(0, 7).find("MONEY LEFT"), std::string::npos) << row(0, 7);
}

// Not enough money: the message, and not one byte of any file changes.
TEST_F(DraftNightTest, ARefusedDraftWritesNothing) {
  franchises(1, "20");
  s().league.usePlayerValues = true;
  run("B<Enter><Esc><Esc>");  // opens and closes every file once
  const auto before = everyFile();
  run("B<Enter><Enter><Enter><Dump><F10><Esc><Esc><Esc>");
  EXPECT_TRUE(shown(0, "This player is worth 29 dollars."));
  EXPECT_TRUE(shown(0, "You have 20 dollars to spend."));
  EXPECT_TRUE(shown(0, "You don't have enough money to draft this player."));
  const auto after = everyFile();
  EXPECT_EQ(before.size(), after.size());
  for (const auto& [name, bytes] : before) EXPECT_TRUE(after.at(name) == bytes) << name;
}

// Del: a player with play records is warned about first; "Delete " + his name, and Yes removes
// him from the player file.
TEST_F(DraftNightTest, DeletingAPlayerWarnsWhenHeHasRecordsAndAsks) {
  franchises(1);
  addPlay(1, "ABERNATHY, Craig", 1, "", "0", {{11, "7"}});
  run("B<Enter><Enter><Del><Dump><F10><Dump>Y<Enter><Esc><Esc><Esc>");
  EXPECT_TRUE(shown(0, "This player has scored points"));
  EXPECT_TRUE(shown(1, "Delete ABERNATHY, Craig"));
  EXPECT_FALSE(FindPlayer(s().store, "ABERNATHY, Craig", 1).found);

  run("B<Enter><Enter><Del><Dump>N<Enter><Esc><Esc><Esc>");
  EXPECT_FALSE(shown(2, "This player has scored points"));
  EXPECT_TRUE(shown(2, "Delete ABERNATHY, Darren"));
  EXPECT_TRUE(FindPlayer(s().store, "ABERNATHY, Darren", 1).found);
}

// F9 steps name -> position -> team; F10 in position order is the position list, in team order
// the team prompt; F4 lists the drafted players with their franchise.
TEST_F(DraftNightTest, SortOrdersSearchesAndTheDraftedList) {
  franchises(2);
  run("B<Enter><Enter><Enter><F9><F10><Dump><Down><Down><Enter><Dump><F9><F10><Dump>Tigers<Enter>"
      "<Dump><F4><Dump><Esc><Esc><Esc><Esc>");
  EXPECT_TRUE(shown(0, "Select Position"));
  EXPECT_NE(row(1, 12).find(" 1B "), std::string::npos) << row(1, 12);  // Catcher skipped: 3 is 1B
  EXPECT_TRUE(shown(2, "Enter Player Team To Find"));
  EXPECT_NE(row(3, 12).find("Tigers"), std::string::npos) << row(3, 12);
  EXPECT_TRUE(shown(4, "Drafted Players"));
  EXPECT_TRUE(shown(4, "Franchise            PN Player               MLB Team"));
  EXPECT_TRUE(shown(4, "Franchise 1          P  ABERNATHY, Craig     Rockies"));
}

// Drafting from one league lists that league's free players only, in each of the three orders.
TEST_F(DraftNightTest, OneLeagueListsOnlyItsFreePlayers) {
  franchises(1);
  s().league.draftLeagues = "A";
  run("A<Enter><Dump><F9><Dump><F9><Dump><Esc><Esc>");
  EXPECT_NE(row(0, 12).find("ABERNATHY, John      P  Twins"), std::string::npos) << row(0, 12);
  EXPECT_FALSE(shown(0, "Rockies"));  // ABERNATHY, Craig and Wade play in the other league
  for (size_t d : {1u, 2u})
    for (const char* nl : {"Rockies", "Cardinals", "Phillies", "Padres", "Mets"})
      EXPECT_FALSE(shown(d, nl)) << d << " " << nl;
  EXPECT_NE(row(1, 12).find(" P  "), std::string::npos) << row(1, 12);  // pitchers first
  EXPECT_NE(row(2, 12).find("Angels"), std::string::npos) << row(2, 12);  // team order
}

TEST_F(DraftNightTest, F1ShowsTheHelpOfEachWindow) {
  franchises(1);
  run("A<Enter><F1><Dump><Esc><Right><F1><Dump><Esc><Esc><Esc>");
  EXPECT_TRUE(shown(0, "Available Players"));
  EXPECT_TRUE(shown(0, "drafts the player for the"));
  EXPECT_TRUE(shown(1, "de-selects the player"));
}

}  // namespace
}  // namespace pn
