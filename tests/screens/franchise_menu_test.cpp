// "B!Set Up Franchises": adding, editing, deleting and printing franchises through the menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "league/franchise_balance.h"
#include "setup/franchise_form.h"
#include "setup/franchises.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

using namespace franchise_field;

class FranchiseMenu : public test::LeagueFixture {
 protected:
  void addFranchise(int n, const std::string& name) {
    Fields f(static_cast<size_t>(Count) + 1);
    f[Number] = std::to_string(n);
    f[Name] = name;
    f[Allowance] = "260";
    int32_t rec = 0;
    std::string text;
    int st = 0;
    ASSERT_TRUE(s().store.addRecordWithKeys(slot::FranchiseFile, f, rec, text, st));
  }
  void addFranchises(int count) {
    for (int n = 1; n <= count; ++n) addFranchise(n, "Team " + std::to_string(n));
  }
  // A player on a franchise's roster in a week (the play file's roster fields only).
  void rosterPlayer(int week, int franchise, const std::string& name) {
    Fields f(static_cast<size_t>(s().files[slot::PlayFile].fieldCount()) + 1);
    f[2] = name;
    f[3] = "P";
    f[4] = TwoDigits(franchise);
    f[5] = "0";
    f[6] = TwoDigits(week);
    f[7] = "01";
    int32_t rec = 0;
    std::string text;
    int st = 0;
    ASSERT_TRUE(s().store.addRecordWithKeys(slot::PlayFile, f, rec, text, st));
  }
  Fields franchise(int n) {
    Fields f;
    std::string text;
    int st = 0;
    Found found = FindFranchise(s().store, n);
    if (found.found) s().store.readRecordFields(slot::FranchiseFile, found.record, text, f, st);
    return f;
  }
  int count() { return s().store.recordCount(slot::FranchiseFile) - deleted(); }
  int deleted() {
    int n = 0;
    for (int32_t r = 1; r <= s().store.recordCount(slot::FranchiseFile); ++r) {
      std::string text;
      int st = 0;
      if (s().store.readRecord(slot::FranchiseFile, r, text, st) && !text.empty() && text[0] == '~') ++n;
    }
    return n;
  }
  void run(const std::string& script) {
    keys(script);
    try {
      EditFranchises(s());
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the franchise menu wanted more keys";
    }
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
  }
};

// One franchise through the whole form: "y" becomes "YES", seven and ten digits get their dashes,
// a number with a digit too many is refused and UP gives the field back as it was.
TEST_F(FranchiseMenu, AddingAFranchiseChecksAndNormalisesItsFields) {
  run("<Dump>A<Enter>"
      "Bombers<Enter>y<Enter>260<Enter>"
      "Ann Smith<Enter>12 Elm St<Enter>Springfield, IL 62701<Enter>"
      "5551234<Enter>6125551234<Enter>555-12345<Enter><Dump><Up>"
      "<Down><Down>Bob Jones<Enter><Dump><End>"
      "<Dump><Esc>X<Enter>");
  ASSERT_EQ(dumps.size(), 4u);
  test::UiHarness::expectGolden("franchise_menu", dumps[0]);
  EXPECT_TRUE(shown(1, "Invalid Phone Number"));
  test::UiHarness::expectGolden("franchise_form_filled", dumps[2]);
  EXPECT_TRUE(shown(3, "Fran#......: 2 "));  // the form starts over with the next number

  Fields f = franchise(1);
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(f[Number], "1");
  EXPECT_EQ(f[Name], "Bombers");
  EXPECT_EQ(f[Dues], "YES");
  EXPECT_EQ(f[Allowance], "260");
  EXPECT_EQ(f[Owner1], "Ann Smith");
  EXPECT_EQ(f[City1], "Springfield, IL 62701");
  EXPECT_EQ(f[Home1], "555-1234");
  EXPECT_EQ(f[Work1], "612-555-1234");
  EXPECT_EQ(f[Fax1], "");
  EXPECT_EQ(f[Owner2], "Bob Jones");
  EXPECT_EQ(count(), 1);
  // Leaving the menu reloads the franchise list.
  EXPECT_EQ(s().league.franchiseCount, 1);
  EXPECT_EQ(s().league.franchiseList, "Bombers");
}

