#pragma once
// The bar-chart engine of the two standings graphs: the display types and their screens, the
// option table, the fill patterns, the value-axis scale and the drawing of one bar chart on a
// pixel frame of the display type's size.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pixel_surface.h"
#include "platform/stroke_font.h"
#include "platform/system.h"

namespace pn {

// The option table's entries that the engine reads or sets, by index.
namespace chart_option {
constexpr int Legend = 1, WallFills = 2, Grid = 3, Frame = 4, AxisMaximum = 5, AxisMinimum = 6,
              AxisStep = 7, Bars3d = 8, GridKind = 15, ZeroBars = 16, Groups = 19, Series = 20,
              Bold = 23, TextAngle = 24, TitleAlign = 25, TextSize = 27, DisplayType = 31,
              VideoMemory = 32, CapitalWidth = 35, LineHeight = 36, PlotLeft = 37,
              PlotBaseline = 38, PlotWidth = 39, PlotHeight = 40, GroupWidth = 41, SlotWidth = 42,
              ScreenWidth = 43, ScreenHeight = 44, GroupsDrawn = 45, SeriesDrawn = 46,
              CharSpacing = 47, LineSpacing = 48, Aspect = 49, Colours = 50, ZeroLine = 54,
              ZeroLineColour = 55, AxisColour = 56, Background = 57, LegendColour = 58,
              GroupLineMask = 61, GridMask = 62;
constexpr int Count = 71;
}  // namespace chart_option

// Display type codes.
namespace display {
constexpr int EgaMono = 1, Hercules = 2, MonoText = 3, Cga = 4, Ega = 5, CgaHigh = 6, VgaMono = 7,
              Vga = 8, Mcga = 9;
}

// The display type the adapter gives (before InitCharts turns CGA into its high resolution).
int DisplayTypeOf(VideoAdapter adapter);

// The value axis: the largest value rounded up to the next ten above it, the smallest rounded
// down to a ten below it (0 when that is not above 0), and a step giving 10 grid intervals.
struct ValueAxis {
  int maximum = 0, minimum = 0, step = 0;
  bool operator==(const ValueAxis&) const = default;
};
ValueAxis ScaleValueAxis(double maximum, double minimum);

// One chart's data: values[g][s] for group g and series s (both from 0); groupLabels[0] is the
// group axis title and groupLabels[g + 1] group g's label; legendTexts[0] the value axis title
// and legendTexts[s + 1] series s's name; "_" splits the title into lines.
struct ChartData {
  std::vector<std::vector<float>> values;
  std::vector<std::string> groupLabels;
  std::vector<std::string> legendTexts;
  std::string title;
};

// The colours of a chart on paper: the background white, the colours too light to show on
// white darkened (greys to black, the others to the same hue at half their brightness), the
// rest as on the screen.
std::vector<Rgb> PrintPalette(const std::vector<Rgb>& screen, uint8_t background);

class ChartEngine {
 public:
  // InitCharts for a display type: the option defaults, the display's patterns and colours;
  // CGA becomes its high-resolution type, the monochrome EGA and VGA their colour types.
  explicit ChartEngine(int displayType, bool herculesDriver = true);

  // False when graphs cannot be shown at all (Hercules without its resident driver).
  bool available() const { return available_; }
  int displayType() const { return options[chart_option::DisplayType]; }
  // "Helv12" for the high-resolution types, "Helv8" otherwise.
  std::string fontName() const;
  // LoadChartFont: the font, the widest capital's width and the line height.
  void setFont(const StrokeFont& font);
  // SetChartScreen: the frame of the display type's size, cleared to the background. False on
  // the monochrome text adapter, which has no graphics screen.
  bool setScreen();
  PixelSurface& frame() { return frame_; }
  const PixelSurface& frame() const { return frame_; }

  // Options 5 to 7 from ScaleValueAxis.
  void setValueAxis(const ValueAxis& axis);
  // Drawing for paper: the value axis' lowest value, when it is not 0, in bold, so a reader
  // sees where the bars start (short bars of an axis from 600 would pass for values near 0).
  void setForPaper(bool paper) { forPaper_ = paper; }
  void drawBarChart(const ChartData& data);

  // Series s (1 = the first) uses pattern ((s - 1) mod 6) + 1; extra patterns 1 to 3 fill the
  // chart's walls.
  const TilePattern& seriesPattern(int series) const;
  const TilePattern& extraPattern(int n) const { return extra_[static_cast<size_t>(n - 1)]; }
  const std::vector<Rgb>& palette() const { return palette_; }

  // The table of options 0 to 70. Wider than the 16 bits of its origin, so an axis above 32767
  // points cannot wrap.
  std::array<int32_t, chart_option::Count> options{};

 private:
  struct Plot {
    int left, baseline, width, height, top;
  };
  Plot plot() const;
  TextStyle textStyle(double size) const;
  void drawAxes(const Plot& p, int depth);
  void drawGrid(const Plot& p, int depth);
  void drawTitle(const ChartData& data, const Plot& p, int depth);
  void drawLegend(const ChartData& data, const Plot& p, int series);
  void drawGroupLabels(const ChartData& data, const Plot& p, int groups);
  void drawBars(const ChartData& data, const Plot& p, int groups, int series);
  void lineAcross(const Plot& p, int y, int depth, uint8_t colour, uint16_t mask);

  bool available_ = true;
  bool forPaper_ = false;
  StrokeFont font_;
  std::array<TilePattern, 6> series_{};
  std::array<TilePattern, 3> extra_{};
  std::vector<Rgb> palette_;
  PixelSurface frame_;
};

}  // namespace pn
