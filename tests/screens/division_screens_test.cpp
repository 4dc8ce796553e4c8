// "I!Divisions": use of divisions, the system-defined screen, the custom screens and the listing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "league/divisions.h"
#include "league/franchise_balance.h"
#include "listings/division_listing.h"
#include "setup/divisions_screen.h"
#include "support/league_fixture.h"
#include "support/report_request.h"

namespace pn {
namespace {

using namespace franchise_field;

// The names run alphabetically, so a franchise's number is also its place in name order.
// franchises() reads kNames[i - 1], which limits a test to 16 franchises.
const char* const kNames[] = {"Aces",   "Bears",  "Colts",  "Dukes",   "Eagles", "Foxes",
                              "Giants", "Hawks",  "Ibis",   "Jaguars", "Knights", "Lions",
                              "Mets",   "Nomads", "Owls",   "Pirates"};

// Each test sets up league state, plays a key script through run(), then checks three things: the
// screens dumped on the way, the league state in memory, and the stored records. The helpers that
// assert return void because a failing ASSERT returns from the function it stands in.
class DivisionScreens : public test::LeagueFixture {
 protected:
  void franchises(int n) {
    for (int i = 1; i <= n; ++i) {
      // One element more than Count, so that fields can be addressed by their own numbers, with
      // Count itself still a valid index.
      Fields f(static_cast<size_t>(Count) + 1);
      f[Number] = std::to_string(i);
      f[Name] = kNames[i - 1];
      int32_t rec = 0;
      std::string text;
      int st = 0;
      ASSERT_TRUE(s().store.addRecordWithKeys(slot::FranchiseFile, f, rec, text, st));
    }
    // Comes after the loop so that the names loaded into the league include the franchises just
    // added.
    LoadFranchiseNames(s().store, s().league);
  }
  // Field 2 (division) and 4 (division name) of a franchise number's division record.
  std::pair<std::string, std::string> division(int number) {
    // The key is two-digit text, so franchise 1 is looked up as "01".
    Found d = s().store.findKey(slot::DivisionFile, 1, TwoDigits(number));
    Fields f;
    std::string text;
    int st = 0;
    // A missing or unreadable record gives the same two empty strings as a record whose division
    // fields are blank.
    if (!d.found || !s().store.readRecordFields(slot::DivisionFile, d.record, text, f, st)) return {};
    return {f[2], f[4]};
  }
  // Puts a franchise into a division by rewriting its record directly, without going through the
  // screens. The division record must already exist, since it is updated and not added.
  void assign(int number, int div, const std::string& name) {
    Found d = s().store.findKey(slot::DivisionFile, 1, TwoDigits(number));
    ASSERT_TRUE(d.found);
    Fields f;
    std::string text;
    int st = 0;
    ASSERT_TRUE(s().store.readRecordFields(slot::DivisionFile, d.record, text, f, st));
    // The old keys have to be built from the text as read, before the fields change, because the
    // update needs them alongside the new field values.
    Keys old = s().store.buildKeys(slot::DivisionFile, text);
    f[2] = std::to_string(div);
    f[4] = name;
    ASSERT_TRUE(s().store.updateRecordWithKeys(slot::DivisionFile, f, d.record, old, st));
  }
  std::string record(int n) { return s().define.value(n, 1, 126); }
  // Plays the script against f and demands an exact fit. Too few keys raise ScriptEnded, which is
  // turned into a test failure here so that the later checks still run; too many leave the
  // keyboard queue non-empty. A script therefore also proves which prompts did not appear. Results
  // of f come back through variables its lambda captures by reference.
  template <typename F>
  void run(const std::string& script, F f) {
    keys(script);
    try {
      f();
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the screen wanted more keys";
    }
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
  }
};

// 14 franchises: three divisions of 5, 4 and 5; the names typed become the division names; a
// three-week playoff of a 26-week season is weeks 24 to 26.
TEST_F(DivisionScreens, SystemDivisionsOfFourteen) {
  franchises(14);
  s().ui.titleBlock("LEAGUE SET UP");
  bool reached = false;
  // The dumps are, in order, the names screen, its F1 text and the playoff menu. The first Esc
  // closes the help and the second leaves the names; the last Enter takes the playoff choice
  // offered, three weeks.
  run("Y<Enter><Enter>East<Enter>Central<Enter>West<Enter><Dump><F1><Dump><Esc><Esc><Dump><Enter>",
      [&] { reached = Divisions(s()); });
  EXPECT_TRUE(reached);
  ASSERT_EQ(dumps.size(), 3u);
  test::UiHarness::expectGolden("division_system_14", dumps[0]);
  EXPECT_TRUE(shown(1, "The system puts your franchises into"));
  EXPECT_TRUE(shown(2, "Select Number of Weeks of Playoffs"));
  const LeagueState& L = s().league;
  EXPECT_EQ(L.divisionMode, 1);
  EXPECT_EQ(L.playoffWeeks, 3);
  EXPECT_EQ(L.firstPlayoffWeek, 24);
  EXPECT_EQ(L.lastPlayoffWeek, 26);
  // The first character is the division mode and the second the number of playoff weeks.
  EXPECT_EQ(record(define_record::DivisionSettings).substr(0, 10), "13 0242626");
  // Names are stored in columns 20 characters wide: "East" is followed by 16 blanks and "Central"
  // by 13.
  EXPECT_EQ(s().define.value(define_record::DivisionNames, 1, 60),
            "East                Central             West");
  const auto lists = DivisionMembers(s().store, L);
  ASSERT_EQ(lists.size(), 3u);
  // A member list is a run of two-digit franchise numbers. Numbers are dealt out in turn, 1 to
  // division 1, 2 to division 2, 3 to division 3, 4 to division 1 again, up to 13. Franchise 14
  // goes to the third division and not the second, which gives sizes 5, 4 and 5.
  EXPECT_EQ(lists[0], "0104071013");
  EXPECT_EQ(lists[1], "02050811");
  EXPECT_EQ(lists[2], "0306091214");
}

TEST_F(DivisionScreens, PlayoffWeeksByChoice) {
  franchises(8);
  struct Case {
    const char* keys;
    int weeks, first, last;
  } cases[] = {{"A<Enter>", 0, 0, 0}, {"<Esc>", 0, 0, 0}, {"C<Enter>", 2, 25, 26}, {"D<Enter>", 1, 26, 26}};
  // The cases share one league, so each starts from the settings the previous one left. The first
  // week is the last week less the number of weeks plus one: two weeks ending in 26 start at 25.
  // No playoffs means zero in all three values.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    run(std::string("<Esc>") + c.keys, [&] { SystemDivisions(s()); });
    EXPECT_EQ(s().league.playoffWeeks, c.weeks);
    EXPECT_EQ(s().league.firstPlayoffWeek, c.first);
    EXPECT_EQ(s().league.lastPlayoffWeek, c.last);
  }
}

TEST_F(DivisionScreens, NineFranchisesShowTheRequirementsAndChangeNothing) {
  franchises(9);
  // Taken before the screens run, so the comparison at the end shows that the stored settings were
  // left alone.
  const std::string before = record(define_record::DivisionSettings);
  run("Y<Enter><Enter><Dump><F10>", [&] { Divisions(s()); });
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "In order to use system defined divisions, you must"));
  EXPECT_TRUE(shown(0, "If your league does not meet these requirements, use Custom Divisions."));
  EXPECT_EQ(s().league.divisionMode, 0);
  EXPECT_EQ(record(define_record::DivisionSettings), before);
}

