// The point-assignment screens on a freshly installed league (31 range rules and 87 increment
// rules shipped).
#include "setup/point_rules_screen.h"

#include <gtest/gtest.h>

#include "league/point_rules.h"
#include "store/scoped_open.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

constexpr int kSlot = slot::PointAssignmentFile;

class PointRulesScreenTest : public test::LeagueFixture {
 protected:
  void run(const std::string& script) {
    keys(script);
    PointAssignments(s());
  }
  // Runs until the keys run out (for a look at a screen half way).
  void runOut(const std::string& script) {
    keys(script);
    try {
      PointAssignments(s());
    } catch (const ScriptEnded&) {
    }
    s().store.closeAll();
  }
  // The rules whose index-2 key begins with the prefix, their fields.
  std::vector<Fields> rules(const std::string& prefix) {
    RecordStore& store = s().store;
    ScopedOpen open(store, slot::PointAssignmentFile, kPointRulesIndex);
    std::vector<Fields> out;
    for (Found f = store.seekKey(kSlot, kPointRulesIndex, prefix);
         f.found && f.key.compare(0, prefix.size(), prefix) == 0;
         f = store.nextEntry(kSlot, kPointRulesIndex)) {
      Fields fields;
      std::string text;
      int st = 0;
      EXPECT_TRUE(store.readRecordFields(kSlot, f.record, text, fields, st));
      out.push_back(fields);
    }
    return out;
  }
  size_t count(const std::string& prefix) { return rules(prefix).size(); }
  // The screen row under the one that holds `marker` (the browser's first row under its heading).
  static std::string rowBelow(const std::string& dump, const std::string& marker) {
    const size_t at = dump.find(marker);
    if (at == std::string::npos) return "";
    const size_t start = dump.find('\n', at) + 1;
    return dump.substr(start, dump.find('\n', start) - start);
  }
  PointsResult points(int method, int position, int type, const char* value) {
    return PointsForStatistic(s().store, method, position, type, Currency::fromText(value));
  }
};

TEST_F(PointRulesScreenTest, ScreensAsTheyOpen) {
  runOut("<Dump><Enter><Dump><Ins>1<Enter>1<Enter>5<Enter><Dump><Esc>Y<Enter><Esc>"
         "B<Enter><Dump><F5><Dump>");
  ASSERT_EQ(dumps.size(), 5u);
  test::UiHarness::expectGolden("point_rules_method", dumps[0]);
  test::UiHarness::expectGolden("point_rules_ranges", dumps[1]);
  test::UiHarness::expectGolden("point_rules_range_form", dumps[2]);
  test::UiHarness::expectGolden("point_rules_increments", dumps[3]);
  test::UiHarness::expectGolden("point_rules_mass_delete", dumps[4]);
}

TEST_F(PointRulesScreenTest, AddARangeRule) {
  run("<Enter><Ins>"
      "2<Enter>15"              // Catcher, batting average (two digits end the field)
      ".26<Enter>.275<Enter>"   // written with three decimals
      "7.9<Enter>"              // points keep the whole number
      "<End><Dump><Esc><Esc>");
  std::vector<Fields> added;
  for (const Fields& f : rules("10215"))
    if (f[point_field::Lower] == "0.260") added.push_back(f);
  ASSERT_EQ(added.size(), 1u);
  const Fields& f = added[0];
  EXPECT_EQ(f[point_field::PositionCode], "C");
  EXPECT_EQ(f[point_field::PlayTypeName], "Batting Average");
  EXPECT_EQ(f[point_field::Upper], "0.275");
  EXPECT_EQ(f[point_field::Points], "7");
  EXPECT_EQ(f[point_field::Position], "02");
  EXPECT_EQ(f[point_field::PlayType], "15");
  EXPECT_EQ(f[point_field::Kind], "1");
  EXPECT_EQ(f[point_field::Quantity], "");
  ASSERT_EQ(f[point_field::Tag].size(), 4u);
  EXPECT_EQ(f[point_field::Tag].find_first_not_of("0123456789"), std::string::npos);
  EXPECT_TRUE(PointsChangedFlagAccess(s().define, 0));
  EXPECT_EQ(s().league.scoringMethod, 1);
  EXPECT_EQ(s().league.helpContext, "MAINMENU");
  // The browser comes back on the saved rule.
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_NE(rowBelow(dumps[0], "---Range---").find("0.260"), std::string::npos) << dumps[0];
}

