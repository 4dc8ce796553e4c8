/*
 * Draws a bar chart, flat or with 3-D depth, on a palette-based surface sized for one of the old
 * PC display types. The constructor picks the patterns, palette and default options for the type;
 * setScreen then makes the surface and setFont supplies the glyphs, and both belong before
 * drawBarChart. The options array is the shared state: settings are read from it, and drawBarChart
 * stores the bar and group widths there for its drawing steps. ScaleValueAxis works out a value
 * range for setValueAxis, and PrintPalette recolours a palette for white paper.
 */
#include "charts/chart_engine.h"

#include <algorithm>
#include <cmath>

namespace pn {
namespace {
namespace o = chart_option;

// Size in pixels and a colour count. paletteOf chooses by that count, so a new count needs a case
// there too, or it falls to the four-colour palette.
struct Screen {
  int width, height, colours;
};

Screen screenOf(int type) {
  switch (type) {
    case display::Hercules: return {720, 350, 2};
    case display::Ega: return {640, 350, 16};
    case display::CgaHigh: return {640, 200, 2};
    case display::Vga: return {640, 480, 16};
    // The 255 is what leads paletteOf to the 256-entry palette.
    case display::Mcga: return {320, 200, 255};
    default: return {320, 200, 4};
  }
}

// The 256 colours of the VGA's 256-colour mode as it starts: the 16 text colours, a grey ramp,
// then three brightnesses of a 24-step hue ring at three saturations each, and 8 blacks.
std::vector<Rgb> vga256Palette() {
  std::vector<Rgb> p = egaPalette();
  // Widens a 6-bit level to 8 bits, rounding down: 63 becomes 255 and 31 becomes 125.
  auto six = [](int v) { return static_cast<uint8_t>(v * 255 / 63); };
  static constexpr int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int g : greys) p.push_back({six(g), six(g), six(g)});
  struct Band {
    int high, low;
  };
  // Nine bands of 24 colours make 216; with the 16 text colours and 16 greys that is 248, and the
  // blacks after the loop fill the last 8 places.
  static constexpr Band bands[9] = {{63, 0},  {63, 31}, {63, 45}, {28, 0}, {28, 14},
                                    {28, 20}, {16, 0},  {16, 8},  {16, 11}};
  for (const Band& b : bands) {
    // Blue to magenta to red to yellow to green to cyan and back: one component moves at a time.
    int levels[5];
    // Five even levels from low to high, in whole numbers: the band 63 to 0 gives 0, 15, 31, 47,
    // 63, and the band 63 to 31 gives 31, 39, 47, 55, 63.
    for (int i = 0; i < 5; ++i) levels[i] = b.low + (b.high - b.low) * i / 4;
    int rgb[3] = {0, 0, 4};  // indexes into levels: start at blue
    // Each move names a component (0 red, 1 green, 2 blue) and its direction. Four steps carry it
    // from one end of levels to the other, so the index stays within 0 to 4 and the sixth move
    // ends at blue again.
    static constexpr int moves[6][2] = {{0, +1}, {2, -1}, {1, +1}, {0, -1}, {2, +1}, {1, -1}};
    for (const auto& m : moves)
      for (int step = 0; step < 4; ++step) {
        // The colour is stored before the step, so a corner of the ring is stored once, by the
        // move that leaves it.
        p.push_back({six(levels[rgb[0]]), six(levels[rgb[1]]), six(levels[rgb[2]])});
        rgb[m[0]] += m[1];
      }
  }
  while (p.size() < 256) p.push_back({0, 0, 0});
  return p;
}

std::vector<Rgb> paletteOf(int type) {
  switch (screenOf(type).colours) {
    case 2: return {{0, 0, 0}, {255, 255, 255}};
    case 16: return egaPalette();
    case 255: return vga256Palette();
    default: return {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}};
  }
}

// Repeats one row eight times, for a pattern that is the same on all its rows; planarRows takes
// the rows one by one.
TilePattern planar(std::initializer_list<uint8_t> row) {
  TilePattern t{TilePattern::Layout::Planar, {}};
  for (int r = 0; r < 8; ++r) t.bytes.insert(t.bytes.end(), row);
  return t;
}

