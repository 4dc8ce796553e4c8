/*
 * Drives selectionList with scripted keys and clicks, then checks the returned key and entry, the
 * caller's marks and the captured screens. A <Dump> in a script saves the screen both as text in
 * h.dumps and as cells in h.shots; entryOn, markedOn and barEntry read those cells by position, so
 * they depend on the window geometry set by options. Captures pile up within a test, which is why
 * the loop over several runs clears both first.
 */
#include "ui/selection_list.h"

#include <gtest/gtest.h>

#include "support/ui_harness.h"

namespace pn {
namespace {

// Twelve positions, eight rows shown, 25 columns: rows 8..19, columns 24..56; the list rows are
// screen rows 11..18, the mark at column 26 and the entry from column 28.
class SelectionFixture : public ::testing::Test {
 protected:
  std::vector<std::string> entries{"Catcher",   "First Base",  "Second Base", "Third Base",
                                   "Shortstop", "Left Field",  "Center Field", "Right Field",
                                   "Designated Hitter", "Starting Pitcher", "Relief Pitcher",
                                   "Utility"};
  SelectionOptions options{"Select Positions to Print", 4, 8, 25};

  // A list that still wants a key after the script is recorded as a failure and the exception
  // stops here; the default result is returned, so the caller's remaining checks still run.
  SelectionResult run(std::vector<bool>& bits, const std::string& script) {
    h.keys(script);
    SelectionResult r;
    try {
      r = selectionList(h.ui, entries, bits, options);
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the list wanted more keys than: " << script;
    }
    return r;
  }

