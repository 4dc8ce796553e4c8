// The setup menu's own options: league name, draft criteria, monitor type, leaving with a
// franchise count that cannot keep divisions, and the season reset with its three answers.
#include <gtest/gtest.h>

#include "league/divisions.h"
#include "league/settings.h"
#include "setup/setup_menu.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

// Drives the setup menu with scripted keys and checks what is left in three places: the define
// records, the league state in memory, and the player and play files. A typical test seeds the
// league first, with addFranchises and draft writing straight to the store, then hands run a
// script that ends by leaving the menu. Screens caught at a <Dump> are checked with shown.
// Afterwards drafted looks a player up again, so that a reset is judged by the stored record and
// not by the copy draft returned.
class SetupMenuTest : public test::LeagueFixture {
 protected:
  // Numbers start at 1 on every call. A failed ASSERT leaves only this helper, so the calling test
  // would go on without the names loaded.
  void addFranchises(int n) {
    int st = 0;
    for (int i = 1; i <= n; ++i) {
      // Fields are indexed by field number, so the vector needs one element more than the field
      // count.
      Fields f(static_cast<size_t>(s().files[slot::FranchiseFile].fieldCount()) + 1);
      f[2] = std::to_string(i);
      f[3] = "Franchise " + std::to_string(i);
      f[4] = "NO";
      int32_t rec = 0;
      std::string text;
      ASSERT_TRUE(s().store.addRecordWithKeys(slot::FranchiseFile, f, rec, text, st));
    }
    // The records went straight into the store; this load brings the franchise names and count in
    // memory into line with them.
    LoadFranchiseNames(s().store, s().league);
  }

  // The n-th player in name-and-position order, drafted by franchise 1 with play records for
  // the given weeks.
  Fields draft(int n, std::vector<int> weeks) {
    int st = 0;
    s().store.openFile(slot::PlayerFile, true, st);
    Found f = s().store.firstEntry(slot::PlayerFile, 7);
    // Index 7 runs by name and position; n = 1 stays on the first entry and n = 2 takes one step.
    for (int i = 1; i < n; ++i) f = s().store.nextEntry(slot::PlayerFile, 7);
    Fields p;
    std::string text;
    s().store.readRecordFields(slot::PlayerFile, f.record, text, p, st);
    // The old keys must come from the text as it was read, before the fields below change, because
    // the update takes them along with the new fields.
    Keys old = s().store.buildKeys(slot::PlayerFile, text);
    p[7] = "1";
    p[13] = "N";
    EXPECT_TRUE(s().store.updateRecordWithKeys(slot::PlayerFile, p, f.record, old, st));
    s().store.closeFile(slot::PlayerFile);
    for (int w : weeks) {
      Fields r(static_cast<size_t>(s().files[slot::PlayFile].fieldCount()) + 1);
      // The play record holds the franchise as two digits, "01", while the player record above
      // holds plain "1".
      r[2] = p[2], r[3] = p[3], r[4] = "01", r[5] = "1", r[6] = TwoDigits(w), r[7] = p[10];
      int32_t rec = 0;
      EXPECT_TRUE(s().store.addRecordWithKeys(slot::PlayFile, r, rec, text, st));
    }
    return p;
  }

  // Rebuilds the index 7 key from the name, padded with blanks to 20 characters, and field 10,
  // then returns field 7 as it is stored now: "1" while franchise 1 has the player, "0" once he is
  // free.
  std::string drafted(const Fields& player) {
    std::string name = player[2];
    name.resize(20, ' ');
    Found f = s().store.findKey(slot::PlayerFile, 7, name + player[10]);
    std::string text;
    int st = 0;
    s().store.readRecord(slot::PlayerFile, f.record, text, st);
    return s().store.fieldText(text, slot::PlayerFile, 7);
  }

  // The script has to leave the menu itself, normally with a last X<Enter>; if the keys run out
  // first, ScriptEnded is thrown.
  void run(const std::string& script) {
    keys(script);
    RunSetupMenu(s());
  }
};

TEST_F(SetupMenuTest, LeagueNameDraftOrderAndMonitorType) {
  // The draft order lines quote the franchise count, hence the "1 to 12" expected below.
  addFranchises(12);
  run("<Enter>Hill Valley<Enter>"                  // A: league name
      "D<Enter><Enter><Dump><Down><Enter>X<Enter>"  // D: draft order, serpentine
      "N<Enter><Esc>"                              // N: Esc stores "1"
      "X<Enter>");
  EXPECT_TRUE(shown(0, "Franchise 1 to 12, 12 to 1, 1 to 12 etc"));
  EXPECT_TRUE(shown(0, "Franchise 1 to 12, 1 to 12, 1 to 12 etc"));
  EXPECT_EQ(s().define.value(define_record::LeagueName, 1, 126), "Hill Valley");
  EXPECT_EQ(s().define.value(define_record::DraftOrder, 1, 1), "2");
  EXPECT_EQ(s().define.value(define_record::MonitorType, 1, 1), "1");

  // Eleven <Del> empty the eleven characters of "Hill Valley"; an empty name is replaced by the
  // default text, in memory and in the record alike.
  run("<Enter><Del><Del><Del><Del><Del><Del><Del><Del><Del><Del><Del><Enter>X<Enter>");
  EXPECT_EQ(s().league.leagueName, "LEAGUE NOT SET UP");
  EXPECT_EQ(s().define.value(define_record::LeagueName, 1, 126), "LEAGUE NOT SET UP");
}