TilePattern planarRows(std::initializer_list<std::array<uint8_t, 4>> rows) {
  TilePattern t{TilePattern::Layout::Planar, {}};
  for (const auto& r : rows) t.bytes.insert(t.bytes.end(), r.begin(), r.end());
  return t;
}

// A value that is not negative gets a leading blank where the minus sign would stand. The blank
// counts in the text width when drawGrid right-aligns the label.
std::string valueText(int v) { return (v >= 0 ? " " : "") + std::to_string(v); }

// An underscore ends a line: "A_B" gives "A" and "B". There is at least one line, since an empty
// title gives one empty line.
std::vector<std::string> splitTitle(const std::string& title) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = title.find('_', start)) != std::string::npos; start = at + 1)
    lines.push_back(title.substr(start, at - start));
  lines.push_back(title.substr(start));
  return lines;
}

}  // namespace

// Both Hercules adapters give the same type, so whether the driver is there must reach the
// ChartEngine constructor separately, as herculesDriver.
int DisplayTypeOf(VideoAdapter adapter) {
  switch (adapter) {
    case VideoAdapter::Vga: return display::Vga;
    case VideoAdapter::Ega: return display::Ega;
    case VideoAdapter::EgaMono: return display::EgaMono;
    case VideoAdapter::Cga: return display::Cga;
    case VideoAdapter::Mcga: return display::Mcga;
    case VideoAdapter::Hercules:
    case VideoAdapter::HerculesDriver: return display::Hercules;
    case VideoAdapter::Mono: return display::MonoText;
  }
  return display::Vga;
}

// Matches the background by index, not by colour, so another entry of the same colour is treated
// by its brightness. Dark colours stay as they are; from brightness 160 up, greys turn black and
// other colours are halved to show on white.
std::vector<Rgb> PrintPalette(const std::vector<Rgb>& screen, uint8_t background) {
  std::vector<Rgb> paper = screen;
  for (size_t i = 0; i < paper.size(); ++i) {
    Rgb& c = paper[i];
    if (i == background) {
      c = {255, 255, 255};
      continue;
    }
    // Weighted brightness from 0 to 255. Light cyan (85, 255, 255) gives 204 and becomes (42, 127,
    // 127); light magenta (255, 85, 255) gives 155 and is kept.
    const int luma = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
    if (luma < 160) continue;
    if (c.r == c.g && c.g == c.b)
      c = {0, 0, 0};
    else
      c = {static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2)};
  }
  return paper;
}

// Both ends are multiples of 10, so the step is exact and makes ten intervals. Values from 34 to
// 87 give an axis from 20 to 90 with step 7. The top lies above the largest value even when that
// is itself a multiple of 10: 90 gives 100.
ValueAxis ScaleValueAxis(double maximum, double minimum) {
  ValueAxis a;
  a.maximum = static_cast<int>(std::floor(maximum / 10)) * 10 + 10;
  const int t = static_cast<int>(std::floor(minimum / 10)) - 1;
  // A minimum below 20 starts the axis at 0, and so does a negative one; this function does not
  // give an axis that goes below zero.
  a.minimum = t > 0 ? 10 * t : 0;
  a.step = (a.maximum - a.minimum) / 10;
  return a;
}

