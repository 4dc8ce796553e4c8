#include "platform/pixel_surface.h"

#include <gtest/gtest.h>
#include <sixel.h>

#include <cstdlib>

#include "platform/half_blocks.h"
#include "platform/png_image.h"
#include "platform/sixel_image.h"

namespace pn {
namespace {

PixelSurface frame(int w, int h) { return PixelSurface(w, h, egaPalette()); }

std::string rowBits(const PixelSurface& f, int y, int x0, int x1) {
  std::string s;
  for (int x = x0; x <= x1; ++x) s += f.at(x, y) ? '#' : '.';
  return s;
}

TEST(PixelSurface, LineMaskSetsOnePixelPerBitFromTheFirstEnd) {
  struct Case {
    uint16_t mask;
    int x0, x1;
    const char* pixels;  // x 0..19
  } cases[] = {
      {0xFFFF, 2, 17, "..################.."},
      {0x0000, 0, 19, "...................."},
      {0xF0F0, 0, 19, "####....####....####"},
      {0xF0F0, 19, 0, "####....####....####"},  // 20 pixels: the run starts at x 19
      {0x8000, 0, 19, "#...............#..."},
      {0xFFFF, 5, 5, ".....#.............."},     // a point
  };
  for (const Case& c : cases) {
    PixelSurface f = frame(20, 3);
    f.line(c.x0, 1, c.x1, 1, 15, c.mask);
    EXPECT_EQ(rowBits(f, 1, 0, 19), c.pixels) << std::hex << c.mask << " " << c.x0 << "-" << c.x1;
    EXPECT_EQ(rowBits(f, 0, 0, 19), "....................");
  }
  PixelSurface f = frame(10, 10);
  f.line(0, 0, 3, 3, 4);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(f.at(i, i), 4);
  f.line(-5, 2, 100, 2, 1);  // clipped, no fault
  EXPECT_EQ(f.at(9, 2), 1);
}

TEST(PixelSurface, TileLayoutsGiveTheirColours) {
  // Planar: plane 0 and plane 3 set on every pixel of the row give colour 9.
  TilePattern planar{TilePattern::Layout::Planar, {255, 0, 0, 255, 0x80, 0x80, 0x80, 0x80}};
  EXPECT_EQ(planar.colourAt(0, 0), 9);
  EXPECT_EQ(planar.colourAt(13, 8), 9);  // rows repeat
  EXPECT_EQ(planar.colourAt(0, 1), 15);  // bit 7 is the leftmost pixel
  EXPECT_EQ(planar.colourAt(1, 1), 0);
  EXPECT_EQ(planar.colourAt(8, 1), 15);  // and columns repeat every 8
  TilePattern bits{TilePattern::Layout::Bits, {0xAA, 0x00}};
  EXPECT_EQ(bits.colourAt(0, 0), 1);
  EXPECT_EQ(bits.colourAt(1, 0), 0);
  EXPECT_EQ(bits.colourAt(0, 1), 0);
  TilePattern bytes{TilePattern::Layout::BytePerPixel, {170, 85}};
  EXPECT_EQ(bytes.colourAt(7, 0), 170);
  EXPECT_EQ(bytes.colourAt(7, 3), 85);
  EXPECT_EQ(TilePattern::solid(6).colourAt(100, 77), 6);
}

TEST(PixelSurface, FloodFillStaysInsideItsBoundary) {
  PixelSurface f = frame(20, 12);
  f.box(2, 2, 12, 9, 15);
  f.line(2, 2, 12, 9, 15);  // a diagonal splits the box: a four-way fill cannot slip through it
  f.set(16, 5, 3);          // outside, another colour
  // A tile that paints the region's own colour (0) as well as 4 must still fill it whole.
  TilePattern tile{TilePattern::Layout::Planar, {0, 0, 0xAA, 0}};
  f.floodFill(10, 4, tile, 15);
  int painted = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) {
      bool upperRight = x > 2 && x < 12 && y > 2 && y < 9 && f.at(x, y) != 15 &&
                        (y - 2) * 10 < (x - 2) * 7;  // strictly above the diagonal
      if (f.at(x, y) == 4) {
        ++painted;
        EXPECT_TRUE(upperRight) << x << "," << y;
        EXPECT_EQ(x % 2, 0);
      }
    }
  EXPECT_GE(painted, 8);
  EXPECT_EQ(f.at(4, 7), 0);    // below the diagonal
  EXPECT_EQ(f.at(16, 5), 3);   // outside
  EXPECT_EQ(f.at(12, 5), 15);  // the boundary itself
  f.floodFill(2, 5, TilePattern::solid(1), 15);  // a seed on the boundary paints nothing
  EXPECT_EQ(f.at(1, 5), 0);
}

StrokeFont tinyFont() {
  StrokeFont font;
  std::string source = "record 8\n";
  for (int c = 32; c < 128; ++c) {
    std::string name = c == 32 ? "space" : c == 127 ? "del" : std::string(1, static_cast<char>(c));
    source += std::to_string(c) + " " + name + (c == 'L' ? " 0,0-0,4-2,4" : c == 'h' ? " 0,0-0,4" : "") + "\n";
  }
  std::string error;
  EXPECT_TRUE(StrokeFont::fromSource(source, font, error)) << error;
  return font;
}

TEST(PixelSurface, StrokeTextScalesBoldsAndTurns) {
  StrokeFont font = tinyFont();
  ASSERT_EQ(font.glyph('L').width, 2);
  ASSERT_EQ(font.height(), 4);

  PixelSurface f = frame(40, 40);
  f.text(1, 1, "LL", font, TextStyle{2.0, false, false, 3}, 14);
  // Size 2: the upright from (1,1) to (1,9), the foot to x 5; the pen moves on 2 x 2 + 3.
  EXPECT_EQ(f.at(1, 1), 14);
  EXPECT_EQ(f.at(1, 9), 14);
  EXPECT_EQ(f.at(5, 9), 14);
  EXPECT_EQ(f.at(6, 9), 0);
  EXPECT_EQ(f.at(8, 1), 14);
  EXPECT_EQ(f.at(7, 1), 0);
  EXPECT_TRUE(f.isText(8, 5));
  ASSERT_EQ(f.texts().size(), 1u);
  EXPECT_EQ(f.texts()[0].width, 4 + 3 + 4);
  EXPECT_EQ(font.textWidth("LL", 2.0, 3), 11);

  PixelSurface b = frame(20, 20);
  b.text(1, 1, "L", font, TextStyle{1.0, true, false, 2}, 2);
  EXPECT_EQ(b.at(2, 1), 2);  // the upright drawn again one pixel right
  EXPECT_EQ(b.at(3, 5), 0 + 2);

  PixelSurface v = frame(20, 20);
  v.text(5, 15, "L", font, TextStyle{1.0, false, true, 2}, 9);
  // Turned a quarter left: the upright runs along x from (5,15) to (9,15), the foot up to y 13.
  EXPECT_EQ(v.at(5, 15), 9);
  EXPECT_EQ(v.at(9, 15), 9);
  EXPECT_EQ(v.at(9, 13), 9);
  EXPECT_EQ(v.at(5, 13), 0);
}

TEST(PixelSurface, ScalingDownKeepsThinLines) {
  PixelSurface f = frame(64, 48);
  f.line(10, 0, 10, 47, 15);      // one pixel wide: 1/8 of a block
  f.fillBox(40, 20, 63, 47, 12);  // a solid bar
  f.text(0, 0, "x", StrokeFont{}, TextStyle{}, 7);
  PixelSurface s = scaleFrame(f, 8, 6);
  EXPECT_EQ(s.at(1, 3), 15);
  EXPECT_EQ(s.at(0, 3), 0);
  EXPECT_EQ(s.at(6, 4), 12);
  EXPECT_EQ(s.background(), 0);
}

TEST(PixelSurface, PngKeepsEveryPixelAtEachDepth) {
  for (size_t colours : {2u, 4u, 16u, 256u}) {
    std::vector<Rgb> palette;
    for (size_t i = 0; i < colours; ++i)
      palette.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)});
    PixelSurface f(37, 11, palette);
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 37; ++x) f.set(x, y, static_cast<uint8_t>((x * 3 + y * 5) % colours));
    std::string bytes, error;
    ASSERT_TRUE(encodePng(f, bytes, error)) << error;
    RgbImage back;
    ASSERT_TRUE(decodePng(bytes, back, error)) << error;
    RgbImage want = toRgb(f);
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 11);
    EXPECT_TRUE(back.pixels == want.pixels) << colours << " colours";
  }
  RgbImage none;
  std::string error;
  EXPECT_FALSE(decodePng("not a png at all", none, error));
  std::string bytes;
  ASSERT_TRUE(encodePng(frame(8, 8), bytes, error));
  EXPECT_FALSE(decodePng(bytes.substr(0, bytes.size() / 2), none, error));  // cut short
  EXPECT_FALSE(error.empty());
}

