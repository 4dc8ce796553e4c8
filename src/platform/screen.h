#pragma once
// The 25 x 80 text screen: cells of (CP437 code, DOS attribute byte). All drawing works on this model;
// a backend only decides how changed cells reach the user.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pn {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { Hidden, Overwrite, Insert };

class PixelSurface;

// How pixel frames reach the user: inline pixels (sixel), half-block characters, or not at all.
enum class Graphics { None, Blocks, Sixel };
// PENNANTRY_GRAPHICS ("sixel", "blocks" or "none"); nothing when unset or another word.
std::optional<Graphics> graphicsFromEnvironment();

// A saved rectangle of cells, restored exactly by Screen::restore.
struct ScreenRect {
  int top = 1, left = 1, bottom = 0, right = 0;
  std::vector<Cell> cells;
};

class Screen {
 public:
  virtual ~Screen() = default;

  // Rows 1..25, columns 1..80; writes outside the screen are clipped.
  Cell cell(int row, int col) const;
  void put(int row, int col, uint8_t ch, uint8_t attr);
  // Writes CP437 bytes left to right from (row, col).
  void write(int row, int col, std::string_view text, uint8_t attr);
  void fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr);
  void fillAttr(int top, int left, int bottom, int right, uint8_t attr);
  ScreenRect save(int top, int left, int bottom, int right) const;
  void restore(const ScreenRect& rect);

  void setCursor(int row, int col) { cursorRow_ = row, cursorCol_ = col; }
  void setCursorShape(CursorShape s) { cursorShape_ = s; }
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  CursorShape cursorShape() const { return cursorShape_; }

  // Text of one row (1..25) in UTF-8, 80 characters.
  std::string rowText(int row) const;
  // The 25 rows joined by '\n', each 80 characters, then "--\n" (the --screen-dump form).
  std::string dump() const;

  // Brings the user's view up to date with the cells.
  virtual void refresh() {}
  // Plays a short signal (terminal bell); silent by default.
  virtual void beep() {}

  // ---- Pixel frames ---------------------------------------------------------------------------
  Graphics graphics() const { return graphics_; }
  void setGraphics(Graphics g) { graphics_ = g; }
  // Shows a frame until clearFrame(): the cells become its half-block picture (two pixel rows
  // a cell, its texts as characters), drawn from `plain` when given (the same picture without
  // fine fill patterns, which turn into solid colour at that scale); a backend that shows
  // pixels puts the frame itself over them. The caller saves and restores the cells around it.
  virtual void showFrame(const PixelSurface& frame, const PixelSurface* plain = nullptr);
  virtual void clearFrame() { frame_.reset(); }
  // The frame shown now, or nullptr.
  const PixelSurface* frame() const { return frame_.get(); }

 protected:
  Graphics graphics_ = Graphics::Blocks;
  std::shared_ptr<const PixelSurface> frame_;
  std::array<Cell, kScreenRows * kScreenCols> cells_{};
  int cursorRow_ = 1, cursorCol_ = 1;
  CursorShape cursorShape_ = CursorShape::Hidden;
};

// Keeps the cells only: tests and --keys runs. Frames are drawn in half blocks (kept for the
// screen dump), or not at all when PENNANTRY_GRAPHICS is "none".
class HeadlessScreen : public Screen {
 public:
  HeadlessScreen();
};

}  // namespace pn
