#include <gtest/gtest.h>

#include "support/ui_harness.h"

namespace pn {
namespace {
using test::UiHarness;

const std::vector<std::string> kMainMenu = {
    "A!League Set Up",         "B!Draft Night",           "C!Select Starting Lineups",
    "D!Make Trades",           "E!Release a Player",      "F!Disabled List",
    "G!Update Weekly Scoring", "H!Fantasy Reports",       "I!File Indexing",
    "X!END PNX PROGRAM"};
const std::vector<std::string> kIndexMenu = {
    "A!Player File",  "B!Play File",            "C!Franchise File",
    "D!Team File",    "E!Roster Transaction File", "F!Point Assignment File",
    "G!Division File", "H!Help File",           "X!MAIN MENU"};

TEST(UiOptionMenu, LayoutOneGolden) {
  UiHarness h("<Down><Dump><Esc>");
  h.ui.titleBlock("MAIN MENU");
  std::string before = h.screen.dump();
  int current = 0;
  EXPECT_EQ(h.ui.optionMenu("Select Option", kMainMenu, 1, 0, 4, current, "60",
                            "F1=Help!F2=Change Week!"),
            0);
  ASSERT_EQ(h.dumps.size(), 1u);
  UiHarness::expectGolden("ui_menu_layout1", h.dumps[0]);
  EXPECT_EQ(current, 2);
  EXPECT_EQ(h.screen.dump(), before);  // window and key line gone
  EXPECT_EQ(h.ui.windowCount(), 0);
}

TEST(UiOptionMenu, LayoutTwoOddCountGolden) {
  UiHarness h("<Dump><Esc>");
  h.ui.titleBlock("FILE INDEXING");
  int current = 9;
  h.ui.optionMenu("Select Option", kIndexMenu, 2, 1, 4, current, "", "F1=Help!!");
  ASSERT_EQ(h.dumps.size(), 1u);
  UiHarness::expectGolden("ui_menu_layout2", h.dumps[0]);
}

TEST(UiOptionMenu, HighlightAttributes) {
  UiHarness h("<Down><Dump><Esc>");
  int current = 1;
  h.ui.optionMenu("Select Option", kMainMenu, 1, 0, 4, current);
  ASSERT_EQ(h.shots.size(), 1u);
  const Screen& s = h.shots[0];
  // Window at rows 8..21, columns 24..55 in colour set 4; option 2 on row 12, the bar across
  // its hot key (column 27) and label (to column 52).
  EXPECT_EQ(s.cell(8, 24).attr, 113);   // frame
  EXPECT_EQ(s.cell(9, 35).attr, 121);   // title
  EXPECT_EQ(s.cell(12, 26).attr, 113);
  EXPECT_EQ(s.cell(12, 27).attr, 31);
  EXPECT_EQ(s.cell(12, 52).attr, 31);
  EXPECT_EQ(s.cell(12, 53).attr, 113);
  EXPECT_EQ(s.cell(11, 27).attr, 113);  // option 1 no longer highlighted
}

struct MenuCase {
  const char* script;
  int current;      // in
  const char* extra;
  int result;
  int currentOut;
};

TEST(UiOptionMenu, KeysOfLayoutOne) {
  const MenuCase cases[] = {
      {"<Enter>", 0, "", 1, 1},         // current 0 becomes 1
      {"c<Esc>", 1, "", 0, 3},          // a hot key moves only
      {"C<Enter>", 1, "", 3, 3},        // Enter chooses
      {"<Down><Down><Enter>", 1, "", 3, 3},
      {"<Up><Enter>", 1, "", 1, 1},     // not past the first
      {"X<Down><Enter>", 1, "", 10, 10},  // nor past the last
      {"Q<Tab><Enter>", 2, "", 2, 2},   // other keys do nothing
      {"<F2>", 4, "60", 60, 4},         // an extra key ends the menu with its code
      {"<<<Enter>", 1, "60", 1, 1},     // the character '<' (60) is not F2
      {"<Ins>", 1, "8283", 82, 1},
      {"<Del>", 1, "8283", 83, 1},
      {"<Home>", 1, "6771", 71, 1},
      {"<Right><Enter>", 1, "6771", 1, 1},  // 77 occurs only at an even position
      {"<Esc>", 5, "", 0, 5},
      {"<Enter>", 12, "", 10, 10},      // a current option past the end is the last
  };
  for (const auto& c : cases) {
    UiHarness h(c.script);
    int current = c.current;
    EXPECT_EQ(h.ui.optionMenu("Select Option", kMainMenu, 1, 0, 4, current, c.extra), c.result)
        << c.script;
    EXPECT_EQ(current, c.currentOut) << c.script;
    EXPECT_TRUE(h.keysUsed()) << c.script;
  }
}

TEST(UiOptionMenu, KeysOfLayoutTwoNeverEnterTheEmptyCell) {
  const MenuCase cases[] = {
      {"<Right><Enter>", 1, "", 6, 6},
      {"<Right><Enter>", 5, "", 5, 5},  // the cell beside option 5 is empty
      {"<Down><Enter>", 9, "", 9, 9},   // so is the one below option 9
      {"<Down><Enter>", 5, "", 6, 6},   // Down goes on by number into the right column
      {"<Left><Enter>", 8, "", 3, 3},
      {"<Left><Enter>", 3, "", 3, 3},
      {"<Right><Right><Enter>", 4, "", 9, 9},
      {"x<Enter>", 1, "", 9, 9},
  };
  for (const auto& c : cases) {
    UiHarness h(c.script);
    int current = c.current;
    EXPECT_EQ(h.ui.optionMenu("Select Option", kIndexMenu, 2, 1, 4, current, c.extra), c.result)
        << c.script << " from " << c.current;
    EXPECT_EQ(current, c.currentOut) << c.script << " from " << c.current;
  }
}

TEST(UiOptionMenu, F1CallsTheHelpHookWithTheHighlightedOption) {
  UiHarness h("<F1><Down><Down><F1><Enter>");
  std::vector<int> topics;
  int current = 1;
  EXPECT_EQ(h.ui.optionMenu("Select Option", kMainMenu, 1, 0, 4, current), 1 + 2);
  h.keys("<F1><Esc>");
  EXPECT_EQ(h.ui.optionMenu("Select Option", kMainMenu, 1, 0, 4, current), 0);  // no hook: nothing
  h.ui.setHelpHook([&](int topic) { topics.push_back(topic); });
  h.keys("<F1><Down><F1><Esc>");
  h.ui.optionMenu("Select Option", kMainMenu, 1, 0, 4, current);
  EXPECT_EQ(topics, (std::vector<int>{3, 4}));
}

// The window of kMainMenu spans rows 8..21 and columns 24..55; option i is on row 10 + i.
TEST(UiOptionMenu, AClickHighlightsTheRowUnderItAndASecondOneChoosesIt) {
  const MenuCase cases[] = {
      {"<Click:12,40><Enter>", 1, "", 2, 2},         // highlights only; Enter chooses
      {"<Click:12,40><Click:12,27>", 1, "", 2, 2},   // the highlighted row's click chooses
      {"<Click:11,54>", 1, "", 1, 1},                // at once on the row already highlighted
      {"<Click:20,25><Up><Enter>", 1, "", 9, 9},     // the whole width inside the frame counts
      {"<Click:1,1><Enter>", 3, "", 3, 3},           // outside the window: nothing
      {"<Click:12,24><Click:12,55><Enter>", 1, "", 1, 1},  // on the frame: nothing
      {"<Click:9,40><Click:10,40><Click:21,40><Enter>", 4, "", 4, 4},  // title, separator, bottom
      {"<RClick><Enter>", 5, "", 5, 5},              // the right button is no key in a menu
  };
  for (const auto& c : cases) {
    UiHarness h(c.script);
    int current = c.current;
    EXPECT_EQ(h.ui.optionMenu("Select Option", kMainMenu, 1, 0, 4, current, c.extra), c.result)
        << c.script;
    EXPECT_EQ(current, c.currentOut) << c.script;
    EXPECT_TRUE(h.keysUsed()) << c.script;
  }
}

TEST(UiOptionMenu, ClicksInLayoutTwoFindTheColumnAndSkipTheGapsAndTheEmptyCell) {
  // kIndexMenu in two columns with spacing 1: rows 8..20, columns 9..71; options 1-5 on the
  // left from row 11 every second row, 6-9 on the right from column 43.
  const MenuCase cases[] = {
      {"<Click:13,20><Enter>", 1, "", 2, 2},
      {"<Click:13,45><Click:13,60>", 1, "", 7, 7},
      {"<Click:12,20><Enter>", 1, "", 1, 1},   // the blank row between two options
      {"<Click:19,45><Enter>", 1, "", 1, 1},   // the empty cell beside option 5
      {"<Click:19,40><Click:19,40>", 1, "", 5, 5},
  };
  for (const auto& c : cases) {
    UiHarness h(c.script);
    int current = c.current;
    EXPECT_EQ(h.ui.optionMenu("Select Option", kIndexMenu, 2, 1, 4, current, c.extra), c.result)
        << c.script;
    EXPECT_EQ(current, c.currentOut) << c.script;
  }
}

TEST(UiOptionMenu, ThePointersMovesLeaveTheHighlight) {
  UiHarness h;
  // A move script cannot be written as text: feed events through a keyboard of our own.
  struct Events : Keyboard {
    std::deque<InputEvent> q;
    InputEvent next() override {
      if (q.empty()) throw ScriptEnded{};
      auto e = q.front();
      q.pop_front();
      return e;
    }
    std::optional<InputEvent> poll() override { return std::nullopt; }
    std::optional<InputEvent> waitFor(double) override { return std::nullopt; }
  } events;
  for (int row : {10, 11, 12, 12, 11, 15}) events.q.push_back(InputEvent{InputEvent::Kind::Move, {}, row, 40});
  events.q.push_back(InputEvent{InputEvent::Kind::Key, key::Enter});
  Ui ui(h.screen, events, h.system, h.league);
  int current = 3;
  EXPECT_EQ(ui.optionMenu("Select Option", kMainMenu, 1, 0, 4, current), 3);
}

}  // namespace
}  // namespace pn
