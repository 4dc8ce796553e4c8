/*
 * Draws into a row-major array of palette indexes, with a parallel mask that marks the pixels
 * stroke text wrote last. Lines, boxes, fills, text and blits all end in set(), which clips,
 * limits the colour to the palette and updates the mask; clear() alone fills the arrays directly.
 * text() also records a run for each string, beside the strokes it draws. scaleFrame reads a
 * finished frame through at() and isText() and builds a separate one.
 */
#include "platform/pixel_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pn {

// The tile is anchored at the frame's origin, not where a fill starts, so neighbouring fills line
// up. It repeats every 8 pixels across (except BytePerPixel) and after its last row down. At x =
// 10, x & 7 is 2 and bit 5 is read; if planes 0 and 2 have it set, the planar colour is 1 + 4 = 5.
uint8_t TilePattern::colourAt(int x, int y) const {
  if (bytes.empty()) return 0;
  const int bit = 7 - (x & 7);
  switch (layout) {
    case Layout::Planar: {
      const int rows = static_cast<int>(bytes.size() / 4);
      if (rows == 0) return 0;
      const size_t row = static_cast<size_t>(y % rows) * 4;
      uint8_t c = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (bytes[row + static_cast<size_t>(plane)] & (1 << bit)) c |= static_cast<uint8_t>(1 << plane);
      return c;
    }
    case Layout::Bits:
      return (bytes[static_cast<size_t>(y) % bytes.size()] >> bit) & 1;
    case Layout::BytePerPixel:
      return bytes[static_cast<size_t>(y) % bytes.size()];
  }
  return 0;
}

PixelSurface::PixelSurface(int width, int height, std::vector<Rgb> palette)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      palette_(std::move(palette)),
      pixels_(static_cast<size_t>(width_) * height_, 0),
      textMask_(pixels_.size(), 0) {}

uint8_t PixelSurface::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

bool PixelSurface::isText(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return textMask_[static_cast<size_t>(y) * width_ + x] != 0;
}

// With 16 colours, 20 becomes 15. An empty palette sets no limit and lets the index through.
uint8_t PixelSurface::inPalette(uint8_t colour) const {
  return !palette_.empty() && colour >= palette_.size() ? static_cast<uint8_t>(palette_.size() - 1) : colour;
}

void PixelSurface::set(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  colour = inPalette(colour);
  size_t i = static_cast<size_t>(y) * width_ + x;
  pixels_[i] = colour;
  // Each write replaces the mark, so a line drawn across a letter turns the crossed pixels back
  // into non-text.
  textMask_[i] = drawingText_ ? 1 : 0;
}

void PixelSurface::clear(uint8_t colour) {
  colour = inPalette(colour);
  std::fill(pixels_.begin(), pixels_.end(), colour);
  std::fill(textMask_.begin(), textMask_.end(), 0);
  texts_.clear();
  background_ = colour;
}

void PixelSurface::line(int x0, int y0, int x1, int y1, uint8_t colour, uint16_t mask) {
  // Bresenham: every pixel of the line, in order from the first end.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  // k also advances over masked and clipped pixels, which keeps the dashes in step: mask 0xF0F0
  // draws pixels 0 to 3, skips 4 to 7, and repeats.
  for (int k = 0;; ++k) {
    if (mask & (1u << (15 - (k & 15)))) set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    // Doubled once before either test, so both axes can step for a diagonal move. From (0,0) to
    // (4,2) the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void PixelSurface::box(int x0, int y0, int x1, int y1, uint8_t colour) {
  line(x0, y0, x1, y0, colour);
  line(x1, y0, x1, y1, colour);
  line(x1, y1, x0, y1, colour);
  line(x0, y1, x0, y0, colour);
}

void PixelSurface::fillBox(int x0, int y0, int x1, int y1, uint8_t colour) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) set(x, y, colour);
}

void PixelSurface::floodFill(int x, int y, const TilePattern& tile, uint8_t boundary) {
  // Stored pixels were limited to the palette, so the boundary must be too, or it would match none
  // of them.
  boundary = inPalette(boundary);
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || at(x, y) == boundary) return;
  // Scan-line fill over a visited map: the tile may paint pixels in any colour, even the one
  // the region had, without the fill losing its way.
  std::vector<uint8_t> seen(pixels_.size(), 0);
  std::vector<std::pair<int, int>> stack{{x, y}};
  auto open = [&](int px, int py) {
    size_t i = static_cast<size_t>(py) * width_ + px;
    return !seen[i] && pixels_[i] != boundary;
  };
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    // A seed may have been covered by another span since it was pushed.
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < width_ - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      seen[static_cast<size_t>(sy) * width_ + px] = 1;
      set(px, sy, tile.colourAt(px, sy));
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      // Pushes one seed per open stretch of the neighbouring row: with a span of 2 to 9 and
      // openings at 3 to 5 and 8 to 9, only 3 and 8 go on the stack. The px == left test also
      // keeps px - 1 from leaving the row.
      for (int px = left; px <= right; ++px)
        if (open(px, ny) && (px == left || !open(px - 1, ny))) stack.emplace_back(px, ny);
    }
  }
}