ChartEngine::ChartEngine(int displayType, bool herculesDriver) {
  // The type is replaced here before anything is chosen by it: Cga draws in the 640 by 200
  // two-colour mode, and the mono EGA and VGA types share the settings of their colour versions.
  int type = displayType;
  if (type == display::Cga) type = display::CgaHigh;
  if (type == display::EgaMono) type = display::Ega;
  if (type == display::VgaMono) type = display::Vga;
  available_ = !(type == display::Hercules && !herculesDriver);

  options.fill(0);
  // Switches are stored as -1 for on; the drawing code tests them against 0, so another nonzero
  // value works as well.
  const std::pair<int, int32_t> defaults[] = {
      {o::Legend, -1}, {o::WallFills, -1}, {o::Grid, -1},   {o::Frame, -1},      {o::AxisMaximum, 100},
      {o::AxisMinimum, 0}, {o::AxisStep, 25}, {o::Bars3d, -1}, {9, 9},          {10, 80},
      {11, 60},        {12, -1},           {13, -1},        {o::ZeroBars, -1},  {17, 1},
      {22, -1},        {o::TextAngle, 90}, {o::TitleAlign, 1}, {28, 1},        {29, 30000},
      {33, 4},         {o::CharSpacing, 2}, {o::LineSpacing, 2}, {o::ZeroLineColour, 14},
      {o::AxisColour, 15}, {o::LegendColour, 2}, {63, -1}};
  for (auto [index, value] : defaults) options[static_cast<size_t>(index)] = value;
  // The size is in tenths and drawTitle reads 0 as 10. For CgaHigh 16 means 1.6, which drawTitle
  // then multiplies by 0.9 to get 1.44.
  options[o::TextSize] = type == display::CgaHigh ? 16 : 0;
  options[o::DisplayType] = type;
  options[o::VideoMemory] = type == display::Vga || type == display::Ega ? 256 : 64;

  palette_ = paletteOf(type);
  if (type == display::Ega || type == display::Vga) {
    series_ = {planar({255, 0, 0, 255}), planar({0, 0, 255, 255}), planar({0, 255, 0, 0}),
               planar({0, 255, 255, 0}), planar({255, 255, 255, 0}), planar({255, 0, 255, 255})};
    extra_[0] = planarRows({{0, 0, 129, 0}, {0, 0, 66, 0}, {0, 0, 36, 0}, {0, 0, 24, 0},
                            {0, 0, 24, 0}, {0, 0, 36, 0}, {0, 0, 66, 0}, {0, 0, 129, 0}});
    extra_[1] = planarRows({{0, 129, 0, 0}, {0, 66, 0, 0}, {0, 36, 0, 0}, {0, 24, 0, 0},
                            {0, 24, 0, 0}, {0, 36, 0, 0}, {0, 66, 0, 0}, {0, 129, 0, 0}});
    extra_[2] = planarRows({{0, 0, 0, 255}, {0, 0, 0, 128}, {0, 0, 0, 128}, {0, 0, 0, 128},
                            {0, 0, 0, 255}, {0, 0, 0, 16}, {0, 0, 0, 16}, {0, 0, 0, 16}});
  } else {
    const bool twoColours = type == display::Hercules || type == display::CgaHigh;
    // The layout must match the bytes chosen below: the two-colour types take one bit per pixel,
    // the others one byte per pixel.
    const auto layout = twoColours ? TilePattern::Layout::Bits : TilePattern::Layout::BytePerPixel;
    using Bytes = std::vector<uint8_t>;
    const std::array<Bytes, 6> series =
        twoColours ? std::array<Bytes, 6>{Bytes{170, 170, 170, 170}, Bytes{0, 0, 0, 0}, Bytes{17, 17, 17, 17},
                                          Bytes{85, 85, 85, 85}, Bytes{255, 255, 255, 255}, Bytes{170, 0, 170, 0}}
                   : std::array<Bytes, 6>{Bytes{170, 170, 170, 170}, Bytes{170, 85, 170, 85}, Bytes{85, 85, 85, 85},
                                          Bytes{10, 10, 10, 10}, Bytes{204, 204, 204, 204}, Bytes{170, 204, 170, 204}};
    const std::array<Bytes, 3> extra = twoColours
                                           ? std::array<Bytes, 3>{Bytes{0, 0, 0, 1}, Bytes{144, 0, 144, 0}, Bytes{0, 0, 0, 1}}
                                           : std::array<Bytes, 3>{Bytes{0, 0, 0, 0}, Bytes{170, 0, 170, 0}, Bytes{0, 0, 128, 0}};
    for (size_t i = 0; i < 6; ++i) series_[i] = {layout, series[i]};
    for (size_t i = 0; i < 3; ++i) extra_[i] = {layout, extra[i]};
  }
}

std::string ChartEngine::fontName() const {
  const int type = displayType();
  return type == display::Hercules || type == display::Ega || type > display::CgaHigh ? "Helv12" : "Helv8";
}

void ChartEngine::setFont(const StrokeFont& font) {
  font_ = font;
  options[o::CapitalWidth] = font_.glyph('X').width;
  // drawBarChart works this out again from the font, so a line spacing changed after this call
  // still counts.
  options[o::LineHeight] = options[o::LineSpacing] + font_.height();
}

