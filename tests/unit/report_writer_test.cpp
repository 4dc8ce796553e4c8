#include <gtest/gtest.h>

#include <filesystem>

#include "league/settings.h"
#include "platform/printer.h"
#include "support/test_support.h"
#include "support/ui_harness.h"
#include "ui/report_page.h"
#include "ui/report_writer.h"

namespace pn {
namespace {
using test::readFile;
using test::TempDir;

std::string padded(std::string text, int width) {
  text.resize(static_cast<size_t>(width), ' ');
  return text + "\r\n";
}

struct Writer {
  TempDir dir;
  test::UiHarness h;
  MemoryPrinter printer;
  ReportWriter w{h.ui, h.league, h.system, printer, dir.str()};

  void toFile(int width) { ASSERT_TRUE(w.beginReport(output::Disk, "TEST.PRN", width)); }
  void toPrinter(int width) { ASSERT_TRUE(w.beginReport(output::Printer, "", width)); }
  std::string file() { return readFile(dir.file("TEST.PRN")); }
};

// A report written to disk ends with a message naming its file; one for the screen's viewer
// (written to a file too) and an aborted one end without it.
TEST(ReportWriter, DiskOutputNamesItsFile) {
  struct Case {
    int device;
    bool abort;
    bool told;
  } cases[] = {{output::Disk, false, true}, {output::Screen, false, false},
               {output::Disk, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device * 10 + c.abort);
    Writer t;
    t.h.ui.paintBackground();
    ASSERT_TRUE(t.w.beginReport(c.device, "TEST.PRN", 40));
    if (c.abort) {
      t.h.keys("<!Esc>Y<Enter>");
      t.w.printColumn(1, "first", true);
    }
    t.w.printColumn(1, "line", true);
    t.h.keys("<Dump>");  // shown while the message waits
    EXPECT_EQ(t.w.endReport(), !c.abort);
    const bool shown = !t.h.dumps.empty() &&
                       t.h.dumps[0].find("Report Written To TEST.PRN") != std::string::npos;
    EXPECT_EQ(shown, c.told);
    EXPECT_EQ(t.h.ui.windowCount(), 0);
  }
}

TEST(ReportWriter, TextLeftOfTheLinePositionFinishesTheLine) {
  Writer t;
  t.toFile(20);
  t.w.printColumn(10, "AAA");
  EXPECT_EQ(t.w.linePosition(), 13);
  t.w.printColumn(5, "BB", true);
  t.w.printColumn(1, "abc");
  t.w.printColumn(4, "def");  // at the line position: the same line
  t.w.printColumn(8, "ghi", true);
  EXPECT_TRUE(t.w.endReport());
  EXPECT_EQ(t.file(), padded("         AAA", 20) + padded("    BB", 20) + padded("abcdef ghi", 20));
}

// A number wider than its column ends where the column ends, taking the blanks before it, but
// never the text already on the line (then it runs on to the right).
TEST(ReportWriter, WideNumbersTakeTheBlanksToTheirLeft) {
  Writer t;
  t.toFile(20);
  t.w.printColumn(1, "Name");
  t.w.printRight(8, "999", 4);
  t.w.printRight(14, "10000", 4, true);
  t.w.printColumn(1, "Longer name");
  t.w.printRight(8, "123456", 4, true);
  EXPECT_TRUE(t.w.endReport());
  EXPECT_EQ(t.file(), padded("Name    999 10000", 20) + padded("Longer name123456", 20));
}

TEST(ReportWriter, TextIsKeptWithinTheReportWidth) {
  Writer t;
  t.toFile(10);
  t.w.printColumn(8, "ABCDEF", true);
  t.w.printColumn(12, "gone", true);
  EXPECT_TRUE(t.w.endReport());
  EXPECT_EQ(t.file(), padded("       ABC", 10) + padded("", 10));
}

TEST(ReportWriter, ColumnZeroCentres) {
  // round((80 - length) / 2), halves to even.
  const std::pair<std::string, int> cases[] = {{"ABCD", 38}, {"ABC", 38}, {"ABCDE", 38}, {"AB", 39}};
  for (const auto& [text, column] : cases) {
    SCOPED_TRACE(text);
    Writer t;
    t.toFile(80);
    t.w.printColumn(0, text, true);
    EXPECT_TRUE(t.w.endReport());
    EXPECT_EQ(t.file(), padded(std::string(static_cast<size_t>(column - 1), ' ') + text, 80));
  }
}

TEST(ReportWriter, FormFeedIsFiveBlankLinesOnDiskAndALoneFormFeedOnThePrinter) {
  Writer disk;
  disk.toFile(12);
  disk.w.printColumn(1, "top", true);
  disk.w.formFeed();
  EXPECT_TRUE(disk.w.endReport());
  std::string fiveBlank;
  for (int i = 0; i < 5; ++i) fiveBlank += padded("", 12);
  EXPECT_EQ(disk.file(), padded("top", 12) + fiveBlank);

  Writer printer;
  printer.toPrinter(12);
  printer.w.printColumn(1, "top", true);
  printer.w.printColumn(5, "\f", true);
  EXPECT_TRUE(printer.w.endReport());
  ASSERT_EQ(printer.printer.jobs.size(), 1u);
  EXPECT_EQ(printer.printer.jobs[0], padded("top", 12) + "\f");
}

TEST(ReportWriter, LineCountCountsPrinterLinesOnly) {
  Writer disk;
  disk.toFile(20);
  for (int i = 0; i < 3; ++i) disk.w.printColumn(1, "line", true);
  disk.w.formFeed();
  EXPECT_EQ(disk.w.lineCount(), 0);

  Writer printer;
  printer.toPrinter(20);
  for (int i = 0; i < 3; ++i) printer.w.printColumn(1, "line", true);
  printer.w.formFeed();
  EXPECT_EQ(printer.w.lineCount(), 4);
  int page = 0;
  printer.w.pageHeading("TITLE", page, 80, "", 2);  // the heading starts the count again
  EXPECT_EQ(printer.w.lineCount(), 3);
  // The first heading's open week line is finished first, then the form feed and three lines.
  printer.w.pageHeading("TITLE", page, 80, "", 2);
  EXPECT_EQ(printer.w.lineCount(), 5);
  EXPECT_EQ(page, 2);
}

TEST(ReportWriter, EscTypedAheadAsksAndYesAborts) {
  Writer t;
  t.h.keys("<!Esc><!x><Enter>");  // Esc, a key typed after it (discarded), Yes
  t.toPrinter(10);
  t.w.printColumn(1, "first", true);
  EXPECT_TRUE(t.w.aborted());
  t.w.printColumn(1, "second", true);
  t.w.formFeed();  // still reaches the printer, so the sheet comes out
  EXPECT_FALSE(t.w.endReport());
  EXPECT_TRUE(t.h.keysUsed());
  ASSERT_EQ(t.printer.jobs.size(), 1u);
  EXPECT_EQ(t.printer.jobs[0], "\f");
}

TEST(ReportWriter, EscAnsweredNoAndOtherKeysGoOn) {
  Writer t;
  t.h.keys("<!Esc><Down><Enter><!x>");  // NO; then a stray key, consumed and ignored
  t.toFile(10);
  t.w.printColumn(1, "first", true);
  t.w.printColumn(1, "second", true);
  EXPECT_FALSE(t.w.aborted());
  EXPECT_TRUE(t.h.keysUsed());
  EXPECT_TRUE(t.w.endReport());
  EXPECT_EQ(t.file(), padded("first", 10) + padded("second", 10));
}

TEST(ReportWriter, AnAbortedFileGetsNothingMore) {
  Writer t;
  t.toFile(10);
  t.w.printColumn(1, "kept", true);
  t.w.printColumn(1, "half");
  t.w.abortReport();
  t.w.printColumn(1, "dropped", true);
  t.w.formFeed();
  t.w.condensedPrint(false);
  EXPECT_FALSE(t.w.endReport());
  EXPECT_EQ(t.file(), padded("kept", 10));
}

TEST(ReportWriter, NotReadyRetrySendsOnlyTheUnsentRest) {
  Writer t;
  t.printer.acceptLimit = 3;  // takes "ABC", then refuses two tries, then takes everything
  t.printer.refusals = 2;
  t.h.keys("x<Dump><Enter><F10>");  // other keys are ignored by the box
  t.toPrinter(10);
  t.w.printColumn(1, "ABCDEFGH", true);
  ASSERT_EQ(t.h.dumps.size(), 1u);
  const std::string shot = t.h.dumps[0];
  EXPECT_NE(shot.find("PRINTER IS NOT READY"), std::string::npos);
  EXPECT_NE(shot.find("READY PRINTER AND PRESS F10 TO CONTINUE"), std::string::npos);
  EXPECT_NE(shot.find("OR PRESS ESCAPE TO ABORT PRINTING"), std::string::npos);
  EXPECT_EQ(t.printer.refusedSends, 2);  // each character is tried twice before the box
  EXPECT_FALSE(t.w.aborted());
  EXPECT_EQ(t.h.ui.windowCount(), 0);
  t.w.printColumn(1, "next", true);
  EXPECT_TRUE(t.w.endReport());
  EXPECT_EQ(t.printer.jobs.at(0), padded("ABCDEFGH", 10) + padded("next", 10));
}

TEST(ReportWriter, NotReadyEscAbortsAndTheClosingFormFeedStillGoes) {
  Writer t;
  t.printer.acceptLimit = 3;
  t.printer.refusals = -1;
  t.h.keys("<Esc>");
  t.toPrinter(10);
  t.w.printColumn(1, "ABCDEFGH", true);
  EXPECT_TRUE(t.w.aborted());
  t.printer.acceptLimit = -1;  // the printer is back
  t.w.printColumn(1, "dropped", true);
  t.w.formFeed();
  EXPECT_FALSE(t.w.endReport());
  EXPECT_EQ(t.printer.jobs.at(0), "ABC\f");
}

TEST(ReportWriter, RefusedHandOverCanBeRetriedOrGivenUp) {
  Writer retry;
  retry.printer.refuseEndJobs = 1;
  retry.h.keys("<F10>");
  retry.toPrinter(10);
  retry.w.printColumn(1, "line", true);
  EXPECT_TRUE(retry.w.endReport());
  EXPECT_EQ(retry.printer.jobs.size(), 1u);

  Writer giveUp;
  giveUp.printer.refuseEndJobs = 5;
  giveUp.h.keys("<Esc>");
  giveUp.toPrinter(10);
  giveUp.w.printColumn(1, "line", true);
  EXPECT_FALSE(giveUp.w.endReport());
  EXPECT_TRUE(giveUp.w.aborted());
  EXPECT_EQ(giveUp.printer.jobs.size(), 0u);
  EXPECT_EQ(giveUp.printer.jobsCancelled, 1);
}

TEST(ReportWriter, CondensedPrintCodesGoToThePrinterOnly) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    Writer t;
    t.h.league.printerKind = kind;
    t.toPrinter(10);
    t.w.condensedPrint(true);
    t.w.printColumn(1, "x", true);
    t.w.condensedPrint(false);
    EXPECT_EQ(t.w.lineCount(), 3);
    EXPECT_TRUE(t.w.endReport());
    const std::string on = kind == 1 ? "\x0f" : "\x1b(s16.67H", off = kind == 1 ? "\x12" : "\x1b(s10H";
    EXPECT_EQ(t.printer.jobs.at(0), on + "\r\n" + padded("x", 10) + off + "\r\n");
  }
  Writer disk;
  disk.toFile(10);
  disk.w.condensedPrint(true);
  disk.w.printColumn(1, "x", true);
  disk.w.condensedPrint(false);
  EXPECT_TRUE(disk.w.endReport());
  EXPECT_EQ(disk.file(), padded("x", 10));
}

