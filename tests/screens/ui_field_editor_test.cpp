#include <gtest/gtest.h>

#include <functional>

#include "support/ui_harness.h"

namespace pn {
namespace {
using test::UiHarness;

struct EditCase {
  const char* value;
  int maxLength;
  bool arrowsLeave;
  const char* script;
  const char* text;
  Key key;
};

TEST(UiEditField, KeyTable) {
  const EditCase cases[] = {
      {"abc", 10, false, "<Enter>", "abc", key::Enter},
      {"abc", 10, false, "xy<Enter>", "xyc", key::Enter},            // overwrite
      {"abc", 10, false, "xy<Up>", "abc", key::Up},                  // Up gives back the entry value
      {"abc", 10, false, "x<Esc><PgDn><Home><F1><Enter>", "xbc", key::Enter},  // ignored once started
      {"abc", 10, false, "<Esc>", "abc", key::Esc},
      {"abc", 10, false, "<PgDn>", "abc", key::PgDn},
      {"abc", 10, false, "<F2>", "abc", key::F2},
      {"abc", 10, false, "<S-F1>", "abc", key::ShiftF1},
      {"abc", 10, false, "x<F10>", "xbc", key::F10},                 // F9 and F10 always end
      {"abc", 10, false, "x<F9>", "xbc", key::F9},
      {"", 2, false, "12", "12", key::Enter},                        // typed at the last position
      {"ab", 2, false, "<Right>z", "az", key::Enter},
      {"abc", 3, false, "<Ins>xy<Enter>", "abc", key::Enter},        // insert at the maximum: refused
      {"abc", 10, false, "<Ins>xy<Enter>", "xyabc", key::Enter},
      {"abcd", 5, false, "<Right><Right><Right><Right><Ins>x", "abcdx", key::Enter},  // insert at the end
      {"abcdefghijkl", 5, false, "<Enter>", "abcde", key::Enter},    // cut on entry
      {"abcdefghijkl", 5, false, "z<Up>", "abcde", key::Up},
      {"abc   ", 10, false, "<Right><Right><Right><Right>x<Enter>", "abcx", key::Enter},  // not past the end
      {"abc", 10, false, "<Down>", "abc", key::Down},
      {"abc", 10, false, "x<Down><Enter>", "xbc", key::Enter},       // Down ignored once started
      {"abc", 10, true, "x<Down>", "abc", key::Down},                // with ArrowsLeave: as Up
      {"abc", 10, true, "<Left>", "abc", key::Left},                 // leave when not started
      {"abc", 10, true, "<Right>", "abc", key::Right},
      {"abc", 10, true, "<Bksp>", "abc", key::Backspace},
      {"abc", 10, false, "<Left><Enter>", "abc", key::Enter},
      {"abc", 10, false, "<Right>x<Enter>", "axc", key::Enter},
      {"abc", 10, true, "x<Right>y<Left><Left>z<Enter>", "xzy", key::Enter},
      {"abc", 10, false, "xy<Bksp>z<Enter>", "xzc", key::Enter},     // Backspace moves, deletes nothing
      {"abc", 10, false, "x<Bksp><Esc>", "xbc", key::Esc},           // back at the start: not started
      {"abc", 10, false, "<Ins><Bksp>x<Enter>", "xbc", key::Enter},  // ...and insert off again
      {"abc", 10, false, "<Del><Enter>", "bc", key::Enter},
      {"abc", 10, false, "<Del><Esc><Enter>", "bc", key::Enter},     // Del starts the edit
      {"a", 10, false, "<Del><Esc>", "", key::Esc},                  // emptying the field clears it
      {"abc", 10, false, "<Ins><Esc><Enter>", "abc", key::Enter},    // so does insert mode
      {"abc", 10, false, "<Ins><Ins>x<Enter>", "xbc", key::Enter},
      {"abc", 10, false, "<Tab><Enter>", "abc", key::Enter},         // other keys are ignored
      {"one two three", 20, false, "<F4><F4>X<Enter>", "one two Xhree", key::Enter},
      {"one two three", 20, false, "<F4><F4><F3>X<Enter>", "one Xwo three", key::Enter},
      {"one two", 20, false, "<F4><F4>!<Enter>", "one two!", key::Enter},  // no next word: the end
      {"", 5, false, "<Esc>", "", key::Esc},
      {"ab ", 5, false, "<Right><Right>  <Enter>", "ab", key::Enter},  // trailing blanks go
  };
  for (const auto& c : cases) {
    UiHarness h(c.script);
    std::string what = std::string(c.value) + " / " + c.script;
    FieldResult r;
    try {
      r = h.ui.editField("", c.value, 5, 10, c.maxLength, c.arrowsLeave, 0);
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << what << ": the edit did not end";
      continue;
    }
    EXPECT_EQ(r.text, c.text) << what;
    EXPECT_EQ(r.key, c.key) << what << " ended by " << r.key.code;
    EXPECT_TRUE(h.keysUsed()) << what;
  }
}

TEST(UiEditField, OnlyTheFieldAnErrorBoxIsAboutStartsWithTheEditBegun) {
  UiHarness h("<Enter><F10><Esc><Enter>");
  // A field left, refused with a box, and entered again: Esc is ignored, Enter ends it.
  h.ui.editField("", "abc", 5, 10, 10, false, 0);
  h.ui.errorBox("Invalid Number", 2);
  EXPECT_TRUE(h.league.selectNextField);
  FieldResult r = h.ui.editField("", "abc", 5, 10, 10, false, 0);
  EXPECT_EQ(r.key, key::Enter);
  EXPECT_FALSE(h.league.selectNextField);

  h.keys("<Enter><F10><Esc>");  // an empty value is not started
  h.ui.editField("", "", 5, 10, 10, false, 0);
  h.ui.errorBox("Invalid Number", 2);
  EXPECT_EQ(h.ui.editField("", "", 5, 10, 10, false, 0).key, key::Esc);

  struct Case {
    const char* what;
    const char* keys;
    std::function<void(UiHarness&)> between;  // after the field's edit, around the box
  };
  const Case clean[] = {
      {"a box not after an edit", "<Enter><F10><Esc>", [](UiHarness& u) {
         u.ui.closeWindow(u.ui.openWindow(3, 3, 8, 30, 1));
         u.ui.errorBox("This function is not available yet.", 3);
       }},
      {"a window opened after the box", "<Enter><F10><Esc>", [](UiHarness& u) {
         u.ui.errorBox("Invalid Number", 2);
         u.ui.closeWindow(u.ui.openWindow(3, 3, 8, 30, 1));
       }},
      {"another field", "<Enter><F10><Enter><Esc>", [](UiHarness& u) {
         u.ui.errorBox("Invalid Number", 2);
         u.ui.editField("", "", 6, 10, 10, false, 0);
       }},
  };
  for (const Case& c : clean) {
    h.keys(c.keys);
    h.ui.editField("", "abc", 5, 10, 10, false, 0);
    c.between(h);
    EXPECT_EQ(h.ui.editField("", "abc", 5, 10, 10, false, 0).key, key::Esc) << c.what;
  }
}

TEST(UiEditField, DrawsLabelFieldAndCursor) {
  UiHarness h("<Dump><Ins><Dump>x<Enter>");
  int w = h.ui.openWindow(3, 5, 12, 60, 1);
  FieldResult r = h.ui.editField("Name:", "Bob", 4, 3, 10, false, w);
  EXPECT_EQ(r.text, "xBob");
  ASSERT_EQ(h.shots.size(), 2u);
  const Screen& s = h.shots[0];
  // Window row 4, column 3 is screen row 6, column 7; the field starts after "Name: ".
  EXPECT_EQ(h.text(6, 7, 12), "Name: ");
  EXPECT_EQ(s.cell(6, 7).attr, 31);        // label in the text colour of set 1
  EXPECT_EQ(s.cell(6, 13).ch, 'B');
  EXPECT_EQ(s.cell(6, 13).attr, 63);       // field colour of set 1, padded to its length
  EXPECT_EQ(s.cell(6, 22).attr, 63);
  EXPECT_EQ(s.cell(6, 23).attr, 31);
  EXPECT_EQ(s.cursorRow(), 6);
  EXPECT_EQ(s.cursorCol(), 13);
  EXPECT_EQ(s.cursorShape(), CursorShape::Overwrite);
  EXPECT_EQ(h.shots[1].cursorShape(), CursorShape::Insert);
  EXPECT_EQ(h.screen.cursorShape(), CursorShape::Hidden);
  EXPECT_EQ(h.text(6, 13, 22), "xBob      ");
}

TEST(UiInputWindow, AsksUntilEnterEscOrAnExtraKey) {
  UiHarness h("<Dump>1<Up><F2><Esc>");
  h.ui.paintBackground();
  std::string before = h.screen.dump();
  FieldResult r = h.ui.inputWindow("Enter Lines per Page", "66", 3, 2);
  EXPECT_EQ(r.key, key::Esc);  // Up and F2 asked again
  EXPECT_EQ(r.text, "66");
  EXPECT_EQ(h.screen.dump(), before);
  EXPECT_EQ(h.screen.cursorShape(), CursorShape::Hidden);
  // Title of 20: 24 wide from column round(57 / 2) = 28 to 52, rows 9..13.
  const Screen& s = h.shots[0];
  EXPECT_EQ(s.cell(9, 28).ch, 201);
  EXPECT_EQ(s.cell(9, 52).ch, 187);
  EXPECT_EQ(s.cell(13, 28).ch, 200);
  EXPECT_NE(s.rowText(10).find("║ Enter Lines per Page  ║"), std::string::npos);
  EXPECT_EQ(s.cell(12, 29).ch, '6');
  EXPECT_EQ(s.cell(12, 29).attr, 121);  // field colour of set 2

  h.keys("<F2>");
  r = h.ui.inputWindow("Enter Lines per Page", "66", 3, 2, "6061");
  EXPECT_EQ(r.key, key::F2);

  h.keys("<Dump>12<Enter>");  // a short title: the field decides the width
  r = h.ui.inputWindow("Week", "", 20, 4);
  EXPECT_EQ(r.text, "12");
  // 21 wide: columns round(61 / 2) = 30 .. 51, the field filling columns 31..50.
  EXPECT_EQ(h.shots[1].cell(9, 30).ch, 201);
  EXPECT_EQ(h.shots[1].cell(9, 51).ch, 187);
  EXPECT_EQ(h.shots[1].cell(12, 50).attr, 31);
  EXPECT_EQ(h.shots[1].cell(12, 51).ch, 186);
}

TEST(UiCheckRequired, MarksEmptyFieldsAndReturnsTheFirst) {
  UiHarness h("<Dump><F10>");
  int w = h.ui.openWindow(5, 5, 15, 60, 3);
  std::vector<std::string> values{"Bob", "", "x", "   "};
  std::vector<FieldPlace> places{{3, 10, 20}, {4, 10, 12}, {5, 10, 4}, {6, 10, 8}};
  EXPECT_EQ(h.ui.checkRequired("010204", values, places, w), 2);
  ASSERT_EQ(h.shots.size(), 1u);
  const Screen& s = h.shots[0];
  EXPECT_EQ(s.cell(8, 14).ch, 'x');
  EXPECT_EQ(s.cell(8, 14).attr, 112 | 0x80);  // blinking, field colour of set 3
  EXPECT_EQ(s.cell(8, 25).ch, 'x');
  EXPECT_EQ(s.cell(8, 26).ch, ' ');
  EXPECT_EQ(s.cell(10, 14).ch, 'x');
  EXPECT_EQ(s.cell(7, 14).ch, ' ');  // field 1 has a value
  EXPECT_EQ(s.cell(9, 14).ch, ' ');  // field 3 is not required
  EXPECT_NE(h.dumps[0].find("Incomplete Record"), std::string::npos);
  EXPECT_NE(h.dumps[0].find("- Warning - Press 'F10' To Continue"), std::string::npos);
  // Afterwards the marks are blanks again.
  EXPECT_EQ(h.ch(8, 14), ' ');
  EXPECT_EQ(h.attr(8, 14), 112);
  EXPECT_FALSE(h.league.selectNextField);  // no field was edited since the window opened

  EXPECT_EQ(h.ui.checkRequired("0103", values, places, w), 0);  // all there: no box
}

}  // namespace
}  // namespace pn
