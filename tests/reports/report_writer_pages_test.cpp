#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "league/settings.h"
#include "platform/printer.h"
#include "support/test_support.h"
#include "support/ui_harness.h"
#include "ui/report_text.h"
#include "ui/report_writer.h"

namespace pn {
namespace {
using test::readFile;

struct Fixture {
  test::TempDir dir;
  test::UiHarness h;
  MemoryPrinter printer;
  ReportWriter w{h.ui, h.league, h.system, printer, dir.str()};
  Fixture() {
    h.league.leagueName = "Sample League";
    h.league.todayText = "04/04/94";
    h.league.seasonStartDay = DayNumber(1994, 4, 10);
    h.league.seasonYear = 1994;
  }
};

// Two pages of 80 columns with a title and the week's ending date.
TEST(ReportWriterPages, TitledPagesToDisk) {
  Fixture f;
  ASSERT_TRUE(f.w.beginReport(output::Disk, "WINNERS.PRN", 80));
  int page = 0;
  const char* names[] = {"Bombers", "River Cats", "Mudhens", "Sluggers", "Aces"};
  const float points[] = {112.5f, 98.0f, 87.25f, 80.0f, -3.5f};
  for (int i = 0; i < 5; ++i) {
    if (i == 0 || i == 3) {
      f.w.pageHeading("WEEKLY WINNING REPORT", page, 80, "07", 2);
      f.w.printColumn(1, "", true);
      f.w.printColumn(5, "Franchise");
      f.w.printColumn(40, rightJustify("Points", 8), true);
      f.w.printColumn(5, repeatText("-", 43), true);
    }
    f.w.printColumn(5, leftJustify(names[i], 20));
    f.w.printColumn(40, rightJustify(fixedDecimalText(points[i], 2), 8), true);
  }
  f.w.printColumn(0, centreText("*** END ***", 20), true);
  f.w.formFeed();
  EXPECT_TRUE(f.w.endReport());
  EXPECT_EQ(page, 2);
  test::expectReportGolden("report_writer_pages", readFile(f.dir.file("WINNERS.PRN")));
}

// 132 columns, no title: the week line with the beginning date carries the time.
TEST(ReportWriterPages, UntitledWidePageToDisk) {
  Fixture f;
  ASSERT_TRUE(f.w.beginReport(output::Screen, "WEEKSCHD.PRN", 132));
  int page = 0;
  f.w.pageHeading("", page, 132, "01", 1);
  f.w.printColumn(5, "Week 1");
  f.w.printColumn(70, "Week 2", true);
  f.w.formFeed();
  EXPECT_TRUE(f.w.endReport());
  test::expectReportGolden("report_writer_wide", readFile(f.dir.file("WEEKSCHD.PRN")));
}

// The same heading on the printer: one job, condensed codes as lines of their own, the page
// break a lone form feed.
TEST(ReportWriterPages, TitledPagesToThePrinter) {
  Fixture f;
  f.w.beginReport(output::Printer, "", 60);
  f.w.condensedPrint(true);
  int page = 0;
  f.w.pageHeading("T", page, 60, "", 2);
  f.w.printColumn(1, "", true);
  f.w.pageHeading("T", page, 60, "", 2);
  f.w.printColumn(1, "", true);
  f.w.condensedPrint(false);
  f.w.formFeed();
  EXPECT_TRUE(f.w.endReport());
  // A line of 60 with texts at 1-based columns.
  auto line = [](std::initializer_list<std::pair<int, std::string>> items) {
    std::string l(60, ' ');
    for (const auto& [col, text] : items) l.replace(static_cast<size_t>(col - 1), text.size(), text);
    return l + "\r\n";
  };
  // PENNANTRY at (60 - 36) \ 2 = 12, the right-hand items at 45; centred texts at
  // round((60 - length) / 2), halves to even.
  auto head = [&](int n) {
    return line({{12, "PENNANTRY"}, {45, "Page: " + std::to_string(n)}}) +
           line({{24, "Sample League"}, {45, "Date: 04/04/94"}}) +
           line({{30, "T"}, {45, "Time: 10:30:00"}}) + line({{24, "1994 Season"}}) +
           line({});  // the open week line ended by the blank line at column 1
  };
  ASSERT_EQ(f.printer.jobs.size(), 1u);
  EXPECT_EQ(f.printer.jobs[0], "\x0f\r\n" + head(1) + "\f" + head(2) + "\x12\r\n\f");
}

}  // namespace
}  // namespace pn