TEST(ReportWriter, CondensedOffStillReachesThePrinterAfterAnAbort) {
  Writer t;
  t.toPrinter(10);
  t.w.condensedPrint(true);
  t.w.abortReport();
  t.w.condensedPrint(false);
  t.w.formFeed();
  EXPECT_FALSE(t.w.endReport());
  EXPECT_EQ(t.printer.jobs.at(0), "\x0f\r\n\x12\r\n\f");
}

TEST(ReportWriter, HeadingNamesTheSeasonYearAndTheWeekDates) {
  Writer t;
  t.h.league.seasonYear = 1995;
  t.h.league.seasonStartDay = DayNumber(1995, 4, 9);  // the last day of week 1
  t.h.league.todayText = "04/04/95";
  t.toFile(80);
  int page = 0;
  t.w.pageHeading("", page, 80, "03", 2);
  t.w.pageHeading("", page, 80, "03", 1);
  t.w.pageHeading("", page, 80, "", 1);
  EXPECT_TRUE(t.w.endReport());
  const std::string text = t.file();
  EXPECT_NE(text.find("Week 3 Ending: April 23 1995 Season"), std::string::npos);
  EXPECT_NE(text.find("Week 3 Beginning: April 17 1995 Season"), std::string::npos);
  EXPECT_NE(text.find("\n" + std::string(33, ' ') + "1995 Season"), std::string::npos);
  EXPECT_EQ(text.find("1994"), std::string::npos);
}