// Each option writes its setting as it ends: keys that run out inside the menu lose nothing.
TEST_F(SetupMenuTest, ASettingIsWrittenWhenItsOptionEnds) {
  // The last X<Enter> leaves only option D's own menu, so the setup menu asks for another key and
  // finds none.
  keys("<Enter>Hill Valley<Enter>D<Enter><Enter><Down><Enter>X<Enter>");
  EXPECT_THROW(RunSetupMenu(s()), ScriptEnded);
  EXPECT_EQ(s().define.value(define_record::LeagueName, 1, 126), "Hill Valley");
  EXPECT_EQ(s().define.value(define_record::DraftOrder, 1, 1), "2");
}

// A box about no field leaves the next field clean: Esc leaves the league name's input window.
TEST_F(SetupMenuTest, AnErrorBoxElsewhereDoesNotStartTheNextFieldsEdit) {
  addFranchises(16);
  s().league.leagueName = "Hilltop Hardball League";
  run("B<Enter>A<Enter><Dump><F10>X<Enter>"  // the seventeenth franchise is refused
      "A<Enter><Esc>X<Enter>");
  EXPECT_TRUE(shown(0, "You have already set up the maximum number"));
  EXPECT_EQ(s().league.leagueName, "Hilltop Hardball League");
}

// The draft order box has two choices and the monitor box three, so a stored "7" comes back as "2"
// and a stored "9" as "3".
TEST_F(SetupMenuTest, AStoredChoiceAboveTheCountPreselectsTheLastChoice) {
  addFranchises(4);
  s().league.draftOrder = "7";
  s().league.monitorType = "9";
  // Enter takes the preselected line of each box.
  run("D<Enter><Enter><Enter>X<Enter>N<Enter><Enter>X<Enter>");
  EXPECT_EQ(s().define.value(define_record::DraftOrder, 1, 1), "2");
  EXPECT_EQ(s().define.value(define_record::MonitorType, 1, 1), "3");
}

// F1 at every question and picker of the menu shows that question's own topic.
TEST_F(SetupMenuTest, EveryQuestionAndPickerHasItsOwnHelp) {
  struct Case {
    const char* to;      // keys from the menu to the question
    const char* back;    // keys from the question back to the menu
    const char* shows;   // a line of the topic's text
  };
  // All rows run on one league, so a setting changed by one row is still there for the next. The
  // way back differs by question: at J, Esc itself chooses the system schedule, and the notice
  // that follows takes the <F10>.
  const Case cases[] = {
      {"A<Enter>", "<Esc>", "Names your league. The name heads every"},
      {"C<Enter>", "<Esc>", "Chooses whether draft night warns when a"},
      {"D<Enter>", "<Esc>", "Sets the draft order and the real-world"},
      {"D<Enter><Enter>", "<Esc><Esc>", "Chooses the order of every draft round."},
      {"D<Enter>B<Enter>", "<Esc><Esc>", "Chooses the real-world leagues whose"},
      {"E<Enter>", "<Esc>", "Chooses the week that lineups, trades,"},
      {"H<Enter>", "<Esc>", "Chooses which kind of rule is tried"},
      {"I<Enter>", "<Esc>", "Yes groups the franchises into"},
      {"I<Enter>Y<Enter>", "<Esc>", "program divides the franchises by"},
      {"I<Enter>Y<Enter><Enter><Esc>", "<Esc>", "Chooses how many weeks of playoffs end"},
      {"I<Enter>Y<Enter>B<Enter><F10>", "<Esc>", "Yes opens the custom division screens,"},
      {"J<Enter>", "<Esc><F10>", "Chooses between the system schedule and"},
      {"K<Enter>", "<Esc>", "Switches player values (salaries) on or"},
      {"L<Enter>", "<Esc>", "Removes one week's play file (the loaded"},
      {"M<Enter><F10>", "<Esc>", "Starts the season over from week 1: all"},
      {"N<Enter>", "<Esc>", "Chooses the screen colours: set"},
      {"O<Enter>", "<Esc>", "Choose where reports are sent:"},
      {"O<Enter>A<Enter>", "<Esc><Esc><Esc>", "Choose the printer's paper:"},
  };
  // An even count is needed for the division questions under I; eight can keep divisions, as the
  // test after this one shows.
  addFranchises(8);
  for (const Case& c : cases) {
    dumps.clear();
    // Catching the end of the script here reports the row whose keys did not lead back to the menu
    // and lets the remaining rows run.
    try {
      run(std::string(c.to) + "<F1><Dump><Esc>" + c.back + "X<Enter>");
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << c.to << ": the menu wanted more keys";
    }
    EXPECT_TRUE(shown(0, c.shows)) << c.to << "\n" << (dumps.empty() ? "" : dumps[0]);
  }
}

