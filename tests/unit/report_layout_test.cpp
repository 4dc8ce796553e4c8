// The layout kit of the reports: the column table, the page rules and blocks side by side.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/printer.h"
#include "support/test_support.h"
#include "support/ui_harness.h"
#include "ui/report_columns.h"
#include "ui/report_page.h"
#include "ui/report_writer.h"

namespace pn {
namespace {

struct Writer {
  test::TempDir dir;
  test::UiHarness h;
  MemoryPrinter printer;
  ReportWriter w{h.ui, h.league, h.system, printer, dir.str()};

  // The lines of a report file, trailing blanks dropped.
  std::vector<std::string> fileLines() {
    EXPECT_TRUE(w.endReport());
    std::vector<std::string> out;
    std::istringstream in(test::readFile(dir.file("TEST.PRN")));
    for (std::string l; std::getline(in, l);) {
      const size_t end = l.find_last_not_of(" \r");
      out.push_back(end == std::string::npos ? "" : l.substr(0, end + 1));
    }
    return out;
  }
};

const ReportColumns kColumns{{1, 20, Align::Left, "Player"},
                             {23, 3, Align::Fixed, "Pos"},
                             {28, 4, Align::Right, "Week"},
                             {34, 4, Align::Right, "Ytd"},
                             {40, 0, Align::Left, "Team / Lg"},
                             {47, 0, Align::Left}};

// The heading row and every cell are placed from the same table: left texts at their first
// position, numbers ending where their heading ends (a wider one taking the blanks to its left),
// fixed cells cut or padded; a heading may run on over a column without one.
TEST(ReportColumns, HeadingsAndCellsShareTheirPlaces) {
  EXPECT_EQ(kColumns.headingText(), "Player                Pos  Week   Ytd  Team / Lg");
  struct Case {
    std::vector<std::string> cells;
    std::string line;
  } cases[] = {
      {{"ABLE, Al", "OF", "12", "345", "Mets", "NL"}, "ABLE, Al              OF     12   345  Mets   NL"},
      {{"BAKER, Bo", "DHX1", "12345", "7", "Cubs", "NL"}, "BAKER, Bo             DHX 12345     7  Cubs   NL"},
      {{"CLARK", "P"}, "CLARK                 P"},
  };
  for (const Case& c : cases) {
    Writer t;
    ASSERT_TRUE(t.w.beginReport(output::Disk, "TEST.PRN", 80));
    kColumns.printHeading(t.w);
    for (size_t i = 0; i < c.cells.size(); ++i) kColumns.print(t.w, i, c.cells[i]);
    EndLine(t.w);
    const std::vector<std::string> lines = t.fileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kColumns.headingText());
    EXPECT_EQ(lines[1], c.line);
  }
}

// Blocks beside each other: the same table from an offset, heading and rows alike.
TEST(ReportColumns, ABlockBesideAnother) {
  const ReportColumns block{{1, 8, Align::Left, "Name"}, {10, 3, Align::Right, "Pts"}};
  Writer t;
  ASSERT_TRUE(t.w.beginReport(output::Disk, "TEST.PRN", 80));
  block.printHeading(t.w, 0, false);
  block.printHeading(t.w, 20);
  block.printRow(t.w, {"Aces", "5"}, 0, false);
  block.printRow(t.w, {"Bears", "1234"}, 20);
  const std::vector<std::string> lines = t.fileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Name     Pts        Name     Pts");
  EXPECT_EQ(lines[1], "Aces       5        Bears   1234");
}

// Each rule against the lines left on a page of 12 lines: a new page or not, and the first page
// when none is started.
TEST(ReportPage, TheRulesBreakAsTheirLinesSay) {
  enum Rule { Need, Keep, Group };
  struct Case {
    Rule rule;
    int n;     // lines asked for, or the group
    int left;  // lines left on the first page when the rule is applied
    bool breaks;
  } cases[] = {
      {Need, 3, 3, false}, {Need, 4, 3, true},  {Need, 0, 0, false}, {Need, 0, -1, true},
      {Keep, 3, 3, false}, {Keep, 4, 3, true},  {Keep, 11, 3, true}, {Keep, 12, 3, false},
      {Group, 1, 3, false}, {Group, 2, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rule) + " " + std::to_string(c.n) + " " + std::to_string(c.left));
    Writer t;
    t.w.beginReport(output::Printer, "", 40);
    int headings = 0;
    ReportPage pages(t.w, {"T", 40, "", 2}, 12, [&] {
      ++headings;
      t.w.printColumn(1, "HEADING", true);
    });
    auto apply = [&] {
      switch (c.rule) {
        case Need: return pages.needLines(c.n);
        case Keep: return pages.keepTogether(c.n);
        case Group: return pages.pageForGroup(c.n);
      }
      return false;
    };
    if (c.rule == Group) pages.pageForGroup(1);
    EXPECT_TRUE(c.rule == Group || apply()) << "the first page";
    EXPECT_EQ(pages.page(), 1);
    while (pages.linesLeft() > c.left) t.w.printColumn(1, "x", true);
    ASSERT_EQ(pages.linesLeft(), c.left);
    EXPECT_EQ(apply(), c.breaks);
    EXPECT_EQ(pages.page(), c.breaks ? 2 : 1);
    EXPECT_EQ(headings, pages.page());
  }
}

// Lists side by side share their lines; a page that runs over goes on under the block's heading.
TEST(ReportPage, ListsSideBySideRepeatTheirHeadingOnANewPage) {
  Writer t;
  t.w.beginReport(output::Printer, "", 40);
  ReportPage pages(t.w, {"T", 40, "", 2}, 9);
  pages.start();
  const std::vector<std::vector<std::string>> lists = {{"a1", "a2", "a3"}, {"b1", "b2", "b3", "b4", "b5"}};
  auto heading = [&] { t.w.printColumn(1, "LEFT      RIGHT", true); };
  heading();
  pages.sideBySide({lists[0].size(), lists[1].size()}, heading,
                   [&](size_t list, size_t row) { t.w.printColumn(list == 0 ? 1 : 11, lists[list][row]); });
  EXPECT_TRUE(t.w.endReport());
  const std::string& out = t.printer.received;
  auto at = [&](const std::string& text) { return out.find(text); };
  EXPECT_NE(at("a1        b1"), std::string::npos);
  EXPECT_NE(at("a3        b3"), std::string::npos);
  const size_t feed = out.find('\f');
  ASSERT_NE(feed, std::string::npos);
  EXPECT_LT(at("b4"), feed);  // the page of nine lines ran over with the fifth row
  EXPECT_LT(feed, at("b5"));
  EXPECT_LT(feed, out.find("LEFT      RIGHT", feed));
  EXPECT_LT(out.find("LEFT      RIGHT", feed), at("b5"));
}

}  // namespace
}  // namespace pn