TEST(ReportWriter, ReportFileThatCannotBeMadeIsAnError) {
  Writer t;
  t.h.keys("<F10>");
  EXPECT_FALSE(t.w.beginReport(output::Screen, "NO/SUCH/DIR.PRN", 80));
  EXPECT_TRUE(t.h.keysUsed());  // the error box waited for F10
}

TEST(ReportWriter, ClearReportFiles) {
  Writer t;
  t.h.league.seasonLength = 2;
  const std::vector<std::string> work = {"FRANHIST.DAT", "FRANHIST.I03", "RSTRTEAM.I01",
                                         "SCORPLAY.DAT", "PLYRVALU.RPT", "NDRFSTAT.I02",
                                         "TOP40ST.RPT",  "TOP40ST.DAT",  "TOP20WK.RPT",
                                         "TOP40PT.RPT",  "DRFTSTAT.I03"};
  auto make = [&](const std::string& name) { test::writeFile(t.dir.file(name), "x"); };
  auto exists = [&](const std::string& name) { return std::filesystem::exists(t.dir.file(name)); };
  for (const auto& n : work) make(n);
  for (const char* n : {"FRANINFO.1", "FRANINFO.2", "FRANINFO.3", "PLAYERS.DAT", "MLBRSTR.PRN"}) make(n);

  t.w.clearReportFiles(0);
  for (const auto& n : work) EXPECT_FALSE(exists(n)) << n;
  EXPECT_TRUE(exists("FRANINFO.1"));
  t.w.clearReportFiles(1);
  EXPECT_FALSE(exists("FRANINFO.1"));
  EXPECT_FALSE(exists("FRANINFO.2"));
  EXPECT_TRUE(exists("FRANINFO.3"));  // past the season length
  EXPECT_TRUE(exists("PLAYERS.DAT"));
  EXPECT_TRUE(exists("MLBRSTR.PRN"));
}

