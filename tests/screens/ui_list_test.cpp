#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/ui_text.h"

namespace pn {
namespace {
using test::UiHarness;

std::vector<std::string> weeks(int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back("Week " + std::to_string(i));
  return v;
}

ListOptions weekPicker(int current, int visible = 5) {
  ListOptions o;
  o.title = "Enter Current Week of the Season";
  o.visibleRows = visible;
  o.columnWidth = 10;
  o.colourSet = 4;
  o.current = current;
  return o;
}

TEST(UiListWindow, Golden) {
  UiHarness h("<Dump><Esc>");
  h.ui.titleBlock("MAIN MENU");
  h.ui.keyLines(" ", " ", "!ESC=Return!");
  auto entries = weeks(9);
  auto o = weekPicker(9, 7);
  EXPECT_EQ(h.ui.listWindow(entries, o), key::Esc);
  UiHarness::expectGolden("ui_list_window", h.dumps[0]);
  // 36 wide (title + 4), 11 high: columns 22..57, rows 8..18; the bar on week 9, the last row.
  const Screen& s = h.shots[0];
  EXPECT_EQ(s.cell(8, 22).ch, 201);
  EXPECT_EQ(s.cell(18, 57).ch, 188);
  EXPECT_EQ(s.cell(17, 25).attr, 31);
  EXPECT_EQ(s.cell(17, 56).attr, 31);
  EXPECT_EQ(s.cell(16, 25).attr, 113);
}

// The rows a list shows and where the bar starts: read back with a <Dump>.
struct Start {
  int count, visible, current;
  int firstShown;  // entry on the first row
  int barRow;
};

TEST(UiListWindow, InitialPositions) {
  const Start cases[] = {
      {10, 5, 0, 1, 1},   // no current entry: first row of the first entry
      {10, 5, -3, 1, 1},
      {10, 5, 1, 1, 1},
      {10, 5, 3, 3, 1},   // the list starts at the current entry
      {10, 5, 6, 6, 1},   // exactly a full last window
      {10, 5, 8, 6, 3},   // would run past the end: a full last window, bar on the entry
      {10, 5, 10, 6, 5},
      {4, 7, 3, 1, 3},    // all fit: from entry 1, bar on the current entry
      {4, 7, 9, 1, 4},
  };
  for (const auto& c : cases) {
    UiHarness h("<Dump><Enter>");
    auto entries = weeks(c.count);
    auto o = weekPicker(c.current, c.visible);
    h.ui.listWindow(entries, o);
    EXPECT_EQ(h.ui.windowCount(), 0);
    EXPECT_EQ(o.visibleRows, std::min(c.visible, c.count));
    const int top = roundHalfEven(27 - (o.visibleRows + 4), 2), firstRow = top + 3;
    std::string want = "Week " + std::to_string(c.firstShown) + " ";
    EXPECT_NE(h.shots[0].rowText(firstRow).find(want), std::string::npos)
        << "count " << c.count << " current " << c.current;
    int barRow = 0;
    for (int i = 1; i <= o.visibleRows; ++i)
      if (h.shots[0].cell(firstRow + i - 1, 40).attr == 31) barRow = i;
    EXPECT_EQ(barRow, c.barRow) << "count " << c.count << " current " << c.current;
    EXPECT_EQ(o.chosen, "Week " + std::to_string(c.firstShown + c.barRow - 1));
  }
}

struct Moves {
  const char* script;
  int current;
  const char* chosen;
};

TEST(UiListWindow, Scrolling) {
  const Moves cases[] = {
      {"<Down><Down><Down><Down><Enter>", 1, "Week 5"},
      {"<Down><Down><Down><Down><Down><Enter>", 1, "Week 6"},   // scrolls by one at the last row
      {"<PgDn><Enter>", 1, "Week 6"},                           // a window's height
      {"<PgDn><PgDn><Enter>", 1, "Week 6"},                     // nothing lies beyond
      {"<Down><PgDn><Enter>", 1, "Week 7"},                     // the bar keeps its row
      {"<PgDn><Down><Down><Down><Down><Down><Down><Enter>", 1, "Week 10"},  // stops on the last
      {"<PgDn><PgUp><Enter>", 1, "Week 1"},
      {"<PgUp><Up><Enter>", 1, "Week 1"},
      {"<Up><Enter>", 8, "Week 7"},
      {"<Up><Up><Up><Enter>", 8, "Week 5"},                     // scrolls back at the first row
      {"x<Tab><F1><Enter>", 2, "Week 2"},                       // other keys are ignored
  };
  for (const auto& c : cases) {
    UiHarness h(c.script);
    auto entries = weeks(10);
    auto o = weekPicker(c.current);
    EXPECT_EQ(h.ui.listWindow(entries, o), key::Enter) << c.script;
    EXPECT_EQ(o.chosen, c.chosen) << c.script;
    EXPECT_EQ(o.current, std::stoi(std::string(c.chosen).substr(5))) << c.script;
    EXPECT_TRUE(h.keysUsed()) << c.script;
  }
}

TEST(UiListWindow, EndingKeys) {
  UiHarness h("<Down><Esc>");
  auto entries = weeks(10);
  auto o = weekPicker(4);
  EXPECT_EQ(h.ui.listWindow(entries, o), key::Esc);
  EXPECT_EQ(o.chosen, "");
  EXPECT_EQ(o.current, 4);

  h.keys("<Ins>");
  EXPECT_EQ(h.ui.listWindow(entries, o), key::Ins);
  EXPECT_EQ(o.chosen, "");

  h.keys("<F3><Esc>");  // F3 ends only a list whose caller asks for it
  EXPECT_EQ(h.ui.listWindow(entries, o), key::Esc);
  o.extraKeys = "61";
  h.keys("<Down><F3>");
  EXPECT_EQ(h.ui.listWindow(entries, o), key::F3);
  EXPECT_EQ(o.current, 5);

  h.keys("<RClick>");
  EXPECT_EQ(h.ui.listWindow(entries, o), key::Esc);
}

TEST(UiListWindow, BlankEntriesAtTheEndAreDroppedThoseInsideKept) {
  UiHarness h("<Down><Down><Down><Down><Enter>");
  std::vector<std::string> entries{"Alpha", "", "Gamma", "   ", "", "  "};
  ListOptions o;
  o.title = "Help";
  o.visibleRows = 7;
  o.columnWidth = 40;
  o.colourSet = 9;
  o.current = 1;
  EXPECT_EQ(h.ui.listWindow(entries, o), key::Enter);
  EXPECT_EQ(o.visibleRows, 3);  // Alpha, the blank line and Gamma
  EXPECT_EQ(o.current, 3);
  EXPECT_EQ(o.chosen, "Gamma");

  h.keys("<Down><Enter>");  // a first entry and a count pick a part of the array
  std::vector<std::string> more = weeks(10);
  o = weekPicker(5);
  o.first = 4;
  o.count = 7;
  EXPECT_EQ(h.ui.listWindow(more, o), key::Enter);
  EXPECT_EQ(o.visibleRows, 4);
  EXPECT_EQ(o.chosen, "Week 6");
  EXPECT_EQ(o.current, 6);
}

TEST(UiListWindow, Mouse) {
  // 10 weeks, 5 visible: window rows 9..17 (list rows 12..16), columns 22..57.
  struct {
    const char* script;
    const char* chosen;
  } cases[] = {
      {"<Click:14,30><Click:14,30>", "Week 3"},       // move the bar, then choose
      {"<Click:12,57><Enter>", "Week 1"},             // right frame, first row: Up
      {"<Click:16,57><Enter>", "Week 2"},             // last row: Down
      {"<Click:15,57><Enter>", "Week 6"},             // next-to-last: PgDn
      {"<Click:15,57><Click:13,57><Enter>", "Week 1"},  // second: PgUp
      {"<Click:17,30><Click:20,30><Click:10,30><Enter>", "Week 1"},  // frame and outside ignored
      {"<Click:12,22><Enter>", "Week 1"},             // the left frame is no row
  };
  for (const auto& c : cases) {
    UiHarness h(c.script);
    auto entries = weeks(10);
    auto o = weekPicker(1);
    EXPECT_EQ(h.ui.listWindow(entries, o), key::Enter) << c.script;
    EXPECT_EQ(o.chosen, c.chosen) << c.script;
  }
  // While the highlighted entry is blank every click is ignored.
  UiHarness h("<Click:15,40><Click:15,40><Down><Enter>");
  std::vector<std::string> entries{"", "Beta", "Gamma"};
  ListOptions o;
  o.title = "Pick";
  o.columnWidth = 10;
  o.current = 1;
  EXPECT_EQ(h.ui.listWindow(entries, o), key::Enter);
  EXPECT_EQ(o.chosen, "Beta");
}

TEST(UiListWindow, EditableEditsInPlace) {
  UiHarness h("Hello<Enter>World<Down>Nope<Up><Up><Enter><PgDn><Esc>");
  std::vector<std::string> lines(25, "");
  lines[2] = "third line";
  ListOptions o;
  o.title = "MAINMENU0010";
  o.visibleRows = 7;
  o.columnWidth = 40;
  o.colourSet = 9;
  o.current = 1;
  o.editable = true;
  EXPECT_EQ(h.ui.listWindow(lines, o), key::Esc);
  EXPECT_EQ(o.visibleRows, 7);  // blank entries are not dropped
  // Enter keeps a line and moves down; Down and Up give the line back its old value and move.
  EXPECT_EQ(lines[0], "Hello");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "third line");
  EXPECT_EQ(o.current, 9);  // PgDn scrolled a window's height from line 2
  EXPECT_TRUE(h.keysUsed());
}

}  // namespace
}  // namespace pn
