/*
 * Checks reading a text file by line number and showing it in a scrolling window. TextLines is
 * driven directly with small files written to a temporary directory, then with a 10 MiB report
 * that shows how much is read and when. fileViewer is driven by key scripts: the script is loaded
 * first, the viewer runs until Esc, and each <Dump> on the way leaves a screen in the harness,
 * which the checks then read by row and column. The viewer tests share one 50-line report whose
 * lengths fix the expected scroll limits.
 */
#include "ui/file_viewer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/test_support.h"
#include "support/ui_harness.h"

namespace pn {
namespace {

// Strips only the blanks at the end, the padding up to the window's edge. Leading blanks stay, so
// text that starts in the wrong column still fails a comparison.
std::string trimmed(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// Both end columns are included: 3 to 78 gives 76 characters.
std::string cells(const Screen& s, int r, int from, int to) {
  std::string t;
  for (int c = from; c <= to; ++c) t += static_cast<char>(s.cell(r, c).ch);
  return t;
}

// ---- Lines of a file --------------------------------------------------------------------------

std::vector<std::string> linesOf(const std::string& bytes) {
  test::TempDir dir;
  test::writeFile(dir.file("T.PRN"), bytes);
  TextLines t(dir.file("T.PRN"));
  EXPECT_TRUE(t.isOpen());
  auto lines = t.lines(0, 100);
  // Holds only while the file has at most 100 lines, the number asked for above.
  EXPECT_EQ(t.count(), static_cast<int64_t>(lines.size()));
  return lines;
}

// A CR is dropped only before an LF or as the last byte of the file. A form feed ends its line and
// takes a line end right behind it along, so "a\f\r\nb" is two lines, while a form feed at a line
// start ends an empty line.
TEST(TextLines, LineEndsAndFormFeeds) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string bytes;
    V lines;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n", V{"a", "b"}},
      {"LF, no end on the last", "a\nb", V{"a", "b"}},
      {"empty file", "", V{}},
      {"one empty line", "\r\n", V{""}},
      {"a CR inside a line stays", "x\ry\n", V{"x\ry"}},
      {"a lone CR at the very end is dropped", "a\r", V{"a"}},
      {"form feed inside a line ends it", "a\fb", V{"a", "b"}},
      {"form feed with its line end", "a\f\r\nb\r\n", V{"a", "b"}},
      {"form feed at a line start: an empty line between pages", "a\r\n\fb\r\n", V{"a", "", "b"}},
      {"closing form feed", "a\r\n\f", V{"a", ""}},
      {"CP437 bytes as they are", "\xB3\xC4\xDB\n", V{"\xB3\xC4\xDB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linesOf(c.bytes), c.lines);
  }
}

TEST(TextLines, ReachesAnyLineAcrossCheckpoints) {
  test::TempDir dir;
  std::string bytes;
  // Every seventh line ends in LF alone and the numbers grow from one to three digits, so no
  // line's offset can be worked out from a fixed length.
  for (int i = 0; i < 300; ++i) bytes += "L" + std::to_string(i) + (i % 7 ? "\r\n" : "\n");
  test::writeFile(dir.file("T.PRN"), bytes);
  TextLines t(dir.file("T.PRN"));
  // Jumps ahead before anything else was read, then back, so the order of requests must not
  // matter.
  EXPECT_EQ(t.lines(130, 3), (std::vector<std::string>{"L130", "L131", "L132"}));
  EXPECT_EQ(t.lines(63, 2), (std::vector<std::string>{"L63", "L64"}));
  EXPECT_EQ(t.lines(0, 1), std::vector<std::string>{"L0"});
  // A request running past the end gives the lines there are, here two of five; one starting at
  // the end gives none.
  EXPECT_EQ(t.lines(298, 5), (std::vector<std::string>{"L298", "L299"}));
  EXPECT_TRUE(t.lines(300, 1).empty());
  EXPECT_TRUE(t.has(299));
  EXPECT_FALSE(t.has(300));
  int col = 0;
  EXPECT_EQ(t.find(0, "l25", col), 25);
  EXPECT_EQ(t.find(26, "L25", col), 250);
  EXPECT_EQ(t.find(0, "L1000", col), -1);
  EXPECT_EQ(t.count(), 300);
}

TEST(TextLines, KeepsAtMostAPartOfAVeryLongLine) {
  test::TempDir dir;
  test::writeFile(dir.file("T.PRN"), std::string(10000, 'x') + "\nshort\n");
  TextLines t(dir.file("T.PRN"));
  auto lines = t.lines(0, 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), TextLines::kLineKept);
  EXPECT_EQ(lines[1], "short");
  EXPECT_EQ(t.longestLine(), TextLines::kLineKept);
}

// A 10 MB report: the first page comes from the first buffer of the file, and the whole file is
// read once only when the end is asked for.
class BigReport : public ::testing::Test {
 protected:
  static constexpr int kLines = 131072;  // 80 bytes each: 10 MiB
  void SetUp() override {
    std::ofstream out(dir.file("BIG.PRN"), std::ios::binary);
    char line[81];
    for (int i = 1; i <= kLines; ++i) {
      // Padded or cut to 78 characters plus CR LF, each line is exactly 80 bytes; the form feed
      // counts among the 78. The 81st byte of the buffer holds the terminating null, which is not
      // written.
      std::snprintf(line, sizeof line, "%-78.78s\r\n",
                    ("Report line " + std::to_string(i) + (i % 60 == 0 ? "\f" : "")).c_str());
      out.write(line, 80);
    }
  }
  test::TempDir dir;
};

TEST_F(BigReport, OpensFromItsFirstBuffer) {
  TextLines t(dir.file("BIG.PRN"));
  auto page = t.lines(0, 20);
  ASSERT_EQ(page.size(), 20u);
  EXPECT_EQ(trimmed(page[0]), "Report line 1");
  EXPECT_LE(t.bytesRead(), static_cast<int64_t>(TextLines::kBufferSize));
  EXPECT_LT(t.linesKnown(), 1000);
  // every 60th line holds a form feed that ends it: its blank padding forms the next line
  EXPECT_EQ(t.count(), kLines + kLines / 60);
  // Leaves room for one buffer beyond the file's size, so a second pass over the file would fail
  // here.
  EXPECT_LE(t.bytesRead(), 10 * 1024 * 1024 + static_cast<int64_t>(TextLines::kBufferSize));
  auto last = t.lines(t.count() - 1, 1);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(trimmed(last[0]), "Report line " + std::to_string(kLines));
}

TEST_F(BigReport, ViewerGoesToTheEnd) {
  test::UiHarness h("<End><Dump><Esc>");
  h.screen.setCursor(2, 2);
  // 22 rows by 78 columns from the cursor at 2, 2; the border leaves 20 rows of text, the last on
  // screen row 22.
  fileViewer(h.ui, dir.file("BIG.PRN"), 22, 78, 1);
  ASSERT_EQ(h.shots.size(), 1u);
  EXPECT_EQ(trimmed(cells(h.shots[0], 22, 3, 78)), "Report line " + std::to_string(kLines));
}

// ---- The viewer --------------------------------------------------------------------------------

// 50 lines, every tenth one 111 characters long; window rows 2..23, columns 2..79: lines on rows
// 3..22 from column 3, 76 wide.
class ViewerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string bytes;
    for (int i = 1; i <= 50; ++i) {
      char head[16];
      std::snprintf(head, sizeof head, "Line %02d ", i);
      // 8 + 100 + 3 characters make 111, so the window can shift 111 - 76 = 35 columns at most.
      bytes += head + (i % 10 == 0 ? std::string(100, '-') + "END" : std::string("text"));
      // The form feed stands right before the line end, so it adds no line and the count stays 50.
      bytes += i == 25 ? "\f\r\n" : "\r\n";
    }
    test::writeFile(dir.file("report.prn"), bytes);
  }

