#include "charts/standings_graphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "charts/chart_fonts.h"
#include "listings/report_context.h"
#include "platform/png_image.h"
#include "support/league_fixture.h"

namespace pn {
namespace {
namespace fs = std::filesystem;
using Kind = PrintStep::Kind;

GraphInput input(int n) {
  GraphInput in;
  for (int i = 0; i < n; ++i) {
    in.names.push_back("Franchise " + std::to_string(i + 1));
    in.first.push_back(static_cast<float>(500 - 40 * i));
    in.second.push_back(static_cast<float>(100 + 10 * i));
  }
  return in;
}

TEST(GraphCharts, FourFranchisesAChartInTheGivenOrder) {
  ValueAxis axis;
  std::vector<ChartData> charts = GraphCharts(GraphKind::SeasonStandings, input(5), axis);
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(charts[0].values.size(), 4u);
  ASSERT_EQ(charts[1].values.size(), 1u);  // the fifth franchise alone
  EXPECT_EQ(charts[1].groupLabels, (std::vector<std::string>{"FRANCHISE   NAMES", "Franchise 5"}));
  EXPECT_EQ(charts[1].values[0], (std::vector<float>{340, 140}));
  EXPECT_EQ(axis, (ValueAxis{510, 90, 42}));  // from 500 and 100 over every chart
  EXPECT_EQ(charts[0].title, "SEASON    STANDINGS");
  EXPECT_EQ(charts[0].legendTexts, (std::vector<std::string>{"POINTS", "Starting Points", "Non-Starting Points"}));
  std::vector<ChartData> other = GraphCharts(GraphKind::PointsForAgainst, input(8), axis);
  EXPECT_EQ(other.size(), 2u);
  EXPECT_EQ(other[1].values.size(), 4u);
  EXPECT_EQ(other[0].title, "POINTS FOR/AGAINST");
  EXPECT_EQ(other[0].legendTexts, (std::vector<std::string>{"POINTS", "Points For", "Points Against"}));
  EXPECT_TRUE(GraphCharts(GraphKind::SeasonStandings, GraphInput{}, axis).empty());
}

TEST(GraphCharts, NamesCutToTwelveAndZerosSubstituted) {
  GraphInput in;
  in.names = {"Thirteen Char", "Blank Padded        ", "No Starters", "Nothing"};
  in.first = {300, 200, 0, 0};
  in.second = {50, 60, 70, 0};
  ValueAxis axis;
  for (GraphKind kind : {GraphKind::SeasonStandings, GraphKind::PointsForAgainst}) {
    ChartData c = GraphCharts(kind, in, axis)[0];
    EXPECT_EQ(c.groupLabels[1], "Thirteen Cha");
    EXPECT_EQ(c.groupLabels[2], "Blank Padded");
    EXPECT_EQ(axis.minimum, 0);
    // No points of its own: the first value drops to the axis minimum, the second to 0 (the
    // points-for/against graph keeps both while either is not 0).
    const std::vector<float> noStarters =
        kind == GraphKind::SeasonStandings ? std::vector<float>{0, 0} : std::vector<float>{0, 70};
    EXPECT_EQ(c.values[2], noStarters);
    EXPECT_EQ(c.values[3], (std::vector<float>{0, 0}));
  }
  in.first = {300, 200, 0, 150};
  in.second = {250, 260, 270, 240};  // smallest value 0: minimum 0; without the zero it is 140
  EXPECT_EQ(GraphCharts(GraphKind::SeasonStandings, in, axis)[0].values[2], (std::vector<float>{0, 0}));
  in.first = {300, 200, 180, 150};
  EXPECT_EQ(GraphCharts(GraphKind::SeasonStandings, in, axis)[0].values[2], (std::vector<float>{180, 270}));
  EXPECT_EQ(axis.minimum, 140);
}

TEST(PrinterSteps, OrdinaryPagesPerChartLaserTwoAPage) {
  const PrintStep c1{Kind::Chart, 1}, c2{Kind::Chart, 2}, c3{Kind::Chart, 3}, c4{Kind::Chart, 4};
  const PrintStep ff{Kind::FormFeed}, blanks{Kind::BlankLines};
  struct Case {
    int charts, kind;
    std::vector<PrintStep> want;
  } cases[] = {
      {1, 1, {c1, ff, ff}},
      {2, 1, {c1, ff, c2, ff, ff}},
      {1, 2, {c1, blanks, ff}},
      {2, 2, {c1, blanks, c2, ff, ff}},
      // Charts 3 and 4 share the second page, which the final form feed ends.
      {4, 2, {c1, blanks, c2, ff, c3, blanks, c4, blanks, ff}},
  };
  for (const Case& c : cases) EXPECT_EQ(PrinterSteps(c.charts, c.kind), c.want) << c.charts << " " << c.kind;
  EXPECT_EQ(ChartFileName("STNDGRPH.PNG", 2), "STNDGRPH.2.png");
  EXPECT_EQ(ChartFileName("/tmp/out/graph", 1), "/tmp/out/graph.1.png");
}

// A league of named franchises with weekly points, its totals built as the report menu builds
// them for an ending week.
class StandingsGraphs : public test::LeagueFixture {
 protected:
  void league(int franchises, int weeks) {
    LeagueState& L = s().league;
    const char* names[] = {"Bronx Bombers", "Lakeside Lumberjacks", "Aces", "Dodgers Blue", "Riverside",
                           "Mudhens", "Owls", "Tigers"};
    L.franchiseCount = franchises;
    L.seasonLength = 26;
    for (auto& name : L.franchiseNames) name = std::string(20, ' ');
    table.assign(static_cast<size_t>(franchises) + 1, FranchiseTotals{});
    for (int f = 1; f <= franchises; ++f) {
      L.franchiseNames[static_cast<size_t>(f)] = padRight(names[f - 1], 20);
      FranchiseTotals& t = table[static_cast<size_t>(f)];
      t.franchise = f;
      for (int w = 1; w <= weeks; ++w) {
        t.starting[static_cast<size_t>(w)] = 40 + 13 * f + 7 * w * (f % 3);
        t.nonStarting[static_cast<size_t>(w)] = 5 + 3 * w + f;
        t.pointsFor += t.starting[static_cast<size_t>(w)];
        t.nonStartingSum += t.nonStarting[static_cast<size_t>(w)];
      }
    }
    table[3].pointsFor = 0;  // a franchise without starting points
    context.totals = &table;
    context.weekText = TwoDigits(weeks);
    context.outputFile = "STNDGRPH.PNG";
  }