// Empty bounds take their defaults; the method chosen becomes the league's scoring method.
TEST_F(PointRulesScreenTest, AddAnIncrementRuleWithDefaultBounds) {
  run("B<Enter><Ins>"
      "1<Enter>21"         // Pitcher, grand slams
      "<Enter><Enter>"     // start 1, end 999
      "3<Enter>2<Enter>"   // points, quantity
      "<End><Esc><Esc>");
  const std::vector<Fields> added = rules("20121");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0][point_field::Lower], "1");
  EXPECT_EQ(added[0][point_field::Upper], "999");
  EXPECT_EQ(added[0][point_field::Points], "3");
  EXPECT_EQ(added[0][point_field::Quantity], "2");
  EXPECT_EQ(added[0][point_field::Kind], "2");
  EXPECT_EQ(s().league.scoringMethod, 2);
  EXPECT_EQ(points(2, 1, 21, "5").points, 7);  // 5 / 2 = 2.5 quantities of 3 points
}

// Every check of the rule form, with its message.
struct FormCheck {
  const char* what;
  const char* kind;  // the method choice's letter
  const char* keys;  // typed in an empty form
  const char* message;
};

class PointRuleFormChecks : public PointRulesScreenTest,
                            public ::testing::WithParamInterface<FormCheck> {};

TEST_P(PointRuleFormChecks, Message) {
  const FormCheck& c = GetParam();
  runOut(std::string(c.kind) + "<Enter><Ins>" + c.keys + "<Dump>");
  ASSERT_EQ(dumps.size(), 1u) << c.what;
  EXPECT_TRUE(shown(0, c.message)) << c.what << "\n" << dumps[0];
}

const FormCheck kFormChecks[] = {
    {"position above the table", "A", "25", "Position Not Found - F10 For Window"},
    {"position without a code", "A", "9<Enter>", "Position Not Found - F10 For Window"},
    {"position not a number", "A", "x<Enter>", "Invalid Number"},
    {"play type above the table", "A", "1<Enter>40", "Play Type Not Found - F10 For Window"},
    {"play type without a name", "A", "1<Enter>13", "Play Type Not Found - F10 For Window"},
    {"innings pitched as an increment", "B", "1<Enter>1<Enter>",
     "Invalid Play Type - F10 For Window"},
    {"earned run average as an increment", "B", "1<Enter>9<Enter>",
     "Invalid Play Type - F10 For Window"},
    {"batting average as an increment", "B", "2<Enter>15", "Invalid Play Type - F10 For Window"},
    {"innings in thirds", "A", "1<Enter>1<Enter>5.3<Enter>", "Innings Must End In .0, .1 or .2"},
    {"a bound too wide", "A", "1<Enter>9<Enter>10000.", "Invalid Number"},
    {"a bound not a number", "A", "1<Enter>2<Enter>abc<Enter>", "Invalid Number"},
    {"points left empty", "A", "1<Enter>2<Enter><Enter><Enter><Enter>", "Default Not Allowed"},
    {"points not a number", "A", "1<Enter>2<Enter><Enter><Enter>-x<Enter>", "Invalid Number"},
    {"quantity left empty", "B", "1<Enter>2<Enter><Enter><Enter>3<Enter><Enter>",
     "Default Not Allowed"},
    {"a range that can never apply", "A", "2<Enter>15.400<Enter>.300<Enter>5<Enter><End>",
     "Lower Range Above Upper Range"},
    {"an increment starting above its end", "B", "1<Enter>2<Enter>10<Enter>5<Enter>3<Enter>1<Enter><End>",
     "Start Above End"},
    {"an increment of quantity 0", "B", "1<Enter>2<Enter><Enter><Enter>3<Enter>0<Enter><End>",
     "Quantity of 0 Not Allowed"},
    {"saving an empty form", "A", "<End>", "Incomplete Record"},
    {"saving without points", "A", "1<Enter>2<Enter><Enter><Enter><End>", "Incomplete Record"},
};

INSTANTIATE_TEST_SUITE_P(Checks, PointRuleFormChecks, ::testing::ValuesIn(kFormChecks));

