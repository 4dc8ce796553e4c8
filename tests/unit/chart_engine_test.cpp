#include "charts/chart_engine.h"

#include <gtest/gtest.h>

namespace pn {
namespace {
namespace o = chart_option;

TEST(ScaleValueAxis, TenIntervalsFromRoundedEnds) {
  struct Case {
    double maximum, minimum;
    ValueAxis want;
  } cases[] = {
      {0, 0, {10, 0, 1}},        // all values 0
      {123, 25, {130, 10, 12}},  // floor(2.5) - 1 = 1: minimum 10
      {123, 15, {130, 0, 13}},   // floor(1.5) - 1 = 0: minimum 0
      {100, 100, {110, 90, 2}},  // an exact ten still gets a ten above it
      {57, -30, {60, 0, 6}},     // below zero: the axis starts at 0
      {40000, 39000, {40010, 38990, 102}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleValueAxis(c.maximum, c.minimum), c.want) << c.maximum << " " << c.minimum;
}

TEST(ChartEngine, DisplayTypesAndTheirDefaults) {
  struct Case {
    VideoAdapter adapter;
    int type, width, height, colours, axis, textSize;
    const char* font;
  } cases[] = {
      {VideoAdapter::Vga, 8, 640, 480, 16, 15, 0, "Helv12"},
      {VideoAdapter::Ega, 5, 640, 350, 16, 15, 0, "Helv12"},
      {VideoAdapter::EgaMono, 5, 640, 350, 16, 15, 0, "Helv12"},
      {VideoAdapter::Cga, 6, 640, 200, 2, 1, 16, "Helv8"},
      {VideoAdapter::Mcga, 9, 320, 200, 255, 15, 0, "Helv12"},
      {VideoAdapter::HerculesDriver, 2, 720, 350, 2, 1, 0, "Helv12"},
  };
  for (const Case& c : cases) {
    ChartEngine e(DisplayTypeOf(c.adapter));
    ASSERT_TRUE(e.available());
    EXPECT_EQ(e.displayType(), c.type);
    EXPECT_EQ(e.fontName(), c.font);
    EXPECT_EQ(e.options[o::TextSize], c.textSize);
    EXPECT_EQ(e.options[o::AxisMaximum], 100);
    EXPECT_EQ(e.options[o::AxisStep], 25);
    EXPECT_EQ(e.options[o::TextAngle], 90);
    EXPECT_EQ(e.options[o::CharSpacing], 2);
    EXPECT_EQ(e.options[o::LegendColour], 2);
    ASSERT_TRUE(e.setScreen());
    EXPECT_EQ(e.frame().width(), c.width);
    EXPECT_EQ(e.frame().height(), c.height);
    EXPECT_EQ(e.options[o::Colours], c.colours);
    EXPECT_EQ(e.options[o::AxisColour], c.axis);
    EXPECT_EQ(e.options[o::Aspect], 4000 * c.height / (3 * c.width));
  }
  EXPECT_FALSE(ChartEngine(display::Hercules, false).available());
  ChartEngine mono(DisplayTypeOf(VideoAdapter::Mono));
  EXPECT_TRUE(mono.available());  // refused only when the screen is asked for
  EXPECT_FALSE(mono.setScreen());
}

TEST(ChartEngine, SeriesPatternsOfTheColourModes) {
  // The six series patterns are solid colours in 16 colours; the walls are sparse.
  ChartEngine vga(display::Vga);
  const int want[] = {9, 12, 2, 6, 7, 13};
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(vga.seriesPattern(s).colourAt(3, 5), want[s - 1]) << s;
  EXPECT_EQ(vga.seriesPattern(7).colourAt(0, 0), 9);  // series 7 takes pattern 1 again
  EXPECT_EQ(vga.extraPattern(1).colourAt(0, 0), 4);
  EXPECT_EQ(vga.extraPattern(1).colourAt(1, 0), 0);
  EXPECT_EQ(vga.extraPattern(2).colourAt(3, 3), 2);
  EXPECT_EQ(vga.extraPattern(3).colourAt(5, 4), 8);
  ChartEngine cga(display::Cga);
  EXPECT_EQ(cga.seriesPattern(1).colourAt(0, 0), 1);
  EXPECT_EQ(cga.seriesPattern(1).colourAt(1, 0), 0);
  EXPECT_EQ(cga.seriesPattern(2).colourAt(0, 0), 0);
  ChartEngine mcga(display::Mcga);
  EXPECT_EQ(mcga.seriesPattern(2).colourAt(0, 1), 85);
  EXPECT_EQ(mcga.palette().size(), 256u);
}

StrokeFont helv12() {
  StrokeFont f;
  std::string error;
  EXPECT_TRUE(StrokeFont::fromFileBytes(*shippedFontFile("Helv12"), f, error)) << error;
  return f;
}

// Four groups of two series on axis 0..100 step 10, drawn as the graphs draw.
ChartEngine drawn(int type, std::vector<std::vector<float>> values) {
  ChartEngine e(type);
  e.setFont(helv12());
  EXPECT_TRUE(e.setScreen());
  e.options[o::CharSpacing] = 4;
  e.options[o::LineSpacing] = 3;
  e.setValueAxis({100, 0, 10});
  ChartData d;
  d.values = std::move(values);
  d.groupLabels = {"FRANCHISE   NAMES", "ONE", "TWO", "THREE", "FOUR"};
  d.legendTexts = {"POINTS", "Starting Points", "Non-Starting Points"};
  d.title = "SEASON    STANDINGS";
  e.drawBarChart(d);
  return e;
}

TEST(ChartEngine, VgaGeometryOnTheFrame) {
  ChartEngine e = drawn(display::Vga, {{50, 20}, {100, 0}, {10, 30}, {0, 75}});
  const PixelSurface& f = e.frame();
  // Plot 60, 380, 480 x 305: slot 480 / 3 / 4 = 40, group 120, front 28, depth 12.
  EXPECT_EQ(e.options[o::SlotWidth], 40);
  EXPECT_EQ(e.options[o::GroupWidth], 120);
  EXPECT_EQ(e.options[o::LineHeight], 3 + 11);
  // Group 1 series 1 (50): x 60 + 20 = 80, top 380 - trunc(50 * 305 / 100) = 228.
  EXPECT_EQ(f.at(80, 228), 15);
  EXPECT_EQ(f.at(80, 300), 15);   // left edge
  EXPECT_EQ(f.at(108, 300), 15);  // right edge at x + 28
  EXPECT_EQ(f.at(94, 300), 9);    // series 1 pattern inside
  EXPECT_EQ(f.at(94, 227), 15);   // the top face above the front
  EXPECT_EQ(f.at(94, 228 - 12), 15);
  EXPECT_NE(f.at(94, 228 - 13), 15);
  EXPECT_EQ(f.at(114, 250), 15);  // the side face right of the front
  // Group 1 series 2 (20): x 60 + 40 + 20 = 120, top 380 - 61 = 319.
  EXPECT_EQ(f.at(130, 319), 15);
  EXPECT_EQ(f.at(130, 350), 12);
  EXPECT_NE(f.at(130, 318), 12);
  // Group 2 series 1 (100) reaches the top of the plot, 75.
  EXPECT_EQ(f.at(200 + 5, 75), 15);
  EXPECT_EQ(f.at(200 + 5, 100), 9);
  // A zero value still draws its bar, flat on the baseline: group 4 series 1 at x 440.
  EXPECT_EQ(f.at(450, 380), 15);
  EXPECT_EQ(f.at(450, 379), 15);  // its top face
  // The 3-D frame: back wall corners 12 up and right of the plot's.
  EXPECT_EQ(f.at(72, 63), 15);
  EXPECT_EQ(f.at(552, 63), 15);
  EXPECT_EQ(f.at(552, 368), 15);
  // Ticks every trunc(305 / 10) = 30 pixels from the top: the last is 5 above the baseline.
  EXPECT_EQ(f.at(55, 75), 15);
  EXPECT_EQ(f.at(55, 375), 15);
  EXPECT_EQ(f.at(55, 380), 0);
  EXPECT_EQ(f.at(55, 345), 15);
  // Grid lines have mask 0: nothing across the back wall between the ticks' heights.
  bool wallPattern = false;
  for (int x = 300; x < 308; ++x) wallPattern |= f.at(x, 150) == 4;
  EXPECT_TRUE(wallPattern);  // the back wall's first extra pattern
  bool floorPattern = false;
  for (int x = 170; x < 178; ++x)
    for (int y = 372; y < 378; ++y) floorPattern |= f.at(x, y) == 2;
  EXPECT_TRUE(floorPattern);
  // Group ticks below the baseline at the group centres 120, 240, 360, 480.
  EXPECT_EQ(f.at(120, 385), 15);
  EXPECT_EQ(f.at(480, 385), 15);
  EXPECT_EQ(f.at(121, 385), 0);
}

TEST(ChartEngine, LegendAndLabelPlacesOnVga) {
  ChartEngine e = drawn(display::Vga, {{50, 20}, {100, 0}, {10, 30}, {0, 75}});
  StrokeFont font = helv12();
  const PixelSurface& f = e.frame();
  const int lh = 14, cs = 4, y0 = 380 + 2 * lh + 11;
  const int x = 3 + font.textWidth("POINTS", 1, cs) + 2 * cs;
  const int widest = font.textWidth("Non-Starting Points", 1, cs);
  // Boxes at (x, y0) and one line lower, framed in the axis colour, filled with the patterns.
  EXPECT_EQ(f.at(x, y0), 15);
  EXPECT_EQ(f.at(x + lh - 2, y0 + lh - 2), 15);
  EXPECT_EQ(f.at(x + 5, y0 + 5), 9);
  EXPECT_EQ(f.at(x + 5, y0 + lh + 5), 12);
  // The legend frame: from (0, y0 - 3) to the column's end and below the last line.
  const int right = x + lh + 5 * cs + widest, bottom = y0 + 2 * lh;
  EXPECT_EQ(f.at(0, y0 - 3), 2);
  EXPECT_EQ(f.at(right, y0 - 3), 2);
  EXPECT_EQ(f.at(right, bottom), 2);
  EXPECT_EQ(f.at(0, bottom), 2);
  EXPECT_EQ(f.at(right + 1, y0 - 3), 0);
  // Texts where the layout puts them.
  std::vector<std::string> texts;
  for (const TextRun& t : f.texts()) texts.push_back(t.text);
  auto run = [&](const std::string& text) {
    for (const TextRun& t : f.texts())
      if (t.text == text) return t;
    ADD_FAILURE() << "no text " << text;
    return TextRun{};
  };
  EXPECT_EQ(run("POINTS").x, 3);
  EXPECT_EQ(run("POINTS").y, y0);
  EXPECT_EQ(run("Starting Points").x, x + lh + 2 * cs);
  EXPECT_EQ(run("Non-Starting Points").y, y0 + lh);
  EXPECT_EQ(run("FRANCHISE   NAMES").y, 380 + lh + 8);
  EXPECT_EQ(run("ONE").x, 120 - font.textWidth("ONE", 1, cs) / 2);
  EXPECT_EQ(run("ONE").y, 388);
  // Value labels: " 100" ends 8 left of the axis, 5 above the top; then 30 lower each.
  EXPECT_EQ(run(" 100").x + run(" 100").width, 52);
  EXPECT_EQ(run(" 100").y, 70);
  EXPECT_EQ(run(" 0").y, 70 + 300);
  EXPECT_EQ(run(" 50").y, 70 + 150);
  // The title centred over the plot, above the back wall.
  const TextRun title = run("SEASON    STANDINGS");
  EXPECT_EQ(title.x, 60 + (480 - title.width) / 2);
  EXPECT_LT(title.y + title.height, 63);
}

TEST(ChartEngine, OptionsChangeWhatIsDrawn) {
  auto chart = [](auto setOptions) {
    ChartEngine e(display::Vga);
    e.setFont(helv12());
    EXPECT_TRUE(e.setScreen());
    e.setValueAxis({100, 0, 10});
    setOptions(e);
    ChartData d;
    d.values = {{50, 20}, {100, 0}, {10, 30}, {0, 75}};
    d.legendTexts = {"POINTS", "A", "B"};
    e.drawBarChart(d);
    return e;
  };
  // Grid masks: solid lines across the plot at every tick and round the walls; the group lines
  // rise from the group ticks.
  ChartEngine grid = chart([](ChartEngine& e) {
    e.options[o::GridMask] = 0xFFFF;
    e.options[o::GroupLineMask] = 0xF0F0;
  });
  EXPECT_EQ(grid.frame().at(170, 105), 15);       // across the front at the second tick
  EXPECT_EQ(grid.frame().at(300, 105 - 12), 15);  // along the back wall
  EXPECT_EQ(grid.frame().at(240, 300), 15);       // group 2's line, a set bit of its mask
  // Flat bars, no frame walls: no faces above the bar, the frame closed on top of the plot.
  ChartEngine flat = chart([](ChartEngine& e) { e.options[o::Bars3d] = 0; });
  EXPECT_EQ(flat.frame().at(94, 228), 15);
  EXPECT_NE(flat.frame().at(94, 227), 15);
  EXPECT_EQ(flat.frame().at(300, 75), 15);  // the top of the 2-D frame
  EXPECT_EQ(flat.frame().at(540, 200), 15);
  EXPECT_NE(flat.frame().at(552, 63), 15);  // no back wall corner
  // Zero values not drawn; groups and series fixed by options 19 and 20.
  ChartEngine some = chart([](ChartEngine& e) {
    e.options[o::ZeroBars] = 0;
    e.options[o::Groups] = 2;
    e.options[o::Series] = 1;
  });
  EXPECT_EQ(some.options[o::SlotWidth], 480 / 2 / 2);
  EXPECT_EQ(some.options[o::GroupsDrawn], 2);
  EXPECT_EQ(some.frame().at(60 + 60 + 20, 300), 9);  // group 1's only bar
}

TEST(ChartEngine, LegendEntriesContinueInANewColumnAtTheBottom) {
  // CGA's 200 rows: legend lines from 151, 10 apart; the fifth would reach the bottom.
  StrokeFont helv8;
  std::string error;
  ASSERT_TRUE(StrokeFont::fromFileBytes(*shippedFontFile("Helv8"), helv8, error)) << error;
  ChartEngine e(display::Cga);
  e.setFont(helv8);
  ASSERT_TRUE(e.setScreen());
  e.options[o::CharSpacing] = 4;
  e.options[o::LineSpacing] = 3;
  e.setValueAxis({100, 0, 10});
  ChartData d;
  d.values = {{10, 20, 30, 40, 50, 60}};
  d.legendTexts = {"POINTS", "S1", "S2", "S3", "S4", "Series Five", "S6"};
  e.drawBarChart(d);
  const int lh = 10, cs = 4, y0 = 120 + 2 * lh + 11;
  int x1 = 0, x5 = 0, y5 = 0, y4 = 0;
  for (const TextRun& t : e.frame().texts()) {
    if (t.text == "S1") x1 = t.x;
    if (t.text == "S4") y4 = t.y;
    if (t.text == "Series Five") x5 = t.x, y5 = t.y;
  }
  EXPECT_EQ(y4, y0 + 3 * lh);
  EXPECT_EQ(y5, y0);
  EXPECT_EQ(x5 - x1, lh + 5 * cs + helv8.textWidth("Series Five", 1, cs));
}

TEST(ChartEngine, EgaGeometryAndOneGroupCharts) {
  ChartEngine e = drawn(display::Ega, {{50, 20}, {100, 0}, {10, 30}, {0, 75}});
  const PixelSurface& f = e.frame();
  // Plot 54, 260, 540 x 180: slot 45, front 32, depth 13.
  EXPECT_EQ(e.options[o::SlotWidth], 45);
  const int x = 54 + 22;  // group 1 series 1
  EXPECT_EQ(f.at(x, 260 - 90), 15);
  EXPECT_EQ(f.at(x + 32, 200), 15);
  EXPECT_EQ(f.at(x + 10, 200), 9);
  EXPECT_EQ(f.at(54 + 13, 80 - 13), 15);  // back wall corner

  // One group: slot 540 / 3 = 180, front 126.
  ChartEngine one = drawn(display::Ega, {{100, 50}});
  EXPECT_EQ(one.options[o::SlotWidth], 180);
  EXPECT_EQ(one.frame().at(54 + 90, 80), 15);
  EXPECT_EQ(one.frame().at(54 + 90 + 60, 150), 9);
  EXPECT_EQ(one.frame().at(54 + 180 + 90 + 60, 200), 12);
}

TEST(PrintPalette, WhitePaperAndInkDarkEnoughToShowOnIt) {
  const std::vector<Rgb>& ega = egaPalette();
  const std::vector<Rgb> paper = PrintPalette(ega, 0);
  ASSERT_EQ(paper.size(), ega.size());
  struct Case {
    int colour;
    Rgb want;
  } cases[] = {
      {0, {255, 255, 255}},  // the background
      {15, {0, 0, 0}},       // white lines and text
      {7, {0, 0, 0}},        // light grey
      {14, {127, 127, 42}},  // yellow, at half its brightness
      {11, {42, 127, 127}},  // light cyan
      {9, ega[9]},           // light blue shows on white as it is
      {12, ega[12]},
      {2, ega[2]},
      {8, ega[8]},
  };
  for (const Case& c : cases) EXPECT_EQ(paper[static_cast<size_t>(c.colour)], c.want) << c.colour;
  // Two colours: the picture turned over; a background of colour 1 whitens that one.
  const std::vector<Rgb> two = {{0, 0, 0}, {255, 255, 255}};
  EXPECT_EQ(PrintPalette(two, 0), (std::vector<Rgb>{{255, 255, 255}, {0, 0, 0}}));
  EXPECT_EQ(PrintPalette(two, 1), (std::vector<Rgb>{{0, 0, 0}, {255, 255, 255}}));
}

// The same chart on an axis from `minimum`, for the screen or for paper.
PixelSurface axisChart(int minimum, bool paper) {
  ChartEngine e(display::Vga);
  e.setFont(helv12());
  e.setForPaper(paper);
  EXPECT_TRUE(e.setScreen());
  e.options[o::CharSpacing] = 4;
  e.options[o::LineSpacing] = 3;
  e.setValueAxis({minimum + 100, minimum, 10});
  ChartData d;
  d.values = {{static_cast<float>(minimum + 90), static_cast<float>(minimum + 5)}};
  d.groupLabels = {"FRANCHISE   NAMES", "ONE"};
  d.legendTexts = {"POINTS", "Starting Points", "Non-Starting Points"};
  d.title = "SEASON    STANDINGS";
  e.drawBarChart(d);
  return e.frame();
}

// Axis-coloured pixels left of the value axis between two rows.
int inkLeftOfTheAxis(const PixelSurface& f, int fromY, int toY) {
  int n = 0;
  for (int y = fromY; y < toY; ++y)
    for (int x = 0; x < 54; ++x) n += f.at(x, y) == 15;
  return n;
}

TEST(ChartEngine, OnPaperAnAxisNotFromZeroShowsItsLowestValueInBold) {
  // VGA: value labels every 30 pixels from y 70; the lowest (the axis' minimum) at y 370.
  const PixelSurface screen = axisChart(600, false), paper = axisChart(600, true);
  EXPECT_GT(inkLeftOfTheAxis(paper, 368, 386), inkLeftOfTheAxis(screen, 368, 386));
  EXPECT_GT(inkLeftOfTheAxis(screen, 368, 386), 0);
  EXPECT_EQ(inkLeftOfTheAxis(paper, 60, 366), inkLeftOfTheAxis(screen, 60, 366));  // the others as they were
  // From 0 the bars' lengths tell their values: paper draws what the screen does.
  const PixelSurface fromZeroScreen = axisChart(0, false), fromZeroPaper = axisChart(0, true);
  EXPECT_EQ(inkLeftOfTheAxis(fromZeroPaper, 0, 480), inkLeftOfTheAxis(fromZeroScreen, 0, 480));
}

}  // namespace
}  // namespace pn