  MemoryPrinter& printer() { return *dynamic_cast<MemoryPrinter*>(s().printer.get()); }

  FranchiseTotalsTable table;
  ReportRunContext context;
};

TEST_F(StandingsGraphs, DiskOutputWritesEachChartAsAPicture) {
  league(5, 3);
  context.device = output::Disk;
  test::writeFile(dir.file("STNDGRPH.3.png"), "left over");
  ASSERT_TRUE(SeasonStandingsGraph(s(), context));
  test::expectPngGolden("graph12_vga.1.png", dir.file("STNDGRPH.1.png"));
  test::expectPngGolden("graph12_vga.2.png", dir.file("STNDGRPH.2.png"));
  EXPECT_FALSE(fs::exists(dir.file("STNDGRPH.3.png")));
  // The table is left in points-for order, best first.
  EXPECT_EQ(table[1].franchise, 5);
  EXPECT_EQ(table[5].franchise, 3);

  league(4, 3);
  context.outputFile = "PNTSGRPH.PNG";
  ASSERT_TRUE(PointsForAgainstGraph(s(), context));
  // Points for and against come from the schedule's games of weeks 1 to 3.
  EXPECT_GT(table[1].pointsAgainst, 0);
  test::expectPngGolden("graph13_vga.1.png", dir.file("PNTSGRPH.1.png"));

  system.adapter = VideoAdapter::Ega;
  context.outputFile = "EGA.PNG";
  ASSERT_TRUE(PointsForAgainstGraph(s(), context));
  test::expectPngGolden("graph13_ega.1.png", dir.file("EGA.1.png"));
}

// The pictures on disk are named in one box, as a text report's file is.
TEST_F(StandingsGraphs, DiskOutputNamesThePicturesWritten) {
  league(5, 3);
  context.device = output::Disk;
  keys("<Dump>");  // shown while the box waits
  ASSERT_TRUE(SeasonStandingsGraph(s(), context));
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_NE(dumps[0].find("Report Written To STNDGRPH.1.png"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[0].find("STNDGRPH.2.png"), std::string::npos) << dumps[0];
  EXPECT_EQ(s().ui.windowCount(), 0);
}

TEST_F(StandingsGraphs, ScreenShowsEachChartInHalfBlocksUntilAKey) {
  league(5, 3);
  context.device = output::Screen;
  s().ui.titleBlock("FANTASY REPORTS");
  const std::string before = screen.dump();
  keys("<Dump>a<Dump>b");
  ASSERT_TRUE(SeasonStandingsGraph(s(), context));
  ASSERT_EQ(dumps.size(), 2u);
  test::expectReportGolden("graph12_blocks", dumps[0]);
  EXPECT_NE(dumps[1].find("Aces"), std::string::npos);  // the second chart: the one without points
  EXPECT_EQ(screen.dump(), before);                           // the screen comes back
  EXPECT_EQ(screen.frame(), nullptr);
}

TEST_F(StandingsGraphs, PicturePrinterGetsAPageAJob) {
  league(5, 3);
  context.device = output::Printer;
  printer().picturesTaken = true;
  ASSERT_TRUE(SeasonStandingsGraph(s(), context));
  EXPECT_EQ(printer().pictures.size(), 2u);  // an ordinary printer: a chart a page
  EXPECT_TRUE(printer().received.empty());   // and no text job
  printer().pictures.clear();
  context.printerKind = 2;
  ASSERT_TRUE(SeasonStandingsGraph(s(), context));
  ASSERT_EQ(printer().pictures.size(), 1u);  // a laser printer: both charts on one page
  RgbImage page;
  std::string error;
  ASSERT_TRUE(decodePng(printer().pictures[0], page, error)) << error;
  EXPECT_EQ(page.width, 640);
  EXPECT_EQ(page.height, 2 * 480 + 32);
  // Printed on white with dark lines and text, not on the screen's black: most of the page is
  // white (the gap between the charts too), the lines black.
  const Rgb white{255, 255, 255}, black{0, 0, 0};
  const auto count = [&](const Rgb& c) { return std::count(page.pixels.begin(), page.pixels.end(), c); };
  EXPECT_GT(count(white), static_cast<long>(page.pixels.size() / 2));
  EXPECT_GT(count(black), 1000);
  for (int y = 480; y < 512; ++y) EXPECT_EQ(page.pixels[static_cast<size_t>(y) * 640 + 320], white) << y;

  // A refused job offers the printer-not-ready box; F10 tries again.
  printer().pictures.clear();
  printer().refusePictures = 1;
  keys("<Dump><F10>");
  ASSERT_TRUE(SeasonStandingsGraph(s(), context));
  EXPECT_TRUE(shown(0, "PRINTER IS NOT READY"));
  EXPECT_EQ(printer().pictures.size(), 1u);
}

TEST_F(StandingsGraphs, RawStreamPrinterGetsThePageBreaksAndPicturesBesideIt) {
  league(5, 3);
  context.device = output::Printer;
  context.printerKind = 2;
  printer().base = dir.file("out.prn");
  ASSERT_TRUE(SeasonStandingsGraph(s(), context));
  EXPECT_TRUE(fs::exists(dir.file("out.prn.1.png")));
  EXPECT_TRUE(fs::exists(dir.file("out.prn.2.png")));
  // Laser, two charts: two blank lines after the first, a form feed after the second, the
  // final form feed.
  const std::string blank = std::string(80, ' ') + "\r\n";
  EXPECT_EQ(printer().received, blank + blank + "\f\f");
  test::expectPngGolden("graph12_vga_paper.1.png", dir.file("out.prn.1.png"));  // for printing

  // A target that cannot be written beside (a device) keeps them in the league directory.
  printer().base = "/proc/lp0";
  ASSERT_TRUE(SeasonStandingsGraph(s(), context));
  EXPECT_TRUE(fs::exists(dir.file("lp0.1.png")));
}

TEST_F(StandingsGraphs, FontsWrittenWhenMissingAndDamagedOnesNamed) {
  league(4, 2);
  context.device = output::Disk;
  ASSERT_TRUE(InitCharts(s()));
  EXPECT_EQ(test::readFile(dir.file("Helv12.GFN")), *shippedFontFile("Helv12"));
  EXPECT_EQ(test::readFile(dir.file("Helv8.GFN")), *shippedFontFile("Helv8"));

  fs::remove(dir.file("Helv12.GFN"));
  test::writeFile(dir.file("HELV12.GFN"), *shippedFontFile("Helv12"));  // copied in from DOS
  ASSERT_TRUE(SeasonStandingsGraph(s(), context));
  EXPECT_FALSE(fs::exists(dir.file("Helv12.GFN")));  // found in its other letter case

  test::writeFile(dir.file("HELV12.GFN"), std::string("\x20\x00junk", 6));
  keys("<Dump><F10>");
  EXPECT_FALSE(SeasonStandingsGraph(s(), context));
  EXPECT_TRUE(shown(0, "The font file HELV12.GFN is damaged"));

  fs::remove(dir.file("HELV12.GFN"));  // a league without it is given it again
  ASSERT_TRUE(SeasonStandingsGraph(s(), context));
  EXPECT_TRUE(fs::exists(dir.file("Helv12.GFN")));
}

TEST_F(StandingsGraphs, HardwareWithoutAGraphicsScreen) {
  league(4, 2);
  context.device = output::Screen;
  system.adapter = VideoAdapter::Mono;
  EXPECT_TRUE(InitCharts(s()));  // the text adapter is not refused at entry ...
  keys("<Dump><F10>");
  EXPECT_FALSE(SeasonStandingsGraph(s(), context));  // ... but told so, and the menu stays
  EXPECT_TRUE(shown(0, "Graphics adapter required."));

  system.adapter = VideoAdapter::Hercules;
  EXPECT_FALSE(InitCharts(s()));
  system.adapter = VideoAdapter::HerculesDriver;
  EXPECT_TRUE(InitCharts(s()));

  system.adapter = VideoAdapter::Vga;
  screen.setGraphics(Graphics::None);  // a terminal told to show no graphics
  EXPECT_FALSE(SeasonStandingsGraph(s(), context));
  EXPECT_EQ(screen.frame(), nullptr);
  context.device = output::Disk;  // a picture on disk needs no screen
  EXPECT_TRUE(SeasonStandingsGraph(s(), context));
}

}  // namespace
}  // namespace pn
