#pragma once
// An in-memory indexed-colour frame: what a graphics mode of the display would hold. Drawing
// knows nothing of charts: lines with a 16-bit style mask, boxes, flood fills bounded by a
// colour and painted with a tile pattern, and stroke text. Writes outside the frame are clipped.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stroke_font.h"

namespace pn {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A fill tile as the display's memory lays it out. Planar: per pixel row one byte per colour
// plane (4 planes), bit 7 the leftmost of 8 pixels, the pixel's colour the sum of plane bits.
// Bits: one byte per row, 8 pixels of 1 bit each (two-colour modes: a set bit is colour 1).
// BytePerPixel: one byte per row holding the colour of a tile one pixel wide (256-colour mode).
struct TilePattern {
  enum class Layout { Planar, Bits, BytePerPixel } layout = Layout::Planar;
  std::vector<uint8_t> bytes;

  // Every pixel the one colour.
  static TilePattern solid(uint8_t colour) { return {Layout::BytePerPixel, {colour}}; }
  // The colour the tile gives the pixel at (x, y) of the frame.
  uint8_t colourAt(int x, int y) const;
};

struct TextStyle {
  double size = 1.0;     // scale of the glyph points
  bool bold = false;     // every stroke drawn again one pixel to the right
  bool vertical = false; // rotated by 90 degrees: the text runs upwards from (x, y)
  int spacing = 2;       // pixels between two characters
  double slant = 0.0;    // horizontal shift per glyph unit of y (italic)
};

// A text as it was drawn, kept so a coarse rendering can write it as characters.
struct TextRun {
  int x = 0, y = 0;          // where drawing started (the top left of the first cell)
  int width = 0, height = 0; // extent in pixels (for vertical text along y)
  std::string text;
  uint8_t colour = 0;
  bool vertical = false;
};

// Colours beyond the palette are drawn in its last colour (white in a two-colour mode), so
// nothing drawn in a colour the mode lacks goes missing.
class PixelSurface {
 public:
  PixelSurface() = default;
  PixelSurface(int width, int height, std::vector<Rgb> palette);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Rgb>& palette() const { return palette_; }
  // The same pixels in other colours: entry n of the new palette for colour n.
  void setPalette(std::vector<Rgb> palette) { palette_ = std::move(palette); }
  uint8_t background() const { return background_; }

  uint8_t at(int x, int y) const;  // 0 outside the frame
  // True when the pixel's last writer was stroke text.
  bool isText(int x, int y) const;
  void set(int x, int y, uint8_t colour);
  // Fills the whole frame with one colour, which becomes the background; forgets the texts.
  void clear(uint8_t colour);

  // A straight line from one end to the other, both included. Pixel k of the line (from the
  // first end) is set when bit 15 - (k mod 16) of mask is set: 0xFFFF is solid, 0 draws nothing.
  void line(int x0, int y0, int x1, int y1, uint8_t colour, uint16_t mask = 0xFFFF);
  // The outline of the rectangle with these corners.
  void box(int x0, int y0, int x1, int y1, uint8_t colour);
  void fillBox(int x0, int y0, int x1, int y1, uint8_t colour);
  // Paints the region that holds (x, y): every pixel reachable through its four neighbours
  // without crossing a pixel of the boundary colour gets the tile's colour. Nothing happens
  // when (x, y) is outside the frame or is itself of the boundary colour.
  void floodFill(int x, int y, const TilePattern& tile, uint8_t boundary);

  // Draws text with its first cell's top left at (x, y).
  void text(int x, int y, std::string_view text, const StrokeFont& font, const TextStyle& style,
            uint8_t colour);
  const std::vector<TextRun>& texts() const { return texts_; }

  // Copies another frame in with its top left at (x, y).
  void blit(const PixelSurface& other, int x, int y);

 private:
  uint8_t inPalette(uint8_t colour) const;
  int width_ = 0, height_ = 0;
  std::vector<Rgb> palette_;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> textMask_;
  std::vector<TextRun> texts_;
  uint8_t background_ = 0;
  bool drawingText_ = false;
};

// A frame reduced (or enlarged) to width x height. Each new pixel takes the colour that covers
// most of the pixels it stands for, the background counting only where nothing else is there,
// so one-pixel lines survive the reduction. Text pixels count as background when dropText is
// set (a caller that writes the texts as characters).
PixelSurface scaleFrame(const PixelSurface& frame, int width, int height, bool dropText = false);

// The 16 colours of the EGA and VGA palettes, in their order.
const std::vector<Rgb>& egaPalette();

}  // namespace pn