TEST_F(DivisionScreens, NoDivisionsAreWrittenAsDoubleZero) {
  franchises(8);
  s().league.divisionMode = 2;
  // Starts as the opposite of the expected result, so the check passes only if Divisions() itself
  // returned false.
  bool reached = true;
  run("<Dump>N<Enter>", [&] { reached = Divisions(s()); });
  EXPECT_FALSE(reached);
  EXPECT_TRUE(shown(0, "Use Divisions"));
  EXPECT_EQ(s().league.divisionMode, 0);
  EXPECT_EQ(record(define_record::DivisionSettings).substr(0, 4), "00 0");
}

// Leaving system-defined divisions after the first week warns first; Continue is No by default.
TEST_F(DivisionScreens, SwitchingToCustomAfterWeekOneIsConfirmed) {
  franchises(8);
  s().league.divisionMode = 1;
  s().league.latestWeek = 3;
  bool reached = true;
  // The first Enter accepts the answer offered for using divisions and B picks the custom ones.
  // The last Enter takes the default No, so Divisions() returns false and mode 1 stays in force.
  run("<Enter>B<Enter><Dump><F10><Dump><Enter>", [&] { reached = Divisions(s()); });
  EXPECT_FALSE(reached);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "you have processed at least 1 week's worth of information."));
  EXPECT_TRUE(shown(0, "Press F10 to continue."));
  EXPECT_TRUE(shown(1, "Continue"));
  EXPECT_EQ(s().league.divisionMode, 1);
}