void PixelSurface::text(int x, int y, std::string_view text, const StrokeFont& font,
                        const TextStyle& style, uint8_t colour) {
  drawingText_ = true;
  int pen = 0;  // along the text's direction
  for (unsigned char ch : text) {
    const Glyph& g = font.glyph(ch);
    // Points go in pairs, one stroke each; an odd last point is ignored.
    for (size_t k = 0; k + 1 < g.points.size(); k += 2) {
      int ends[2][2];
      for (int e = 0; e < 2; ++e) {
        const StrokePoint& p = g.points[k + static_cast<size_t>(e)];
        // Slant is not multiplied by size: point (4, 2) at size 2 and slant 0.5 gives along = 8 +
        // 1 = 9 and across = 4, before the pen is added.
        int along = static_cast<int>(std::lround(p.x * style.size + p.y * style.slant)) + pen;
        int across = static_cast<int>(std::lround(p.y * style.size));
        // Vertical text turns the cell a quarter to the left: it reads upwards.
        ends[e][0] = style.vertical ? x + across : x + along;
        ends[e][1] = style.vertical ? y - along : y + across;
      }
      line(ends[0][0], ends[0][1], ends[1][0], ends[1][1], colour);
      if (style.bold) line(ends[0][0] + 1, ends[0][1], ends[1][0] + 1, ends[1][1], colour);
    }
    pen += static_cast<int>(std::lround(g.width * style.size)) + style.spacing;
  }
  drawingText_ = false;
  TextRun run;
  run.x = x, run.y = y;
  run.width = font.textWidth(text, style.size, style.spacing);
  run.height = static_cast<int>(std::lround(font.height() * style.size));
  run.text = std::string(text);
  run.colour = colour;
  run.vertical = style.vertical;
  texts_.push_back(std::move(run));
}

void PixelSurface::blit(const PixelSurface& other, int x, int y) {
  for (int sy = 0; sy < other.height(); ++sy)
    for (int sx = 0; sx < other.width(); ++sx) set(x + sx, y + sy, other.at(sx, sy));
  // The runs move by the same offset as the pixels, so they still name the place where their text
  // stands.
  for (TextRun run : other.texts()) {
    run.x += x, run.y += y;
    texts_.push_back(std::move(run));
  }
}

PixelSurface scaleFrame(const PixelSurface& frame, int width, int height, bool dropText) {
  PixelSurface out(width, height, frame.palette());
  if (frame.width() == 0 || frame.height() == 0) return out;
  const uint8_t bg = frame.background();
  out.clear(bg);
  std::vector<int> counts(256);
  for (int ty = 0; ty < height; ++ty) {
    const int y0 = static_cast<int>(static_cast<long>(ty) * frame.height() / height);
    // When reducing, each range ends where the next begins, so no source row is missed or counted
    // twice: 400 rows to 50 gives row 3 the source rows 24 to 31. When enlarging, the range could
    // be empty, and the maximum keeps one row in it.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long>(ty + 1) * frame.height() / height));
    for (int tx = 0; tx < width; ++tx) {
      const int x0 = static_cast<int>(static_cast<long>(tx) * frame.width() / width);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long>(tx + 1) * frame.width() / width));
      std::fill(counts.begin(), counts.end(), 0);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          if (!(dropText && frame.isText(x, y))) ++counts[frame.at(x, y)];
      // The background gives way to any other colour present, however rare. Of 64 pixels with 56
      // background, 5 of colour 2 and 3 of colour 4, colour 2 wins; a tie goes to the lower index.
      int best = bg;
      for (int c = 0; c < 256; ++c)
        if (c != bg && counts[c] > 0 && (best == bg || counts[c] > counts[best])) best = c;
      out.set(tx, ty, static_cast<uint8_t>(best));
    }
  }
  return out;
}

// The position is the colour index, so the order must stay. The list is built on the first call
// and the reference stays valid afterwards.
const std::vector<Rgb>& egaPalette() {
  static const std::vector<Rgb> palette{
      {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
      {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
      {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
      {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};
  return palette;
}

}  // namespace pn