// Returns false for the text-only display and makes no surface for it. For the rest it fixes the
// screen size that drawLegend later uses to break its columns.
bool ChartEngine::setScreen() {
  const int type = displayType();
  if (type == display::MonoText) return false;
  const Screen s = screenOf(type);
  options[o::ScreenWidth] = s.width;
  options[o::ScreenHeight] = s.height;
  options[o::Colours] = s.colours;
  // Width of a pixel against its height, in thousandths, on a 4:3 screen: 640 by 480 gives 1000, a
  // square pixel, and 640 by 350 gives 729.
  options[o::Aspect] = 4000 * s.height / (3 * s.width);
  // The two-colour palettes have only entries 0 and 1, so the default axis colour 15 has to be
  // replaced before anything is drawn.
  if (type == display::Hercules || type == display::CgaHigh) options[o::AxisColour] = 1;
  if (type == display::CgaHigh) options[o::Background] = 0;
  frame_ = PixelSurface(s.width, s.height, palette_);
  frame_.clear(static_cast<uint8_t>(options[o::Background]));
  return true;
}

void ChartEngine::setValueAxis(const ValueAxis& axis) {
  options[o::AxisMaximum] = axis.maximum;
  options[o::AxisMinimum] = axis.minimum;
  options[o::AxisStep] = axis.step;
}

const TilePattern& ChartEngine::seriesPattern(int series) const {
  // Wraps round the six patterns, counting from 1: series 7 gets the first again. Adding 6 keeps
  // the index in range for 0 and below, because the remainder of a negative number is negative in
  // C++.
  return series_[static_cast<size_t>(((series - 1) % 6 + 6) % 6)];
}

ChartEngine::Plot ChartEngine::plot() const {
  Plot p{options[o::PlotLeft], options[o::PlotBaseline], options[o::PlotWidth], options[o::PlotHeight], 0};
  // The built-in plot area is taken only when all four options are 0; setting one of them means
  // setting them all. Baseline is the y of the bottom edge, and y grows downwards, so on the VGA
  // the top is 380 - 305 = 75.
  if (p.left == 0 && p.baseline == 0 && p.width == 0 && p.height == 0) {
    switch (displayType()) {
      case display::Hercules:
      case display::Ega: p = {54, 260, 540, 180, 0}; break;
      case display::Vga: p = {60, 380, 480, 305, 0}; break;
      case display::CgaHigh: p = {50, 120, 480, 90, 0}; break;
      default: p = {50, 130, 230, 90, 0}; break;
    }
  }
  p.top = p.baseline - p.height;
  return p;
}

TextStyle ChartEngine::textStyle(double size) const {
  TextStyle t;
  t.size = size;
  t.bold = options[o::Bold] != 0;
  t.spacing = options[o::CharSpacing];
  return t;
}

// A line across the plot at y, and with 3-D bars on round the side and back walls.
void ChartEngine::lineAcross(const Plot& p, int y, int depth, uint8_t colour, uint16_t mask) {
  frame_.line(p.left, y, p.left + p.width, y, colour, mask);
  if (options[o::Bars3d] == 0) return;
  frame_.line(p.left + p.width, y, p.left + p.width + depth, y - depth, colour, mask);
  frame_.line(p.left + p.width + depth, y - depth, p.left + depth, y - depth, colour, mask);
  frame_.line(p.left + depth, y - depth, p.left, y, colour, mask);
}

// Here d is the depth of the 3-D walls, which go d pixels right and d pixels up. The outlines must
// be closed before the fills start, since a fill runs until it meets the axis colour; drawBarChart
// also draws the grid afterwards, so its lines do not cut the fills short.
void ChartEngine::drawAxes(const Plot& p, int d) {
  const auto axis = static_cast<uint8_t>(options[o::AxisColour]);
  const int l = p.left, b = p.baseline, w = p.width, h = p.height, t = p.top;
  frame_.line(l, t, l, b, axis);
  frame_.line(l, b, l + w, b, axis);
  if (options[o::Frame] == 0) return;
  const bool fills = options[o::WallFills] != 0;
  if (options[o::Bars3d] != 0) {
    frame_.line(l, t, l + d, t - d, axis);
    frame_.line(l + d, t - d, l + d + w, t - d, axis);
    frame_.line(l + d + w, t - d, l + d + w, b - d, axis);
    frame_.line(l + d + w, b - d, l + w, b, axis);
    frame_.line(l, b, l + d, b - d, axis);
    frame_.line(l + d, b - d, l + d, t - d, axis);
    frame_.line(l + d, b - d, l + d + w, b - d, axis);
    if (fills) {
      frame_.floodFill(l + w / 2, b - 1, extraPattern(2), axis);      // floor
      frame_.floodFill(l + 1, b - h / 2, extraPattern(2), axis);      // side wall
      frame_.floodFill(l + w / 2, b - h / 2, extraPattern(1), axis);  // back wall
    }
  } else {
    frame_.line(l, t, l + w, t, axis);
    frame_.line(l + w, t, l + w, b, axis);
    if (fills) frame_.floodFill(l + w / 2, b - h / 2, extraPattern(1), axis);
  }
}