TEST(PixelSurface, SixelDecodesBackToTheFrame) {
  PixelSurface f = frame(23, 13);  // rows not a multiple of the six a sixel band holds
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 23; ++x) f.set(x, y, static_cast<uint8_t>((x / 3 + y) % 16));
  std::string bytes = encodeSixel(f);
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, colours = 0;
  ASSERT_EQ(sixel_decode_raw(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &pixels,
                             &width, &height, &palette, &colours, nullptr),
            SIXEL_OK);
  EXPECT_EQ(width, 23);
  EXPECT_EQ(height, 13);
  int wrong = 0;
  for (int y = 0; y < 13 && height == 13; ++y)
    for (int x = 0; x < 23 && width == 23; ++x) {
      const unsigned char* c = palette + 3 * pixels[y * 23 + x];
      const Rgb want = egaPalette()[f.at(x, y)];
      // Sixel colours are whole percents: within 3 of each 0..255 value.
      wrong += std::abs(c[0] - want.r) > 3 || std::abs(c[1] - want.g) > 3 || std::abs(c[2] - want.b) > 3;
    }
  EXPECT_EQ(wrong, 0);
  std::free(pixels);
  std::free(palette);
}

TEST(PixelSurface, SixelCarriesThePaletteAndEveryRow) {
  PixelSurface f = frame(16, 12);
  f.fillBox(0, 0, 15, 5, 15);
  std::string s = encodeSixel(f);
  ASSERT_GE(s.size(), 4u);
  EXPECT_TRUE(s.find("\033P") == 0 || s.find("\x90") == 0) << s.substr(0, 10);
  EXPECT_NE(s.find("#15;2;100;100;100"), std::string::npos);
  EXPECT_EQ(s.substr(s.size() - 2), "\033\\");
  EXPECT_EQ(encodeSixel(PixelSurface{}), "");
}