// Names, members, the refusal to empty a division that still has franchises, the closing message.
TEST_F(DivisionScreens, CustomDivisionsWithTheirTeams) {
  franchises(4);
  bool reached = false;
  // The four dumps show East with its two members, West with the bar on Dukes, the refusal, and
  // the closing message. After the refusal the name is typed again as North, which renames
  // division 1 while its members stay.
  run("Y<Enter>B<Enter>"
      "<F10><Enter>"                          // the warning; Continue
      "A<Enter>East<Enter>West<Enter><Esc>"   // two names
      "B<Enter><Enter>"                       // East
      "<Enter><Enter><Dump><Esc>"             // Aces and Bears in
      "<Down><Enter><Enter><Enter>"           // West: Colts, then Dukes (the bar stays put)
      "<Right><Down><Dump><Enter><Esc><Esc>"  // ...and Dukes out again
      "A<Enter><F8><Esc><Dump><F10>"          // East emptied: refused
      "North<Enter><Esc>"
      "X<Enter><Dump><F10>",
      [&] { reached = Divisions(s()); });
  EXPECT_TRUE(reached);
  ASSERT_EQ(dumps.size(), 4u);
  test::UiHarness::expectGolden("division_teams", dumps[0]);
  test::UiHarness::expectGolden("division_teams_members", dumps[1]);
  EXPECT_TRUE(shown(2, "You have removed a division that contains active franchises"));
  EXPECT_TRUE(shown(3, "You have changed your division setup."));
  EXPECT_EQ(s().league.divisionMode, 2);
  EXPECT_EQ(s().league.divisionNames[1], "North");
  EXPECT_EQ(s().league.divisionNames[2], "West");
  // Aces and Bears joined while the division was still East, so the new name must also have been
  // written into their own records.
  EXPECT_EQ(division(1), std::make_pair(std::string("1"), std::string("North")));
  EXPECT_EQ(division(2), std::make_pair(std::string("1"), std::string("North")));
  EXPECT_EQ(division(3), std::make_pair(std::string("2"), std::string("West")));
  EXPECT_EQ(division(4), std::make_pair(std::string(""), std::string("")));
  EXPECT_EQ(record(define_record::DivisionSettings).substr(0, 1), "2");
  const auto lists = DivisionMembers(s().store, s().league);
  // Two named divisions give two lists; Dukes, taken out again, is in neither.
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0], "0102");
  EXPECT_EQ(lists[1], "03");
}

// Taken up while system-defined divisions are in force, the custom screens and the F4 listing
// begin from those divisions' members; an unnamed one is named by its number.
TEST_F(DivisionScreens, CustomDivisionsStartFromTheSystemDivisionsInForce) {
  franchises(8);
  s().league.divisionMode = 1;
  s().league.divisionNames[1] = "East";
  s().league.outputDevice = output::Disk;
  // No F10 follows the final X, unlike in the tests that edit divisions: merely looking at the
  // members and printing brings up no closing message.
  run("<F10><Enter>"                    // the warning; Continue
      "B<Enter><Enter><Dump><Esc><Esc>"  // East's members
      "<F4>X<Enter>",
      [&] { CustomDivisions(s()); });
  ASSERT_EQ(dumps.size(), 1u);
  for (const char* member : {"Aces", "Colts", "Eagles", "Giants"})
    EXPECT_TRUE(shown(0, member)) << member;
  EXPECT_EQ(division(1), std::make_pair(std::string("1"), std::string("East")));
  EXPECT_EQ(division(8), std::make_pair(std::string("2"), std::string("Division 2")));
  const auto lists = DivisionMembers(s().store, s().league);
  // Eight franchises make two system divisions of four, odd numbers in the first and even in the
  // second, which is why East shows Aces, Colts, Eagles and Giants.
  EXPECT_EQ(lists, (std::vector<std::string>{"01030507", "02040608"}));
  const std::string listing = test::readFile(s().path("DVSNSTUP.PRN"));
  for (const char* name : {"East", "Division 2", "Aces", "Hawks"})
    EXPECT_NE(listing.find(name), std::string::npos) << name;
}