void ChartEngine::drawGrid(const Plot& p, int d) {
  const auto axis = static_cast<uint8_t>(options[o::AxisColour]);
  const int maximum = options[o::AxisMaximum], minimum = options[o::AxisMinimum], step = options[o::AxisStep];
  const int kind = options[o::GridKind];
  // Without a positive step and range there would be a division by zero below, or a label loop
  // that does not advance.
  if (step <= 0 || maximum <= minimum) return;
  const double intervals = static_cast<double>(maximum - minimum) / step;
  // With a height of 305 and an axis from 0 to 100 by 25, the gap is 76. Lines are laid from the
  // top down, so the pixels lost in rounding show at the bottom, where the last line stands 1
  // pixel above the baseline.
  const int gap = static_cast<int>(p.height / intervals);  // truncated
  if (options[o::Grid] != 0 && (kind == 0 || kind == 2) && gap > 0) {
    const auto mask = static_cast<uint16_t>(options[o::GridMask]);
    for (int at = p.height; at >= 0; at -= gap) {
      const int y = p.baseline - at;
      frame_.line(p.left - 5, y, p.left, y, axis);
      lineAcross(p, y, d, axis, mask);
    }
  }
  if (kind == 0 || kind == 2) {
    // Value labels at size 1, right-aligned 8 pixels left of the axis, each 5 pixels above its
    // grid line.
    int y = p.top - 5;
    for (int v = maximum; v >= minimum && y <= p.baseline - 5; v -= step, y += gap) {
      const std::string text = valueText(v);
      const int x = p.left - 8 - font_.textWidth(text, 1.0, options[o::CharSpacing]);
      TextStyle style = textStyle(1.0);
      // The lowest label is reached only when the step divides the range evenly; on paper it is
      // bold if the axis starts elsewhere than at zero.
      if (forPaper_ && v == minimum && minimum != 0) style.bold = true;
      frame_.text(x, y, text, font_, style, axis);
      // With more intervals than pixels the gap is 0 and the labels would pile up on one spot, so
      // only the maximum is written.
      if (gap <= 0) break;
    }
  }
  if (options[o::ZeroLine] != 0 && minimum < 0) {
    // The same formula as base in drawBars, so the line runs along the foot of the bars; change
    // both together.
    const int y = p.baseline + minimum * p.height / (maximum - minimum);
    lineAcross(p, y, d, static_cast<uint8_t>(options[o::ZeroLineColour]), 0xFFFF);
  }
}

void ChartEngine::drawTitle(const ChartData& data, const Plot& p, int d) {
  const int type = displayType();
  double size = (options[o::TextSize] > 0 ? options[o::TextSize] : 10) / 10.0;
  if (type == display::CgaHigh)
    size *= 0.9;
  else if (type != display::Hercules && type != display::Ega && type != display::Vga)
    size *= 0.8;
  const std::vector<std::string> lines = splitTitle(data.title);
  const int lineHeight = static_cast<int>(std::lround(options[o::LineHeight] * size));
  // The block of lines ends a little above the top of the frame (its back wall with 3-D bars).
  int y = std::max(1, p.top - (options[o::Bars3d] != 0 ? d : 0) - 6 - static_cast<int>(lines.size()) * lineHeight);
  for (const std::string& line : lines) {
    const int w = font_.textWidth(line, size, options[o::CharSpacing]);
    int x = p.left;
    // 1 centres each line over the plot and 2 aligns it right; other values leave it at the left
    // edge.
    if (options[o::TitleAlign] == 1) x = p.left + (p.width - w) / 2;
    if (options[o::TitleAlign] == 2) x = p.left + p.width - w;
    frame_.text(x, y, line, font_, textStyle(size), static_cast<uint8_t>(options[o::AxisColour]));
    y += lineHeight;
  }
}