TEST_F(FranchiseMenu, FieldChecksAndTheirMessages) {
  struct Case {
    int field;
    const char* typed;
    const char* stored;  // the value kept when accepted
    const char* message;
  } cases[] = {
      {Name, "", "", "Default not Allowed"},
      {Name, "Aces", "Aces", "Duplicate Franchise Name"},
      {Name, "Bears", "Bears", ""},
      {Dues, "y", "YES", ""},
      {Dues, "no thanks", "NO ", ""},
      {Dues, "N", "NO ", ""},
      {Dues, "x", "x", "Must be YES or NO"},
      {Dues, "", "", "Must be YES or NO"},
      {Allowance, "250", "250", ""},
      {Allowance, "0250.50", "250.5", ""},
      {Allowance, "abc", "abc", "Invalid Number"},
      // Only a whole number that is stored as typed: no exponent form, no leading digits taken.
      {Allowance, "9999999999", "9999999999", "Invalid Number"},
      {Allowance, "1,000", "1,000", "Invalid Number"},
      {Allowance, "12abc", "12abc", "Invalid Number"},
      {Allowance, "9999999", "9999999", ""},
      {Allowance, "-500", "-500", "Negative Allowance Not Allowed"},
      {Allowance, "-0.5", "-0.5", "Negative Allowance Not Allowed"},
      {Allowance, "-0", "0", ""},
      // Names that differ only in letter case or blanks around them are the same name.
      {Name, "ACES", "ACES", "Duplicate Franchise Name"},
      {Name, "  aces ", "aces", "Duplicate Franchise Name"},
      {Name, "  Bears", "Bears", ""},
      {Home1, "", "", ""},
      {Work2, "5551234", "555-1234", ""},
      {Fax1, "6125551234", "612-555-1234", ""},
      {Home2, "612-KL5-1234", "612-KL5-1234", ""},
      {Home1, "555-1234 ext 9", "555-1234 ext 9", ""},
      {Home1, "555-12345", "555-12345", "Invalid Phone Number"},
      {Home1, "612-555-12345", "612-555-12345", "Invalid Phone Number"},
      {Home1, "555123", "555123", "Invalid Phone Number"},
      {Owner1, "anything at all", "anything at all", ""},
  };
  addFranchise(1, "Aces");
  for (const Case& c : cases) {
    FieldCheck r = CheckFranchiseField(s(), c.field, c.typed, 0);
    EXPECT_EQ(r.message, c.message) << c.field << " '" << c.typed << "'";
    EXPECT_EQ(r.value, c.stored) << c.field << " '" << c.typed << "'";
  }
  // A franchise keeps its own name.
  Found aces = FindFranchise(s().store, 1);
  EXPECT_EQ(CheckFranchiseField(s(), Name, "Aces", aces.record).message, "");
}

// END with the name empty marks it and says "Incomplete Record"; ESC after changes asks first,
// and No stays in the form.
TEST_F(FranchiseMenu, TheNameIsRequiredAndChangesAreNotDroppedUnasked) {
  run("A<Enter><Up>5551234<Enter><End><Dump><F10>"  // from the name field UP goes round to the last
      "<Esc><Dump><Enter>"                  // No, as preselected: the form again
      "<Esc>Y<Enter>"                       // Yes: the changes are dropped
      "X<Enter>");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "Incomplete Record"));
  EXPECT_TRUE(shown(1, "Escape Without Saving Franchise Info"));
  EXPECT_EQ(count(), 0);
}

TEST_F(FranchiseMenu, TheSeventeenthFranchiseIsRefused) {
  addFranchises(16);
  run("A<Enter><Dump><F10>X<Enter>");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "You have already set up the maximum number"));
  EXPECT_TRUE(shown(0, "of franchises allowed."));
  EXPECT_EQ(count(), 16);
}

// The 16th is added and the form closes, as no 17th can follow.
TEST_F(FranchiseMenu, TheFormClosesWhenTheSixteenthIsAdded) {
  addFranchises(15);
  run("A<Enter>Last One<Enter><End><Dump>X<Enter>");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "FRANCHISE OPTIONS MENU"));
  EXPECT_EQ(franchise(16)[Name], "Last One");
}

// With 12 franchises: 5 is not the highest; 12 with a player on its roster in the latest week
// is refused; 12 with an empty roster is deleted.
TEST_F(FranchiseMenu, OnlyTheHighestFranchiseWithAnEmptyRosterIsDeleted) {
  addFranchises(12);
  s().league.latestWeek = 3;
  Found five = FindFranchise(s().store, 5), twelve = FindFranchise(s().store, 12);
  EXPECT_EQ(DeleteRefusal(s(), five.record), "Cannot Delete This Franchise");
  EXPECT_EQ(DeleteRefusal(s(), twelve.record), "");
  rosterPlayer(2, 12, "OLD, Player");  // an earlier week does not count
  EXPECT_EQ(DeleteRefusal(s(), twelve.record), "");
  rosterPlayer(3, 12, "SMITH, John");
  EXPECT_EQ(DeleteRefusal(s(), twelve.record),
            "This Franchise has players on its roster as of Week 3!"
            "All Players must be released from this franchise before deleting");
}

TEST_F(FranchiseMenu, DeletingThroughTheBrowse) {
  addFranchises(12);
  rosterPlayer(1, 11, "SMITH, John");
  // Down four times: franchise 5. End of the list: franchise 12.
  run("B<Enter><Down><Down><Down><Down><Del><Dump><F10>"
      "<F10>12<Del><Dump><Enter>"  // two digits fill the search field
      "<Esc>X<Enter>");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "Cannot Delete This Franchise"));
  EXPECT_TRUE(shown(1, "Delete This Franchise"));
  EXPECT_EQ(count(), 11);
  EXPECT_FALSE(FindFranchise(s().store, 12).found);
  EXPECT_EQ(s().league.franchiseCount, 11);
}