// An emptied division without franchises goes; the divisions after it move up with their members.
TEST_F(DivisionScreens, RemovedDivisionsCloseUpWithTheirMembers) {
  franchises(4);
  s().league.divisionNames[1] = "East";
  s().league.divisionNames[2] = "Central";
  s().league.divisionNames[3] = "West";
  assign(1, 1, "East");
  assign(4, 3, "West");
  // Down puts the bar on Central, the one division without members, and F8 empties it. West then
  // moves from 3 to 2, and franchise 4's record has to follow, or it would point at a division
  // that no longer exists.
  run("<F10><Enter>A<Enter><Down><F8><Esc>X<Enter><F10>", [&] { CustomDivisions(s()); });
  DivisionSettingsAccess(s().define, s().league, 1);  // as read back
  EXPECT_EQ(s().league.divisionNames[1], "East");
  EXPECT_EQ(s().league.divisionNames[2], "West");
  EXPECT_EQ(s().league.divisionNames[3], "");
  EXPECT_EQ(division(4), std::make_pair(std::string("2"), std::string("West")));
  const auto lists = DivisionMembers(s().store, s().league);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[1], "04");
}

TEST_F(DivisionScreens, TeamsNeedDivisionNames) {
  franchises(4);
  // With no names set up, B brings the message instead of a team screen, and the script goes
  // straight on to X.
  run("<F10><Enter>B<Enter><Dump>X<Enter>", [&] { CustomDivisions(s()); });
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "There are no Divisions Set Up"));
  EXPECT_EQ(division(1).first, "");
}

// No at the warning writes the settings back as they were.
TEST_F(DivisionScreens, DecliningTheCustomScreensChangesNothing) {
  franchises(8);
  s().league.divisionMode = 1;
  // Set in memory only, so the "12 " found in the record afterwards comes from a write made while
  // the screens ran, even though the answer was No.
  s().league.playoffWeeks = 2;
  run("<Dump><F10><Dump>N<Enter>", [&] { CustomDivisions(s()); });
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "You have selected custom division setup."));
  EXPECT_TRUE(shown(1, "Do You Want to Continue"));
  EXPECT_EQ(s().league.divisionMode, 1);
  EXPECT_EQ(record(define_record::DivisionSettings).substr(0, 3), "12 ");
}

// Three custom divisions: a pair side by side, then one alone; F4 at the menu writes the same.
TEST_F(DivisionScreens, DivisionListing) {
  franchises(7);
  s().league.divisionMode = 2;
  const char* divisions[] = {"", "East", "West", "Far West"};
  for (int d = 1; d <= 3; ++d) s().league.divisionNames[static_cast<size_t>(d)] = divisions[d];
  // Element 0 is padding so that of[n] is the division of franchise n: East gets 1, 3 and 7, West
  // 2, 4 and 5, Far West 6 alone.
  const int of[] = {0, 1, 2, 1, 2, 2, 3, 1};
  for (int n = 1; n <= 7; ++n) assign(n, of[n], divisions[of[n]]);
  // An empty script, as printing to disk is expected to ask for no key.
  keys("");
  ASSERT_TRUE(PrintDivisionSetup(s(), test::Request(output::Disk, "DVSNSTUP.PRN")));
  const std::string listing = test::readFile(s().path("DVSNSTUP.PRN"));
  test::expectReportGolden("division_listing", listing);

  // Removed so that the last comparison reads a file written by F4 and not the one left by the
  // direct call.
  std::filesystem::remove(s().path("DVSNSTUP.PRN"));
  s().league.outputDevice = output::Disk;
  run("<F10><Enter><F4>X<Enter>", [&] { CustomDivisions(s()); });
  EXPECT_EQ(test::readFile(s().path("DVSNSTUP.PRN")), listing);
}

}  // namespace
}  // namespace pn