void ChartEngine::drawLegend(const ChartData& data, const Plot& p, int series) {
  const auto axis = static_cast<uint8_t>(options[o::AxisColour]);
  const auto legend = static_cast<uint8_t>(options[o::LegendColour]);
  const int lh = options[o::LineHeight], cs = options[o::CharSpacing];
  // Leaves room for the group labels at baseline + 8 and their caption one line lower.
  const int y0 = p.baseline + 2 * lh + 11;
  const std::string title = data.legendTexts.empty() ? "" : data.legendTexts[0];
  frame_.text(3, y0, title, font_, textStyle(1.0), legend);
  // Entry 0 of legendTexts is the heading, so series s has entry s; a missing text is drawn as
  // empty.
  auto name = [&](int s) {
    return static_cast<size_t>(s) < data.legendTexts.size() ? data.legendTexts[static_cast<size_t>(s)] : "";
  };
  int widest = 0;
  // The widest name sets the width of all columns, so a long name in one column cannot reach the
  // next.
  for (int s = 1; s <= series; ++s) widest = std::max(widest, font_.textWidth(name(s), 1.0, cs));
  int x = 3 + font_.textWidth(title, 1.0, cs) + 2 * cs, y = y0, lowest = y0;
  for (int s = 1; s <= series; ++s) {
    if (s > 1) {
      y += lh;
      // On the VGA with line height 14 the entries stand at 419, 433, 447 and 461; a fifth at 475
      // would end at 489, past 480, and so starts a new column.
      if (y + lh >= options[o::ScreenHeight]) {  // the next line would reach the bottom
        x += lh + 5 * cs + widest;
        y = y0;
      }
    }
    frame_.box(x, y, x + lh - 2, y + lh - 2, axis);
    frame_.floodFill(x + 1, y + 1, seriesPattern(s), axis);
    frame_.text(x + lh + 2 * cs, y, name(s), font_, textStyle(1.0), axis);
    lowest = std::max(lowest, y + lh);
  }
  // The border comes last because only now are the last column's x and the lowest row known;
  // lowest is kept apart from y, since the last column may be the shortest.
  frame_.box(0, y0 - 3, x + lh + 5 * cs + widest, lowest, legend);
}

void ChartEngine::drawGroupLabels(const ChartData& data, const Plot& p, int groups) {
  const auto axis = static_cast<uint8_t>(options[o::AxisColour]);
  const int lh = options[o::LineHeight], cs = options[o::CharSpacing], gw = options[o::GroupWidth];
  // Entry 0 is the caption for the whole axis, centred under the plot; the groups themselves count
  // from 1.
  auto label = [&](int g) {
    return static_cast<size_t>(g) < data.groupLabels.size() ? data.groupLabels[static_cast<size_t>(g)] : "";
  };
  frame_.text(p.left + (p.width - font_.textWidth(label(0), 1.0, cs)) / 2, p.baseline + lh + 8, label(0), font_,
              textStyle(1.0), static_cast<uint8_t>(options[o::LegendColour]));
  for (int g = 1; g <= groups; ++g) {
    // The middle of the group's width, which is also the middle of its bars, as drawBars leaves
    // half a slot free on either side.
    const int c = p.left + (g - 1) * gw + gw / 2;
    if (options[o::Grid] != 0) {
      frame_.line(c, p.baseline + 5, c, p.baseline, axis);
      frame_.line(c, p.baseline, c, p.baseline - (p.height - 1), axis, static_cast<uint16_t>(options[o::GroupLineMask]));
    }
    frame_.text(c - font_.textWidth(label(g), 1.0, cs) / 2, p.baseline + 8, label(g), font_, textStyle(1.0), axis);
  }
}

