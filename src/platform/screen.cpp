/*
 * Keeps a text screen as a grid of character and attribute cells that can be written, saved,
 * restored and turned into UTF-8 text. Rows and columns count from 1, and cell access is
 * bounds-checked, so drawing past an edge is clipped. A pixel frame is stored as a shared copy and
 * also drawn into the same cells as half blocks.
 */
#include "platform/screen.h"

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/half_blocks.h"
#include "platform/pixel_surface.h"

namespace pn {
namespace {
bool inside(int row, int col) {
  return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols;
}
// Valid only after inside() has agreed. With 80 columns, row 2, column 3 gives index 82.
int at(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }
}  // namespace

Cell Screen::cell(int row, int col) const {
  return inside(row, col) ? cells_[at(row, col)] : Cell{};
}

void Screen::put(int row, int col, uint8_t ch, uint8_t attr) {
  if (inside(row, col)) cells_[at(row, col)] = Cell{ch, attr};
}

// Text running past the right edge is dropped, not wrapped to the next row.
void Screen::write(int row, int col, std::string_view text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i)
    put(row, col + static_cast<int>(i), static_cast<uint8_t>(text[i]), attr);
}

void Screen::fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) put(r, c, ch, attr);
}

void Screen::fillAttr(int top, int left, int bottom, int right, uint8_t attr) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      if (inside(r, c)) cells_[at(r, c)].attr = attr;
}

ScreenRect Screen::save(int top, int left, int bottom, int right) const {
  ScreenRect rect{top, left, bottom, right, {}};
  // Positions off the screen are stored as default cells, which keeps one entry per position for
  // restore to count through.
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) rect.cells.push_back(cell(r, c));
  return rect;
}

void Screen::restore(const ScreenRect& rect) {
  // Advances over clipped positions too, so later cells still land where they were saved.
  size_t i = 0;
  for (int r = rect.top; r <= rect.bottom; ++r)
    for (int c = rect.left; c <= rect.right; ++c, ++i)
      if (i < rect.cells.size() && inside(r, c)) cells_[at(r, c)] = rect.cells[i];
}

std::string Screen::rowText(int row) const {
  std::string out;
  for (int c = 1; c <= kScreenCols; ++c) appendUtf8(out, cp437ToUnicode(cell(row, c).ch));
  return out;
}

std::string Screen::dump() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) out += rowText(r) + "\n";
  out += "--\n";
  return out;
}
std::optional<Graphics> graphicsFromEnvironment() {
  const char* v = std::getenv("PENNANTRY_GRAPHICS");
  if (!v) return std::nullopt;
  std::string_view name(v);
  if (name == "sixel") return Graphics::Sixel;
  if (name == "blocks") return Graphics::Blocks;
  if (name == "none") return Graphics::None;
  // An unknown name counts the same as an unset variable.
  return std::nullopt;
}

void Screen::showFrame(const PixelSurface& frame, const PixelSurface* plain) {
  // The copy keeps the stored frame independent of later changes to the caller's.
  frame_ = std::make_shared<const PixelSurface>(frame);
  drawHalfBlocks(plain ? *plain : frame, *this);
}

HeadlessScreen::HeadlessScreen() {
  if (graphicsFromEnvironment() == Graphics::None) graphics_ = Graphics::None;
}

}  // namespace pn