  void view(const std::string& script) {
    h.keys(script);
    h.screen.setCursor(2, 2);
    // A script that runs out before the viewer closes is reported as a failure together with its
    // keys.
    try {
      fileViewer(h.ui, dir.file("report.prn"), 22, 78, 1);
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the viewer wanted more keys than: " << script;
    }
  }
  std::string lineOn(const Screen& s, int r) const { return trimmed(cells(s, r, 3, 78)); }

  test::TempDir dir;
  test::UiHarness h;
};

TEST_F(ViewerFixture, ShowsTheFileFromItsFirstLine) {
  h.ui.paintBackground();
  const std::string before = h.screen.dump();
  view("<Dump><Esc>");
  ASSERT_EQ(h.dumps.size(), 1u);
  test::UiHarness::expectGolden("viewer_report", h.dumps[0]);
  EXPECT_EQ(h.screen.dump(), before);  // Esc restores the screen
  EXPECT_EQ(h.ui.windowCount(), 0);
}

// With 20 text rows the last possible top line is 50 - 20 + 1 = 31. Two PgDn would reach 41 but
// stop at 31, and PgUp from there goes to 11.
TEST_F(ViewerFixture, LineAndPageMoves) {
  struct Case {
    const char* keys;
    const char* top;
  } cases[] = {
      {"", "Line 01 text"},
      {"<Up>", "Line 01 text"},
      {"<Down>", "Line 02 text"},
      {"<Down><Down><Up>", "Line 02 text"},
      {"<PgDn>", "Line 21 text"},
      {"<PgDn><PgDn>", "Line 31 text"},  // the last page: line 50 on the bottom row
      {"<PgDn><PgDn><PgDn>", "Line 31 text"},
      {"<PgDn><PgDn><Down>", "Line 31 text"},
      {"<PgDn><PgDn><PgUp>", "Line 11 text"},
      {"<PgDn><PgUp><PgUp>", "Line 01 text"},
      {"<End>", "Line 31 text"},
      {"<End><Home>", "Line 01 text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The harness is shared by all cases and its lists keep growing, so without this the count of
    // one shot would fail from the second case on.
    h.shots.clear(), h.dumps.clear();
    view(std::string(c.keys) + "<Dump><Esc>");
    ASSERT_EQ(h.shots.size(), 1u);
    EXPECT_EQ(lineOn(h.shots[0], 3), c.top);
  }
  h.shots.clear(), h.dumps.clear();
  view("<End><Dump><Esc>");
  EXPECT_EQ(lineOn(h.shots[0], 22), "Line 50 " + std::string(68, '-'));
}

TEST_F(ViewerFixture, ShiftsSideways) {
  std::string right40;
  for (int i = 0; i < 40; ++i) right40 += "<Right>";
  // Each key shifts one column. The third Left of the second group comes at shift 0 and must do
  // nothing; the 40 Rights exceed the limit of 35.
  view("<Right><Right><Right><Dump><Left><Dump><Left><Left><Left><Dump>" + right40 + "<Dump><Esc>");
  ASSERT_EQ(h.shots.size(), 4u);
  EXPECT_EQ(lineOn(h.shots[0], 3), "e 01 text");
  EXPECT_EQ(lineOn(h.shots[1], 3), "ne 01 text");
  EXPECT_EQ(lineOn(h.shots[2], 3), "Line 01 text");
  // stops where the longest line's end is at the right edge
  EXPECT_EQ(cells(h.shots[3], 12, 3, 78), std::string(73, '-') + "END");
}

TEST_F(ViewerFixture, SearchesForward) {
  view("<F3><Dump>line 07<Enter><Dump>"      // found: its line on top, the text highlighted
       "<F3><Enter><Dump><Down><Dump>"        // the same text again: not found after line 7
       "<F3>Line 45<Enter><Dump><Esc>");      // typed over the last search text
  ASSERT_EQ(h.shots.size(), 5u);
  EXPECT_NE(h.dumps[0].find(" Enter Search Text: "), std::string::npos);
  EXPECT_EQ(lineOn(h.shots[1], 3), "Line 07 text");
  const uint8_t bar = h.ui.colour(Role::Bar, 1), text = h.ui.colour(Role::Text, 1);
  EXPECT_EQ(h.shots[1].cell(3, 3).attr, bar);
  EXPECT_EQ(h.shots[1].cell(3, 9).attr, bar);
  EXPECT_EQ(h.shots[1].cell(3, 10).attr, text);
  // not found: the message on the bottom border until the next key
  // (the window's column 3 is screen column 4)
  EXPECT_EQ(trimmed(cells(h.shots[2], 23, 4, 19)), "Match not found!");
  EXPECT_EQ(lineOn(h.shots[2], 3), "Line 07 text");
  EXPECT_EQ(cells(h.shots[3], 23, 4, 14), "[F3-Search]");
  EXPECT_EQ(lineOn(h.shots[3], 3), "Line 08 text");
  // near the end the window shows the last page, the found line highlighted in it
  EXPECT_EQ(lineOn(h.shots[4], 3), "Line 31 text");
  EXPECT_EQ(lineOn(h.shots[4], 17), "Line 45 text");
  EXPECT_EQ(h.shots[4].cell(17, 3).attr, bar);
}

TEST_F(ViewerFixture, SearchFindsTheTopLineToo) {
  // A first search includes the top line, whereas repeating a search goes on after the line
  // already found.
  view("<F3>line 01<Enter><Dump><Esc>");  // the first line of the file, on top when the viewer opens
  ASSERT_EQ(h.shots.size(), 1u);
  EXPECT_EQ(lineOn(h.shots[0], 3), "Line 01 text");
  EXPECT_EQ(h.shots[0].cell(3, 3).attr, h.ui.colour(Role::Bar, 1));
  EXPECT_EQ(h.dumps[0].find("Match not found!"), std::string::npos);
}

TEST_F(ViewerFixture, AFileThatCannotBeOpenedIsReported) {
  // F10 closes the error box. The message shows the file name in capitals, and no window may stay
  // open.
  h.keys("<Dump><F10>");
  fileViewer(h.ui, dir.file("nope.prn"), 22, 78, 1);
  ASSERT_EQ(h.dumps.size(), 1u);
  EXPECT_NE(h.dumps[0].find("Error Opening File NOPE.PRN"), std::string::npos);
  EXPECT_EQ(h.ui.windowCount(), 0);
}

}  // namespace
}  // namespace pn