// ---- PrinterSetup ---------------------------------------------------------------------------

TEST(PrinterSetup, LaserGivesPaperOneAndKindTwo) {
  Writer t;
  t.h.league.outputDevice = 2;
  t.h.league.linesPerPage = 66;
  // Printer, laser; lines per page 4 and 67 are refused and asked again, 30 is taken.
  t.h.keys("A<Enter>C<Enter>4<Del><Enter>67<Enter>30<Enter>");
  t.w.printerSetup();
  EXPECT_TRUE(t.h.keysUsed());
  EXPECT_EQ(t.h.league.outputDevice, 1);
  EXPECT_EQ(t.h.league.paperSize, 1);
  EXPECT_EQ(t.h.league.printerKind, 2);
  EXPECT_EQ(t.h.league.laserSetting, "100");
  EXPECT_EQ(t.h.league.linesPerPage, 30);
  EXPECT_EQ(t.h.ui.windowCount(), 0);
}

TEST(PrinterSetup, PaperSizesAndLimitsOfLinesPerPage) {
  struct Case {
    std::string keys;
    int paper, kind, lines;
  };
  const Case cases[] = {
      // 5 to 66 are taken; the rest is asked again after "Invalid Number": 4, 67, 0, -10, 100
      // and letters.
      {"A<Enter>B<Enter>5<Del><Enter>", 2, 1, 5},
      {"A<Enter>A<Enter>66<Enter>", 1, 1, 66},
      {"A<Enter>A<Enter>4<Del><Enter>67<Enter>0<Del><Enter>-10<Del><Del><Del>60<Enter>", 1, 1, 60},
      {"A<Enter>A<Enter>100ab<Del><Enter>20<Enter>", 1, 1, 20},
      {"A<Enter>A<Enter><Esc>", 1, 1, 40},  // Esc keeps the old value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Writer t;
    t.h.league.printerKind = 2;
    t.h.league.laserSetting = "100";
    t.h.league.linesPerPage = 40;
    t.h.keys(c.keys);
    t.w.printerSetup();
    EXPECT_TRUE(t.h.keysUsed());
    EXPECT_EQ(t.h.league.paperSize, c.paper);
    EXPECT_EQ(t.h.league.printerKind, c.kind);
    EXPECT_EQ(t.h.league.laserSetting, "");
    EXPECT_EQ(t.h.league.linesPerPage, c.lines);
  }
}