TEST(HalfBlocks, CellsShowTwoPixelRowsAndTextsAsCharacters) {
  // An 80 x 50 frame maps pixel for pixel onto half cells.
  PixelSurface f = frame(80, 50);
  f.set(0, 0, 12);                      // bright over black: upper half in front
  f.set(1, 1, 9);                       // black over bright: lower half in front
  f.set(2, 0, 4), f.set(2, 1, 4);       // both the same: a full block
  f.set(3, 0, 2), f.set(3, 1, 1);       // both dark
  f.set(4, 0, 14), f.set(4, 1, 10);     // both bright: the lower one loses its brightness
  StrokeFont font = tinyFont();
  // "LLL" is 8 pixels wide with its centre on x 44, y 22: cells 44 to 46 of row 12.
  f.text(40, 20, "LLL", font, TextStyle{1.0, false, false, 1}, 15);
  f.text(40, 20, "LLL", font, TextStyle{1.0, false, false, 1}, 14);  // lands on the first
  HeadlessScreen screen;
  drawHalfBlocks(f, screen);
  struct Want {
    int col;
    uint8_t ch, attr;
  } wants[] = {{1, 223, 0x0C}, {2, 220, 0x09}, {3, 219, 0x04}, {4, 223, 0x12}, {5, 223, 0x2E}, {6, ' ', 0x07}};
  for (const Want& w : wants) {
    EXPECT_EQ(screen.cell(1, w.col).ch, w.ch) << w.col;
    EXPECT_EQ(screen.cell(1, w.col).attr, w.attr) << w.col;
  }
  EXPECT_EQ(screen.rowText(12).substr(42, 5), " LLL ");
  EXPECT_EQ(screen.cell(12, 44).attr, 15);
  EXPECT_EQ(screen.rowText(13).substr(42, 5), " LLL ");  // moved to the next free row
  EXPECT_EQ(screen.cell(13, 44).attr, 14);
  // The strokes of the texts are not drawn as blocks.
  EXPECT_EQ(screen.cell(11, 41).ch, ' ');
}

TEST(HalfBlocks, ColoursMapToTheNearestTextColour) {
  EXPECT_EQ(nearestTextColour({0, 0, 170}), 1);
  EXPECT_EQ(nearestTextColour({250, 250, 250}), 15);
  EXPECT_EQ(nearestTextColour({160, 90, 10}), 6);
}

}  // namespace
}  // namespace pn