  // The entry on list row i (1-based) of a screen, trimmed, and whether it is marked.
  static std::string entryOn(const Screen& s, int i) {
    std::string t;
    for (int c = 28; c <= 52; ++c) t += static_cast<char>(s.cell(10 + i, c).ch);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  static bool markedOn(const Screen& s, int i) { return s.cell(10 + i, 26).ch == 'X'; }
  // Finds the bar by the colour of each row's first entry cell, so it works on a scrolled list
  // too; an empty string means no row is highlighted.
  std::string barEntry(const Screen& s) const {
    for (int i = 1; i <= 8; ++i)
      if (s.cell(10 + i, 28).attr == h.ui.colour(Role::Bar, 4)) return entryOn(s, i);
    return "";
  }

  test::UiHarness h;
};

TEST_F(SelectionFixture, DrawsTheListAndTheKeyLinesAndRestoresThem) {
  h.ui.titleBlock("FANTASY REPORTS");
  h.ui.keyLines("F1=Help!", "ENTER=Select", "F4=Multiple Selections");
  const std::string before = h.screen.dump();
  // Ten marks for twelve entries: a short vector is accepted. Entry 10 is marked but lies below
  // the eight rows shown.
  std::vector<bool> bits{false, true, false, false, false, false, false, false, false, true};
  SelectionResult r = run(bits, "<Dump><Esc>");
  test::UiHarness::expectGolden("selection_positions", h.dumps.at(0));
  EXPECT_EQ(r.key, key::Esc);
  EXPECT_EQ(h.screen.dump(), before);
  EXPECT_EQ(h.ui.windowCount(), 0);
  // rows 23 and 24 show the background, row 25 the key line
  EXPECT_EQ(h.shots[0].cell(23, 5).ch, kBackgroundChar);
  EXPECT_EQ(h.shots[0].cell(24, 5).ch, kBackgroundChar);
  EXPECT_EQ(h.shots[0].cell(25, 4).ch, 'E');
}

TEST_F(SelectionFixture, EndKeepsTheToggledBitsAndEscPutsThemBack) {
  // Four marks for twelve entries: End hands back twelve, while Esc must restore the original
  // four, length included.
  const std::vector<bool> given{true, false, false, false};
  std::vector<bool> bits = given;
  // toggles entries 1 (set: cleared), 2 and 4
  SelectionResult r = run(bits, "<F1><Down><F1><Down><Down><F1><Dump><End>");
  EXPECT_EQ(r.key, key::End);
  std::vector<bool> want(entries.size(), false);
  want[1] = want[3] = true;
  EXPECT_EQ(bits, want);
  EXPECT_FALSE(markedOn(h.shots[0], 1));
  EXPECT_TRUE(markedOn(h.shots[0], 2));
  EXPECT_FALSE(markedOn(h.shots[0], 3));
  EXPECT_TRUE(markedOn(h.shots[0], 4));

  bits = given;
  r = run(bits, "<F1><Down><F1><Down><Down><F1><Esc>");
  EXPECT_EQ(r.key, key::Esc);
  EXPECT_EQ(bits, given);
}

TEST_F(SelectionFixture, MovesAndEnterReturnTheEntryNumber) {
  // With 12 entries and 8 rows the last window starts at 12 - 8 + 1 = 5, Shortstop. Eight Downs
  // reach entry 9 and scroll the window to 2..9, so First Base is on top; surplus Ups and Downs
  // stop at the ends.
  struct Case {
    const char* keys;
    const char* firstRow;
    int entry;
  } cases[] = {
      {"", "Catcher", 1},
      {"<Up>", "Catcher", 1},
      {"<Down><Down><Down><Down><Down><Down><Down><Down>", "First Base", 9},
      {"<PgDn>", "Shortstop", 5},  // a full last window
      {"<PgDn><PgDn><Down><Down><Down><Down><Down><Down><Down><Down><Down>", "Shortstop", 12},
      {"<PgDn><PgUp>", "Catcher", 1},
      {"<Down><Down><PgDn><PgUp>", "Catcher", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    h.shots.clear(), h.dumps.clear();
    std::vector<bool> bits;
    SelectionResult r = run(bits, std::string(c.keys) + "<Dump><Enter>");
    EXPECT_EQ(r.key, key::Enter);
    EXPECT_EQ(r.entry, c.entry);
    EXPECT_EQ(entryOn(h.shots.at(0), 1), c.firstRow);
    EXPECT_EQ(barEntry(h.shots[0]), entries[static_cast<size_t>(c.entry - 1)]);
    EXPECT_EQ(bits.size(), entries.size());
  }
}

TEST_F(SelectionFixture, EnterKeepsTheToggledBitsForTheNextRound) {
  std::vector<bool> bits;
  SelectionResult r = run(bits, "<Down><F1><Enter>");
  EXPECT_EQ(r.entry, 2);
  EXPECT_TRUE(bits[1]);
  r = run(bits, "<Dump><End>");
  EXPECT_TRUE(markedOn(h.shots.at(0), 2));
}

TEST_F(SelectionFixture, MouseMovesAndChooses) {
  std::vector<bool> bits;
  // row 13 is list row 3; the right frame (column 56) at the last list row scrolls down
  SelectionResult r = run(bits, "<Click:13,30><Dump><Click:18,56><Click:18,56><Dump><Click:15,30>");
  EXPECT_EQ(barEntry(h.shots.at(0)), "Second Base");
  // The two frame clicks moved the bar from entry 3 to 5, still inside the first window, so
  // nothing has scrolled yet.
  EXPECT_EQ(entryOn(h.shots.at(1), 1), "Catcher");
  EXPECT_EQ(barEntry(h.shots[1]), "Shortstop");
  EXPECT_EQ(r.key, key::Enter);  // a click on the highlighted row
  EXPECT_EQ(r.entry, 5);
  r = run(bits, "<RClick>");
  EXPECT_EQ(r.key, key::Esc);
}

TEST_F(SelectionFixture, AnEmptyListEndsOnlyWithEndOrEsc) {
  entries.clear();
  std::vector<bool> bits;
  // F1, Down and Enter must all be ignored: there is no entry to mark, move to or return.
  SelectionResult r = run(bits, "<F1><Down><Enter><End>");
  EXPECT_EQ(r.key, key::End);
  EXPECT_TRUE(bits.empty());
}

}  // namespace
}  // namespace pn