TEST(PrinterSetup, ScreenOrEscKeepsThePrinterSettings) {
  for (std::string keys : {"B<Enter>", "C<Enter>", "<Esc><Esc>"}) {
    SCOPED_TRACE(keys);
    Writer t;
    t.h.league.outputDevice = 1;
    t.h.league.paperSize = 1;
    t.h.league.printerKind = 2;
    t.h.league.laserSetting = "100";
    t.h.league.linesPerPage = 60;
    t.h.keys(keys);  // with Esc the device stays the printer, so lines per page are asked
    t.w.printerSetup();
    EXPECT_TRUE(t.h.keysUsed());
    EXPECT_EQ(t.h.league.printerKind, 2);
    EXPECT_EQ(t.h.league.laserSetting, "100");
    EXPECT_EQ(t.h.league.linesPerPage, 60);
  }
}

TEST(PrinterSetup, EscAtThePaperQuestionGoesBack) {
  Writer t;
  t.h.league.outputDevice = 1;
  t.h.keys("<Enter><Esc>C<Enter>");  // Printer, Esc: "Output To" again, Disk
  t.w.printerSetup();
  EXPECT_TRUE(t.h.keysUsed());
  EXPECT_EQ(t.h.league.outputDevice, 3);
}

TEST(PrinterSetup, PrinterNotReadyCanBeTriedAgainOrAccepted) {
  Writer t;
  t.printer.isReady = false;
  t.h.league.linesPerPage = 60;
  // Printer, 14 x 11; "Printer Not Ready" (F10), Try Again: Yes; again not ready, F10, No; the
  // lines per page confirmed.
  t.h.keys("A<Enter>B<Enter><F10><Enter><F10><Down><Enter><Enter>");
  t.w.printerSetup();
  EXPECT_TRUE(t.h.keysUsed());
  EXPECT_EQ(t.h.league.paperSize, 2);
  EXPECT_EQ(t.h.league.printerKind, 1);
  EXPECT_EQ(t.h.league.linesPerPage, 60);
}

}  // namespace
}  // namespace pn

namespace pn {
namespace {

// A block that does not fit the lines left starts a new page under the report's own heading;
// one that fits exactly stays.
TEST(ReportPage, ABlockThatDoesNotFitStartsAPageUnderTheHeading) {
  // Lines are counted on the printer, where pages are sheets.
  Writer t;
  t.toPrinter(40);
  int headings = 0;
  ReportPage pages(t.w, {"TITLE", 40, "01", 2}, 12, [&] {
    ++headings;
    t.w.printColumn(1, "", true);
    t.w.printColumn(1, "NAME", true);
  });
  pages.start();
  EXPECT_EQ(headings, 1);
  EXPECT_EQ(pages.page(), 1);
  const int left = pages.linesLeft();
  ASSERT_GT(left, 2);
  for (int i = 0; i < left - 2; ++i) t.w.printColumn(1, "x", true);
  EXPECT_FALSE(pages.needLines(2));  // exactly two left
  EXPECT_EQ(pages.linesLeft(), 2);
  EXPECT_TRUE(pages.needLines(3));
  EXPECT_EQ(headings, 2);
  EXPECT_EQ(pages.page(), 2);
  EXPECT_EQ(pages.linesLeft(), left - 1);  // its heading, and the form feed counts as a line
  EXPECT_TRUE(t.w.endReport());
  EXPECT_NE(t.printer.received.find("Page: 2"), std::string::npos);
}

}  // namespace
}  // namespace pn