// A refused bound is offered again as typed and never turns into the default of an empty
// field: Enter on it refuses it again; typed over it is taken, and emptied the default is.
TEST_F(PointRulesScreenTest, RefusedValueStaysInTheField) {
  struct Case {
    const char* what;
    const char* keys;  // from a new range rule for innings pitched
    const char* refused;  // the field as shown after the refusal
    const char* lower;
    const char* upper;
  };
  const Case cases[] = {
      {"lower refused twice, then typed over", "5.3<Enter><Dump><Enter>1.1<Enter>5.2<Enter>9<Enter>",
       "Lower Range: 5.3", "1.1", "5.2"},
      {"upper emptied and refused", "3<Enter><F8>5.5<Enter><Dump>5.1<Enter>9<Enter>",
       "Upper Range: 5.5", "3.0", "5.1"},
      {"upper refused, then emptied", "3<Enter>4x<Enter><Dump><Del><Del><Enter>9<Enter>",
       "Upper Range: 4x", "3.0", "999.0"},
  };
  for (const Case& c : cases) {
    dumps.clear();
    run(std::string("<Enter><Ins>1<Enter>1<Enter>") + c.keys + "<End><Esc><Esc>");
    ASSERT_EQ(dumps.size(), 1u) << c.what;
    EXPECT_TRUE(shown(0, c.refused)) << c.what << "\n" << dumps[0];
    std::vector<Fields> added;
    for (const Fields& f : rules("10101"))
      if (f[point_field::Lower] == c.lower && f[point_field::Upper] == c.upper &&
          f[point_field::Points] == "9")
        added.push_back(f);
    EXPECT_EQ(added.size(), 1u) << c.what;
  }
}

// "H" in the position field of a new rule: one rule for each hitting position, none for the
// pitchers; a rule being changed keeps its one position.
TEST_F(PointRulesScreenTest, ARuleForAllHittersIsOneRulePerPosition) {
  run("B<Enter><Ins>h<Enter><Dump>2<Enter><Enter><Enter>-1<Enter>1<Enter><End><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "All Hitters")) << dumps[0];
  std::vector<std::string> positions;
  for (int p = 1; p <= 18; ++p)
    for (const Fields& f : rules("2" + TwoDigits(p) + "02"))
      if (f[point_field::Points] == "-1") positions.push_back(f[point_field::Position]);
  EXPECT_EQ(positions, (std::vector<std::string>{"02", "03", "04", "05", "06", "07", "08"}));
  EXPECT_TRUE(PointsChangedFlagAccess(s().define, 0));
  dumps.clear();
  runOut("A<Enter><Enter>h<Enter><Dump>");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "Invalid Number")) << dumps[0];
}

