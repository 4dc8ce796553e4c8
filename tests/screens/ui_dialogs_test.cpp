#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/ui_dialogs.h"

namespace pn {
namespace {
using test::UiHarness;

TEST(UiErrorBox, KindsGolden) {
  struct {
    int kind;
    const char* text;
    const char* golden;
  } cases[] = {
      {1, "Please Set Up Your League First", "ui_error_kind1"},
      {2, "System Tables are Corrupted", "ui_error_kind2"},
      {3, "You Need At Least 100K of Free!Disk Space to Run the PNX.!You Must Free Up About 12K of Disk Space",
       "ui_error_kind3"},
  };
  for (const auto& c : cases) {
    UiHarness h("<Dump><F10>");
    h.ui.titleBlock("MAIN MENU");
    std::string before = h.screen.dump();
    h.ui.errorBox(c.text, c.kind);
    // Guards the dumps[0] and shots[0] reads below, which would be out of range if the box had
    // ended without reaching <Dump>.
    ASSERT_EQ(h.dumps.size(), 1u) << c.kind;
    UiHarness::expectGolden(c.golden, h.dumps[0]);
    EXPECT_EQ(h.screen.dump(), before) << c.kind;
    // The box is drawn in the error attributes; colour set 0 is itself again afterwards.
    const Screen& s = h.shots[0];
    // Finds the box's top frame by its double horizontal line (205) in column 40. Rows 1 to 5 are
    // skipped so that a line in the title block is not taken for it.
    int top = 0;
    for (int r = 1; r <= 25 && !top; ++r)
      if (s.cell(r, 40).ch == 205 && r > 5) top = r;
    ASSERT_GT(top, 0);
    // An attribute is background * 16 + foreground: 96 is 6 * 16 + 0 for the frame, 111 is 6 * 16
    // + 15 for the text on the same background.
    EXPECT_EQ(s.cell(top, 40).attr, 96) << c.kind;
    EXPECT_EQ(s.cell(top + 1, 40).attr, 111) << c.kind;
    EXPECT_EQ(s.cell(top + 3, 40).attr, 111) << c.kind;
    EXPECT_EQ(h.ui.colour(Role::Frame, 0), 112);
    EXPECT_EQ(h.ui.colour(Role::Title, 0), 113);
  }
}

TEST(UiErrorBox, KindTwoAndThreeWaitForF10Only) {
  for (int kind : {2, 3, 0}) {
    UiHarness h("<Esc><Enter>a<Click:12,40><F10>z");
    h.ui.errorBox("Printer Not Ready", kind);
    EXPECT_EQ(h.keyboard.next().key, Key{'z'}) << kind;  // everything up to F10 was swallowed
  }
}

TEST(UiErrorBox, KindOneWaitsTwoSecondsOrAKeyThenDiscards) {
  UiHarness h("x");  // in a script time does not pass, and x was not typed ahead
  h.ui.errorBox("Please Set Up Your League First", 1);
  EXPECT_EQ(h.keyboard.next().key, Key{'x'});

  // Enter ends the pause, a and b are thrown away, and x survives because it is not typed ahead.
  h.keys("<!Enter><!a><!b>x");  // the first typed-ahead key ends the pause, the rest is discarded
  h.ui.errorBox("Please Set Up Your League First", 1);
  EXPECT_EQ(h.keyboard.next().key, Key{'x'});
}

TEST(UiErrorBox, KindZeroIsTheWarningAndABoxAfterAnEditSetsSelectNextField) {
  UiHarness h("<Dump><F10><Enter><F10>");
  // Cleared first, so that the true at the end can only come from the box that follows the edit.
  h.league.selectNextField = false;
  h.ui.errorBox("Incomplete Record", 0);
  EXPECT_NE(h.dumps[0].find("- Warning - Press 'F10' To Continue"), std::string::npos);
  EXPECT_FALSE(h.league.selectNextField);  // about no field
  h.ui.editField("", "12", 5, 10, 10, false, 0);
  h.ui.errorBox("Invalid Number", 2);
  EXPECT_TRUE(h.league.selectNextField);
}

TEST(UiMessageBox, CentredLinesStayUntilClosed) {
  UiHarness h;
  h.ui.paintBackground();
  std::string before = h.screen.dump();
  int box = h.ui.messageBox("LOADING SET UP PROGRAM", 4, true);
  ASSERT_EQ(box, 1);
  // 22 characters: w = 24, left = round(55 / 2) = 28, top = round(22 / 2) = 11; one blank each side.
  const Window* w = h.ui.window(box);
  EXPECT_EQ(w->left, 28);
  EXPECT_EQ(w->right, 53);
  EXPECT_EQ(w->top, 11);
  EXPECT_EQ(w->bottom, 13);
  EXPECT_EQ(h.text(12, 30, 51), "LOADING SET UP PROGRAM");
  // 0x80 is the blink bit, added to the plain text attribute 113.
  EXPECT_EQ(h.attr(12, 30), 113 | 0x80);  // blinking text of colour set 4
  h.ui.closeWindow(box);
  EXPECT_EQ(h.screen.dump(), before);

  box = h.ui.messageBox("Checking Files!Please Wait", 3, false);
  // Halves round to the even neighbour: 10.5 gives 10 here, while 27.5 gave column 28 above.
  // Rounding halves up would move this box down a row.
  EXPECT_EQ(h.ui.window(box)->top, 10);  // round(21 / 2) = 10
  EXPECT_EQ(h.attr(11, 40), 63);          // steady text of colour set 3
}

TEST(UiChoiceBox, KeysAndCurrentChoice) {
  // Esc returns 0 but leaves current where the bar had moved, so "Y<Esc>" from 2 gives 0 and 1.
  // Two Downs from choice 1 of 2 end on 2, as the bar stops at the last choice instead of
  // wrapping. A start outside 1..2 is pulled to the nearer end.
  struct {
    const char* script;
    int current, result, currentOut;
  } cases[] = {
      {"<Enter>", 2, 2, 2},   {"y<Enter>", 2, 1, 1}, {"Y<Esc>", 2, 0, 1},
      {"<Up><Enter>", 2, 1, 1}, {"<Down><Down><Enter>", 1, 2, 2},
      {"<Enter>", 5, 2, 2},   // above the count: the count
      {"<Enter>", 0, 1, 1},   {"q<Enter>", 1, 1, 1},
  };
  for (const auto& c : cases) {
    UiHarness h(c.script);
    int current = c.current;
    EXPECT_EQ(h.ui.choiceBox("ARE YOU SURE?", "YES!NO", 4, current), c.result) << c.script;
    EXPECT_EQ(current, c.currentOut) << c.script;
    EXPECT_EQ(h.ui.windowCount(), 0);
  }
}

TEST(UiChoiceBox, AClickHighlightsTheChoiceUnderItAndASecondOneChoosesIt) {
  // "Output To": the window spans rows 10..16 and columns 34..47; choice i is on row 12 + i.
  struct {
    const char* script;
    int current, result, currentOut;
  } cases[] = {
      {"<Click:14,40><Enter>", 1, 2, 2},
      {"<Click:15,35><Click:15,46>", 1, 3, 3},
      {"<Click:13,40>", 1, 1, 1},  // on the highlighted choice: chosen at once
      {"<Click:12,40><Click:14,34><Click:16,40><Click:3,3><RClick><Enter>", 2, 2, 2},  // nothing
  };
  for (const auto& c : cases) {
    UiHarness h(c.script);
    int current = c.current;
    EXPECT_EQ(h.ui.choiceBox("Output To", "A  Printer!B  Screen!C  Disk", 4, current), c.result)
        << c.script;
    EXPECT_EQ(current, c.currentOut) << c.script;
    EXPECT_TRUE(h.keysUsed()) << c.script;
  }
}

TEST(UiChoiceBox, Layout) {
  UiHarness h("<Dump><Esc>");
  h.ui.paintBackground();
  int current = 1;
  h.ui.choiceBox("Output To", "A  Printer!B  Screen!C  Disk", 4, current);
  // Longest text 10: window 14 wide at columns 34..47; top round(21 / 2) = 10 raised to 8 at least.
  EXPECT_EQ(h.shots[0].cell(10, 34).ch, 201);
  EXPECT_EQ(h.shots[0].cell(10, 47).ch, 187);
  EXPECT_EQ(h.shots[0].cell(16, 34).ch, 200);
  EXPECT_EQ(h.ch(11, 40), 177);  // closed again
  EXPECT_NE(h.dumps[0].find("║ Output To  ║"), std::string::npos);
  EXPECT_NE(h.dumps[0].find("║ A  Printer ║"), std::string::npos);
  // The title is on row 11 and the choices start on row 13, so choices 1 and 2 are compared on
  // rows 13 and 14.
  EXPECT_EQ(h.shots[0].cell(13, 36).attr, 31);   // bar on choice 1
  EXPECT_EQ(h.shots[0].cell(14, 36).attr, 113);
}

TEST(UiAbortRequested, OnlyTypedAheadEscAsks) {
  UiHarness h("x");
  EXPECT_FALSE(h.ui.abortRequested("Abort Process"));  // nothing waiting
  EXPECT_EQ(h.keyboard.next().key, Key{'x'});

  h.keys("<!a>x");
  EXPECT_FALSE(h.ui.abortRequested("Abort Process"));  // another key is consumed
  EXPECT_EQ(h.keyboard.next().key, Key{'x'});

  h.keys("<!Esc><!b><Enter>");  // pending keys discarded; No is highlighted
  EXPECT_FALSE(h.ui.abortRequested("Abort Process"));
  // An empty script proves that b was discarded and Enter answered the question.
  EXPECT_TRUE(h.keysUsed());

  h.keys("<!Esc>y<Enter>");
  EXPECT_TRUE(h.ui.abortRequested("Abort Process"));

  UiDialogs dialogs(h.ui);  // the same through the store's interface
  h.keys("<!Esc><Up><Enter>");
  EXPECT_TRUE(dialogs.abortRequested("ABORT FILE INDEX ROUTINE"));
}

TEST(UiWindows, ClosingInReverseOrderRestoresTheScreen) {
  UiHarness h;
  h.ui.titleBlock("MAIN MENU");
  h.ui.keyLines(" ", " ", "F1=Help!F2=Change Week!");
  std::vector<std::string> stages{h.screen.dump()};
  int a = h.ui.openWindow(6, 10, 15, 50, 1);
  stages.push_back(h.screen.dump());
  // Overlaps the first window on rows 10 to 15, columns 30 to 50, so closing it must bring back
  // that window's cells and not just the background.
  int b = h.ui.openWindow(10, 30, 20, 70, 2, "", "", 1, 3, 2);
  stages.push_back(h.screen.dump());
  int c = h.ui.messageBox("One!Two!Three", 3, false);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  h.ui.closeWindow(c);
  EXPECT_EQ(h.screen.dump(), stages[2]);
  h.ui.closeWindow(b);
  EXPECT_EQ(h.screen.dump(), stages[1]);
  h.ui.closeWindow(a);
  EXPECT_EQ(h.screen.dump(), stages[0]);
  EXPECT_EQ(h.attr(25, 6), 49);  // attributes come back too
}

TEST(UiWindows, ThirteenthWindowIsRefusedAndDrawsNothing) {
  UiHarness h;
  h.ui.paintBackground();
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(h.ui.openWindow(i, i, i + 5, i + 20, 0), i);
  std::string full = h.screen.dump();
  // The limit is 12 open windows. A refused call returns 0 and must leave the screen untouched,
  // for message boxes too.
  EXPECT_EQ(h.ui.openWindow(1, 1, 25, 80, 0), 0);
  EXPECT_EQ(h.ui.messageBox("No room", 3, false), 0);
  EXPECT_EQ(h.screen.dump(), full);
  h.ui.closeWindow(1);  // closing a lower window closes those above it as well
  EXPECT_EQ(h.ui.windowCount(), 0);
  EXPECT_EQ(h.ch(3, 3), 177);
}

TEST(UiWindows, OpenWindowRowsAndColumns) {
  UiHarness h;
  // Column widths come as two digits each, 08, 20 and 03. With a gap of 2 from column 3 the starts
  // are 3, 3 + 8 + 2 = 13 and 13 + 20 + 2 = 35. The 2 in "121" right-aligns the second column.
  int w = h.ui.openWindow(5, 10, 14, 60, 1, "082003", "121", 2, 3, 2);
  const Window* win = h.ui.window(w);
  ASSERT_NE(win, nullptr);
  // Of the window's 10 rows, 3 at the top and 2 at the bottom are taken, frames included. That
  // leaves 5 for the list, the first being window row 4, screen row 8.
  EXPECT_EQ(win->listRows(), 5);
  EXPECT_EQ(win->listRow(1), 4);
  ASSERT_EQ(win->columns.size(), 3u);
  EXPECT_EQ(win->columns[0].start, 3);
  EXPECT_EQ(win->columns[1].start, 13);
  EXPECT_EQ(win->columns[2].start, 35);
  EXPECT_TRUE(win->columns[1].rightAligned);
  EXPECT_EQ(h.attr(6, 20), 27);   // header row (inside the top frame): title colour
  EXPECT_EQ(h.attr(7, 20), 27);
  EXPECT_EQ(h.attr(8, 20), 31);   // body: text colour
  EXPECT_EQ(h.attr(12, 20), 31);
  EXPECT_EQ(h.attr(13, 20), 27);  // footer row above the bottom frame
  EXPECT_EQ(h.attr(14, 20), 16);  // frame
  EXPECT_EQ(h.ch(5, 10), 201);
  EXPECT_EQ(h.ch(14, 60), 188);
}

TEST(UiProgress, CounterAndProgressWindows) {
  UiHarness h;
  int c = h.ui.counterWindow("RE-INDEXING PLAYER FILE", "AT RECORD", 6, 3, false);
  const Window* w = h.ui.window(c);
  // Width max(23 + 4, 9 + 6 + 6) = 27, left 26, rows 8..16.
  EXPECT_EQ(w->left, 26);
  EXPECT_EQ(w->right, 52);
  EXPECT_EQ(w->top, 8);
  EXPECT_EQ(w->bottom, 16);
  EXPECT_EQ(h.text(9, 28, 50), "RE-INDEXING PLAYER FILE");
  EXPECT_EQ(h.text(12, 28, 37), "AT RECORD:");
  EXPECT_EQ(h.text(15, 31, 46), "Do Not Interrupt");
  h.ui.showCounter(c, "001234");
  EXPECT_EQ(h.text(12, 28, 45), "AT RECORD: 001234 ");
  // A shorter value is padded to the counter's 6 places, otherwise digits of 001234 would remain
  // behind it.
  h.ui.showCounter(c, "12");
  EXPECT_EQ(h.text(12, 28, 45), "AT RECORD: 12     ");
  h.ui.closeWindow(c);

  int p = h.ui.progressWindow("Creating Report File", 3, true);
  w = h.ui.window(p);
  // Width 37, left 21; bar of 27 characters from column 5.
  EXPECT_EQ(w->left, 21);
  EXPECT_EQ(w->right, 57);
  EXPECT_EQ(h.text(12, 23, 24), "0%");
  EXPECT_EQ(h.ch(12, 25), 250);
  EXPECT_EQ(h.ch(12, 51), 250);
  EXPECT_EQ(h.text(12, 52, 55), "100%");
  EXPECT_EQ(h.text(15, 33, 44), "ESC To Abort");
  // The bar starts at column 25, so 13 characters fill columns 25 to 37 and column 38 stays
  // unfilled.
  h.ui.advanceProgress(p, 10, 5);  // 27 * 5 / 10 = 13 whole characters
  EXPECT_EQ(h.ch(11, 25 + 12), 219);
  EXPECT_NE(h.ch(11, 25 + 13), 219);
  h.ui.advanceProgress(p, 10, 3);  // never goes back
  EXPECT_EQ(h.ch(11, 25 + 12), 219);
  // 27 * 99 / 10 would be 267 characters; the bar stops at its 27th, column 51.
  h.ui.advanceProgress(p, 10, 99);  // never beyond the bar
  EXPECT_EQ(h.ch(11, 51), 219);
  EXPECT_NE(h.ch(11, 52), 219);
  h.ui.closeWindow(p);
  EXPECT_EQ(h.ui.windowCount(), 0);
}

TEST(UiSignal, BellsThroughTheScreen) {
  // Counts the beeps. The Ui is put together by hand below so that it draws on this screen.
  struct Bell : HeadlessScreen {
    int bells = 0;
    void beep() override { ++bells; }
  } screen;
  test::SwitchKeyboard keys;
  keys.load("<F10>");
  test::FakeSystem system;
  LeagueState league;
  Ui ui(screen, keys, system, league);
  ui.errorBox("x", 2);                       // signal 1
  ui.closeWindow(ui.messageBox("y", 3, false));  // signal 6
  ui.closeWindow(ui.messageBox("z", 3, true));   // blinking: no signal
  EXPECT_EQ(screen.bells, 2);
}

}  // namespace
}  // namespace pn