// Seven franchises lose their divisions on leaving and eight keep them. Access 2 stores the
// settings and access 1 loads them again, so the check reads what was written.
TEST_F(SetupMenuTest, LeavingWithAnOddCountTurnsDivisionsOff) {
  for (int n : {7, 8}) {
    open();
    addFranchises(n - s().league.franchiseCount);
    s().league.divisionMode = 1;
    s().league.playoffWeeks = 3;
    DivisionSettingsAccess(s().define, s().league, 2);
    run("X<Enter>");
    DivisionSettingsAccess(s().define, s().league, 1);
    EXPECT_EQ(s().league.divisionMode, n == 7 ? 0 : 1) << n;
  }
}

// N at the second question, keeping franchises, skips the one about lineups, so X<Enter> follows
// at once. The latest week is set to 2 beforehand so that "01" can only come from the reset.
TEST_F(SetupMenuTest, ResetWithoutKeepingFranchisesBlanksTheCustomSchedule) {
  addFranchises(4);
  Fields p = draft(1, {1, 2});
  s().define.write(239, "01020304");
  s().define.write(264, "01020304");
  SaveLatestWeek(s().define, s().league, 2);
  run("M<Enter><F10><Enter>N<Enter>X<Enter>");
  EXPECT_EQ(s().define.value(239, 1, 126), "");
  EXPECT_EQ(s().define.value(264, 1, 126), "");
  EXPECT_EQ(s().define.value(define_record::LatestWeek, 1, 2), "01");
  EXPECT_EQ(s().league.franchiseCount, 0);
  EXPECT_EQ(s().store.recordCount(slot::PlayFile), 0);
  EXPECT_EQ(drafted(p), "0");
}

// Three Enters answer Yes to resetting, keeping franchises and keeping lineups. Only week 1 play
// records survive: the first player, with weeks 1 and 2, keeps one record and his franchise, while
// the second, with week 2 alone, is freed.
TEST_F(SetupMenuTest, ResetKeepingFranchisesAndLineups) {
  addFranchises(4);
  Fields kept = draft(1, {1, 2});
  Fields freed = draft(2, {2});
  s().define.write(239, "01020304");
  run("M<Enter><F10><Enter><Enter><Enter>X<Enter>");
  EXPECT_EQ(s().define.value(239, 1, 126), "01020304");
  EXPECT_EQ(s().league.franchiseCount, 4);
  EXPECT_EQ(s().store.recordCount(slot::PlayFile), 1);  // week 1 of the first player only
  EXPECT_EQ(drafted(kept), "1");
  EXPECT_EQ(drafted(freed), "0");
  EXPECT_FALSE(std::filesystem::exists(dir.file("TEMPPLAY.DAT")));
}

// The player has a week 1 record, which would have kept him in the test above; answering N to the
// lineups question removes it and frees him.
TEST_F(SetupMenuTest, ResetKeepingFranchisesButNotLineupsReleasesEveryPlayer) {
  addFranchises(4);
  Fields p = draft(1, {1});
  run("M<Enter><F10><Enter><Enter>N<Enter>X<Enter>");
  EXPECT_EQ(s().league.franchiseCount, 4);
  EXPECT_EQ(s().store.recordCount(slot::PlayFile), 0);
  EXPECT_EQ(drafted(p), "0");
}

// N at the first question ends the option with no further questions; the stored week and the play
// record must both be as they were.
TEST_F(SetupMenuTest, ResetAnsweredNoChangesNothing) {
  addFranchises(2);
  draft(1, {1});
  SaveLatestWeek(s().define, s().league, 3);
  run("M<Enter><F10>N<Enter>X<Enter>");
  EXPECT_EQ(s().define.value(define_record::LatestWeek, 1, 2), "03");
  EXPECT_EQ(s().store.recordCount(slot::PlayFile), 1);
}

// Purging moves the data of PLAY01.DAT into PNXPLAY.1, replacing the file already there, and
// deletes the index. The two files start with different texts so that the check can tell which one
// remained.
TEST_F(SetupMenuTest, PurgeArchivesTheWeekPlayFile) {
  test::writeFile(dir.file("PLAY01.DAT"), "week one");
  test::writeFile(dir.file("PLAY01.I03"), "index");
  test::writeFile(dir.file("PNXPLAY.1"), "the week as it was downloaded");
  run("L<Enter><Enter><Dump><F10>X<Enter>");
  EXPECT_TRUE(shown(0, "Play File Successfully Purged"));
  EXPECT_EQ(test::readFile(dir.file("PNXPLAY.1")), "week one");
  EXPECT_FALSE(std::filesystem::exists(dir.file("PLAY01.DAT")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("PLAY01.I03")));
}

}  // namespace
}  // namespace pn