void ChartEngine::drawBars(const ChartData& data, const Plot& p, int groups, int series) {
  const auto outline = static_cast<uint8_t>(options[o::AxisColour]);
  const auto background = static_cast<uint8_t>(options[o::Background]);
  const int maximum = options[o::AxisMaximum], minimum = options[o::AxisMinimum];
  const int slot = options[o::SlotWidth], gw = options[o::GroupWidth];
  // The front face takes 70 percent of the slot, rounded, and the depth the rest: a slot of 40
  // gives 28 and 12. drawBarChart uses the same formula for the walls, and the two must agree.
  const int front = static_cast<int>(std::floor(0.7 * slot + 0.5));
  const int d = slot - front;
  const bool solid3d = options[o::Bars3d] != 0;
  if (maximum <= minimum) return;
  // Bars stand on the zero line when the axis goes below zero.
  const int base = minimum < 0 ? p.baseline + minimum * p.height / (maximum - minimum) : p.baseline;
  for (int s = 1; s <= series; ++s)
    for (int g = 1; g <= groups && static_cast<size_t>(g) <= data.values.size(); ++g) {
      const auto& row = data.values[static_cast<size_t>(g - 1)];
      // A row shorter than the series count reads as 0, and is then drawn or skipped like a real
      // zero, by the ZeroBars option.
      const float v = static_cast<size_t>(s - 1) < row.size() ? row[static_cast<size_t>(s - 1)] : 0.0f;
      if (options[o::ZeroBars] == 0 && v == 0) continue;
      const int x = p.left + (g - 1) * gw + (s - 1) * slot + slot / 2;
      const int top = p.baseline - static_cast<int>((v - minimum) * p.height / (maximum - minimum));
      // A negative value hangs below the zero line. On the VGA with an axis from -50 to 100 the
      // base is at 279 and -20 reaches 319, so the ends are put in order for the box.
      const int y0 = std::min(top, base), y1 = std::max(top, base);
      // Clears what the walls and grid have left behind the bar. The pattern is then set pixel by
      // pixel inside the outline, at screen coordinates, so it does not depend on where the bar
      // starts.
      frame_.fillBox(x, y0, x + front, y1, background);
      frame_.box(x, y0, x + front, y1, outline);
      const TilePattern& pattern = seriesPattern(s);
      for (int y = y0 + 1; y < y1; ++y)
        for (int px = x + 1; px < x + front; ++px) frame_.set(px, y, pattern.colourAt(px, y));
      if (!solid3d) continue;
      // Outlines shifted one pixel right and up at a time build up the side and top as solid faces
      // in the outline colour.
      for (int k = 0; k <= d; ++k) {
        frame_.line(x + front + k, y0 - k, x + front + k, y1 - k, outline);  // right side face
        frame_.line(x + k, y0 - k, x + front + k, y0 - k, outline);          // top face
      }
    }
}

// Later steps cover earlier ones: walls, grid, texts, then the bars on top. Counts set in the
// options win over those of the data, where the first row decides the number of series. With
// nothing to draw it returns before touching the options or the surface.
void ChartEngine::drawBarChart(const ChartData& data) {
  const int groups = options[o::Groups] > 0 ? options[o::Groups] : static_cast<int>(data.values.size());
  int series = options[o::Series];
  if (series <= 0) series = data.values.empty() ? 0 : static_cast<int>(data.values[0].size());
  if (groups <= 0 || series <= 0 || data.values.empty()) return;
  const Plot p = plot();
  // One slot more than there are series leaves a gap between groups. A width of 480 with 4 groups
  // of 2 series gives slots of 40 and groups of 120. Both divisions round down, so spare pixels
  // stay at the right.
  const int slot = p.width / (series + 1) / groups;
  options[o::SlotWidth] = slot;
  options[o::GroupWidth] = slot * (series + 1);
  options[o::GroupsDrawn] = groups;
  options[o::SeriesDrawn] = series;
  // Must come before the title, legend and labels, which take their line height from this option.
  options[o::LineHeight] = options[o::LineSpacing] + font_.height();
  const int depth = slot - static_cast<int>(std::floor(0.7 * slot + 0.5));

  drawAxes(p, depth);
  drawGrid(p, depth);
  drawTitle(data, p, depth);
  // There are six patterns, so with more series the legend could not tell them apart and is left
  // out; the group labels are still drawn.
  if (options[o::Legend] != 0 && series <= 6) drawLegend(data, p, series);
  if (options[o::Legend] != 0) drawGroupLabels(data, p, groups);
  // Series beyond the first row's length get no bars, though their slots stay reserved.
  drawBars(data, p, groups, std::min<int>(series, static_cast<int>(data.values[0].size())));
}

}  // namespace pn
