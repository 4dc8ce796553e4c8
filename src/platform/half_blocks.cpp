/*
 * Turns a pixel frame into coloured characters in two passes over the same screen. The first
 * scales the frame so that each cell covers two pixels, one above the other, maps their palette
 * indexes to text colours and picks a block character. The second writes the frame's texts over
 * that picture, with a map of used cells to keep them from covering one another.
 */
#include "platform/half_blocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace pn {
namespace {

constexpr uint8_t kUpperHalf = 223, kLowerHalf = 220, kFullBlock = 219;

Cell blockCell(uint8_t top, uint8_t bottom) {
  if (top == bottom) return top == 0 ? Cell{' ', 0x07} : Cell{kFullBlock, top};
  // The background of a cell takes only the eight dark colours: a bright half goes in front.
  if (bottom < 8) return Cell{kUpperHalf, static_cast<uint8_t>(top | bottom << 4)};
  // Top 1 over bottom 12 gives the lower half block with 12 | 1 << 4 = 0x1C.
  if (top < 8) return Cell{kLowerHalf, static_cast<uint8_t>(bottom | top << 4)};
  // Two different bright halves: the bottom one loses its bright bit, so 14 over 9 becomes 14 on
  // 1, 0x1E.
  return Cell{kUpperHalf, static_cast<uint8_t>(top | (bottom & 7) << 4)};
}

std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

uint8_t nearestTextColour(const Rgb& colour) {
  const std::vector<Rgb>& text = egaPalette();
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    long dr = colour.r - text[i].r, dg = colour.g - text[i].g, db = colour.b - text[i].b;
    long d = dr * dr + dg * dg + db * db;
    // The strict comparison leaves a tie with the lower colour number.
    if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return static_cast<uint8_t>(best);
}

void drawHalfBlocks(const PixelSurface& frame, Screen& screen) {
  if (frame.width() == 0 || frame.height() == 0) return;
  const PixelSurface small = scaleFrame(frame, kScreenCols, 2 * kScreenRows, true);
  std::array<uint8_t, 256> colourOf{};
  for (size_t c = 0; c < 256; ++c)
    colourOf[c] = c < frame.palette().size() ? nearestTextColour(frame.palette()[c]) : 0;
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col) {
      // Cells count from 1 and pixels from 0: row 1 takes pixel rows 0 and 1, row 25 takes 48 and
      // 49.
      Cell c = blockCell(colourOf[small.at(col - 1, 2 * row - 2)], colourOf[small.at(col - 1, 2 * row - 1)]);
      screen.put(row, col, c.ch, c.attr);
    }

  // The texts, each centred where it was drawn; one that would run into a text already written
  // moves to the nearest free row.
  std::array<std::array<bool, kScreenCols + 2>, kScreenRows + 2> taken{};
  auto fits = [&](int row, int col, int length, bool vertical) {
    for (int i = 0; i < length; ++i) {
      int r = vertical ? row - i : row, c = vertical ? col : col + i;
      if (r < 1 || r > kScreenRows || c < 1 || c > kScreenCols || taken[r][c]) return false;
    }
    return true;
  };
  for (const TextRun& run : frame.texts()) {
    std::string text = trimmed(run.text);
    if (text.empty()) continue;
    // Cutting the text to the screen also keeps the lower bound of the clamps below from passing
    // the upper one.
    const int length = static_cast<int>(std::min<size_t>(text.size(), run.vertical ? kScreenRows : kScreenCols));
    uint8_t attr = colourOf[run.colour];
    if (attr == 0) attr = 7;
    const double sx = static_cast<double>(kScreenCols) / frame.width();
    const double sy = static_cast<double>(kScreenRows) / frame.height();
    int row, col;
    if (!run.vertical) {
      row = static_cast<int>((run.y + run.height / 2.0) * sy) + 1;
      // With a frame 640 wide, x 300, width 40 and 5 characters: 320 * 0.125 - 2.5 = 37.5, rounded
      // to 38, so column 39.
      col = static_cast<int>(std::lround((run.x + run.width / 2.0) * sx - length / 2.0)) + 1;
      col = std::clamp(col, 1, kScreenCols - length + 1);
    } else {
      // Vertical text reads upwards from row, its bottom character, so height spans the columns
      // here.
      col = static_cast<int>((run.x + run.height / 2.0) * sx) + 1;
      row = static_cast<int>(std::lround((run.y - run.width / 2.0) * sy + length / 2.0)) + 1;
      row = std::clamp(row, length, kScreenRows);
    }
    static constexpr int kTries[] = {0, 1, -1, 2, -2, 3, -3};
    // Nearest places come first; a text that fits in none of the seven is left out.
    for (int d : kTries) {
      int r = run.vertical ? row : row + d, c = run.vertical ? col + d : col;
      if (!fits(r, c, length, run.vertical)) continue;
      for (int i = 0; i < length; ++i) {
        int rr = run.vertical ? r - i : r, cc = run.vertical ? c : c + i;
        screen.put(rr, cc, static_cast<uint8_t>(text[static_cast<size_t>(i)]), attr);
        taken[rr][cc] = true;
      }
      break;
    }
  }
}

}  // namespace pn