TEST_F(FranchiseMenu, ARosterInTheLatestWeekKeepsTheFranchise) {
  addFranchises(12);
  rosterPlayer(1, 12, "SMITH, John");
  run("B<Enter><F10>12<Del><Dump><F10><Esc>X<Enter>");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "This Franchise has players on its roster as of Week 1"));
  EXPECT_TRUE(shown(0, "All Players must be released from this franchise before deleting"));
  EXPECT_EQ(count(), 12);
}

// A deleted franchise leaves its custom division: a new franchise 3 starts in none.
TEST_F(FranchiseMenu, ADeletedFranchiseLeavesItsDivision) {
  addFranchises(3);
  Found d = s().store.findKey(slot::DivisionFile, 1, "03");
  ASSERT_TRUE(d.found);
  Fields f;
  std::string text;
  int st = 0;
  ASSERT_TRUE(s().store.readRecordFields(slot::DivisionFile, d.record, text, f, st));
  Keys old = s().store.buildKeys(slot::DivisionFile, text);
  f[2] = "1";
  f[4] = "East";
  ASSERT_TRUE(s().store.updateRecordWithKeys(slot::DivisionFile, f, d.record, old, st));
  run("B<Enter><F10>3<Enter><Del><Enter><Esc>X<Enter>");
  EXPECT_FALSE(FindFranchise(s().store, 3).found);
  ASSERT_TRUE(s().store.readRecordFields(slot::DivisionFile, d.record, text, f, st));
  EXPECT_EQ(f[2], "");
  EXPECT_EQ(f[4], "");
  EXPECT_EQ(f[6], "0");  // marked unused by the reload on leaving
  EXPECT_EQ(s().store.countWithPrefix(slot::DivisionFile, "1", 2), 0);
}

// F9 switches to name order, ENTER edits, END saves the new name with its keys.
TEST_F(FranchiseMenu, EditingInNameOrderUpdatesTheKeys) {
  addFranchise(1, "Zephyrs");
  addFranchise(2, "Aces");
  run("B<Enter><F9><Down><Dump><Enter>"  // name order: Aces first
      "<Enter><Dump><Del><Del><Del><Del>Bears<Enter><End><Dump>"
      "<Esc>X<Enter>");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(shown(0, "SELECT DISPLAY ORDER"));
  EXPECT_TRUE(shown(1, "Fran#......: 2 "));
  EXPECT_TRUE(shown(2, "Available Franchises"));
  EXPECT_EQ(franchise(2)[Name], "Bears");
  EXPECT_FALSE(s().store.findKey(slot::FranchiseFile, 2, "Aces                ").found);
  EXPECT_TRUE(s().store.findKey(slot::FranchiseFile, 2, "Bears               ").found);
  EXPECT_EQ(s().league.franchiseList, "Zephyrs!Bears");
}

// Screen output goes to FRANLIST.PRN and the viewer; the printer prints the copies asked for.
TEST_F(FranchiseMenu, PrintingToTheScreenAndThePrinter) {
  addFranchises(2);
  run("C<Enter>B<Enter><Home><Dump><Esc>"  // a key the viewer reads before the dump
      "C<Enter>A<Enter>A<Enter><Esc><Enter><Dump>2<Enter>"
      "X<Enter>");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "[ FRANLIST.PRN ]"));
  EXPECT_TRUE(shown(0, "Franchise Name: Team 1"));
  EXPECT_TRUE(shown(1, "How Many Copies?"));
  EXPECT_TRUE(std::filesystem::exists(s().path("FRANLIST.PRN")));
  auto* printer = dynamic_cast<MemoryPrinter*>(s().printer.get());
  ASSERT_NE(printer, nullptr);
  ASSERT_EQ(printer->jobs.size(), 2u);
  EXPECT_EQ(printer->jobs[0], printer->jobs[1]);
  EXPECT_NE(printer->jobs[0].find("Franchise Name: Team 2"), std::string::npos);
}

// F1 shows the topic of the menu option, of the form's field and of the list.
TEST_F(FranchiseMenu, HelpForTheMenuTheFormAndTheList) {
  addFranchises(1);
  run("<F1><Dump><Esc>"
      "A<Enter><F1><Dump><Esc>Aces<Enter><F1><Dump><Esc><Esc>Y<Enter>"
      "B<Enter><F1><Dump><Esc><Esc>X<Enter>");
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_TRUE(shown(0, "Add A Franchise"));
  EXPECT_TRUE(shown(0, "Adds a franchise with the next number:"));
  EXPECT_TRUE(shown(1, "A name is required, and no two"));
  EXPECT_TRUE(shown(2, "Whether the franchise has paid its"));
  EXPECT_TRUE(shown(3, "The franchises of the league, one per"));
  EXPECT_EQ(s().league.helpContext, "MAINMENU");  // the caller's context is given back
}

TEST_F(FranchiseMenu, MailingLabelsGoToTheirFile) {
  addFranchises(1);
  run("D<Enter><Down><Enter>C<Enter>X<Enter>");
  EXPECT_TRUE(std::filesystem::exists(s().path("MAILLABL.PRN")));
  EXPECT_FALSE(std::filesystem::exists(s().path("FRANLIST.PRN")));
}

}  // namespace
}  // namespace pn