// Enter on a rule opens it in the form; END rewrites it and its keys.
TEST_F(PointRulesScreenTest, ChangeARule) {
  const Fields before = rules("10101").front();  // innings pitched 1.0-2.2, 3 points
  run("<Enter><Enter><Dump><Enter><Enter><Enter><Enter><F8>4<Enter>"
      "<Enter><Enter><F8>1.2<Enter><End><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "END=Save Changes"));
  EXPECT_TRUE(shown(0, "Position.: 1  Pitcher"));
  const std::vector<Fields> after = rules("10101");
  ASSERT_EQ(after.size(), 6u);
  EXPECT_EQ(after.front()[point_field::Lower], "1.2");
  EXPECT_EQ(after.front()[point_field::Points], "4");
  EXPECT_EQ(after.front()[point_field::Tag], before[point_field::Tag]);
  EXPECT_EQ(points(1, 1, 1, "1.2").points, 4);
  EXPECT_FALSE(points(1, 1, 1, "1.1").found);
  EXPECT_TRUE(PointsChangedFlagAccess(s().define, 0));
}

TEST_F(PointRulesScreenTest, EscapeAsksOnlyAfterAChange) {
  // A change then Esc: the question, No back into the form, Esc and Yes leave it unsaved.
  run("<Enter><Enter><Enter><Enter><Enter><Enter><F8>9<Enter><Esc><Dump><Enter><Esc>Y<Enter>"
      "<Ins><Esc><Dump><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "Escape Without Saving"));
  EXPECT_FALSE(shown(1, "Escape Without Saving"));  // an untouched new form closes at once
  EXPECT_TRUE(shown(1, "PNX POINT ASSIGNMENT RANGES"));
  EXPECT_EQ(rules("10101").front()[point_field::Points], "3");
  EXPECT_FALSE(PointsChangedFlagAccess(s().define, 0));
}

TEST_F(PointRulesScreenTest, DeleteARule) {
  // No is preselected; then Yes deletes the highlighted rule (innings pitched 1.0-2.2).
  run("<Enter><Del><Dump><Enter><Del>Y<Enter><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "Delete Point Assignment"));
  EXPECT_EQ(count("10101"), 5u);
  EXPECT_FALSE(points(1, 1, 1, "2.0").found);
  EXPECT_EQ(count("1"), 30u);
}

TEST_F(PointRulesScreenTest, MassDeleteMarkedRules) {
  // Strikeouts and walks allowed of the pitcher are the first two increment rules.
  run("B<Enter><F5><F2><F2><F3><Dump><Enter><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "Delete Selected Point Assignments"));
  EXPECT_EQ(count("2"), 85u);
  EXPECT_FALSE(points(1, 1, 2, "5").found);
  EXPECT_FALSE(points(1, 1, 3, "5").found);
  EXPECT_TRUE(points(1, 1, 4, "1").found);
  EXPECT_FALSE(std::filesystem::exists(dir.file("TEMP11.I01")));  // the marks are gone
}

TEST_F(PointRulesScreenTest, MassDeleteEveryRuleOfTheKind) {
  run("B<Enter><F5><F5><F3><Enter><Esc><Esc>");
  EXPECT_EQ(count("2"), 0u);
  EXPECT_EQ(count("1"), 31u);  // the ranges stay
}

// Esc while the marked rules are deleted asks "Abort Deletion"; Yes stops before the next rule.
TEST_F(PointRulesScreenTest, MassDeleteCanBeAborted) {
  run("B<Enter><F5><F5><F3><Enter><!Esc>Y<Enter><Esc><Esc>");
  EXPECT_EQ(count("2"), 87u);
  EXPECT_FALSE(std::filesystem::exists(dir.file("TEMP11.I01")));
}

TEST_F(PointRulesScreenTest, MassDeleteEscapeWithMarksAsks) {
  run("B<Enter><F5><F2><Esc><Dump><Enter><Esc>Y<Enter><F5><Esc><Dump><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "Escape Without Deleting"));
  EXPECT_FALSE(shown(1, "Escape Without Deleting"));  // no marks: Esc leaves at once
  EXPECT_EQ(count("2"), 87u);
}

TEST_F(PointRulesScreenTest, FindAPositionsRules) {
  // The list holds the positions with a code: Pitcher, Catcher, ...
  run("<Enter><F10><Dump><Down><Enter><Dump><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "Select Position to Find"));
  EXPECT_TRUE(shown(0, "Designated Hitter"));
  EXPECT_NE(rowBelow(dumps[1], "---Range---").find("C      Batting Average"), std::string::npos)
      << dumps[1];
}

// F10 on the position field: the position list, then the play types from the position's group.
TEST_F(PointRulesScreenTest, ListsFillTheForm) {
  run("<Enter><Ins><F10><Down><Enter><Dump><Enter>"  // Catcher: the list opens on batting average
      ".26<Enter>.27<Enter>1<Enter><End>"
      "<Ins><F10><Enter><Enter>"                     // Pitcher: on innings pitched
      ".1<Enter>.2<Enter>2<Enter><End><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "Select Play Type"));
  EXPECT_TRUE(shown(0, "Position.: 2  Catch")) << dumps[0];  // the list covers the rest
  bool catcher = false;
  for (const Fields& f : rules("10215")) catcher = catcher || f[point_field::Lower] == "0.260";
  EXPECT_TRUE(catcher);
  EXPECT_EQ(points(1, 1, 1, "0.2").points, 2);
}

TEST_F(PointRulesScreenTest, HelpForTheBrowserAndTheFields) {
  run("<Enter><F1><Dump><Esc><Ins><F1><Dump><Esc><Esc><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "Point Assignment Ranges")) << dumps[0];
  EXPECT_TRUE(shown(1, "Position")) << dumps[1];
  EXPECT_TRUE(shown(1, "scores for")) << dumps[1];
}

}  // namespace
}  // namespace pn
