/*
 * Keeps the stack of framed windows and translates window coordinates for the drawing calls. A
 * handle is a position in the stack counted from 1, and each window holds the screen contents it
 * covered. Opening saves that area before painting; closing puts the areas back from the top of
 * the stack down. Drawing calls turn window rows and columns into screen ones, and without an open
 * window they use them as given.
 */
#include <algorithm>

#include "ui/ui.h"

namespace pn {
namespace {
constexpr uint8_t kTeeLeft = 199, kTeeRight = 182, kThinLine = 196;  // joins a double side frame

// Skips non-digits, so "40" gives 40 and " 7" gives 7; a text that ends early gives the digits it
// has.
int twoDigits(std::string_view text, size_t at) {
  int n = 0;
  for (size_t i = at; i < at + 2 && i < text.size(); ++i)
    if (text[i] >= '0' && text[i] <= '9') n = n * 10 + (text[i] - '0');
  return n;
}
}  // namespace

int Ui::screenRow(int window, int row) const {
  const Window* w = this->window(window);
  return w ? w->top + row - 1 : row;
}

int Ui::screenCol(int window, int col) const {
  const Window* w = this->window(window);
  return w ? w->left + col - 1 : col;
}

// The pointer leads into the vector, so don't keep it across opening or closing a window. A closed
// handle's number is reused by a later window.
const Window* Ui::window(int handle) const {
  if (handle < 1 || handle > windowCount()) return nullptr;
  return &windows_[handle - 1];
}

void Ui::drawFrame(int top, int left, int bottom, int right, int style, uint8_t attr) {
  uint8_t tl, tr, bl, br, h, v;
  switch (style) {
    case 1: tl = 218, tr = 191, bl = 192, br = 217, h = 196, v = 179; break;
    case 2: tl = 201, tr = 187, bl = 200, br = 188, h = 205, v = 186; break;
    case 3: tl = 213, tr = 184, bl = 212, br = 190, h = 205, v = 179; break;
    case 4: tl = 214, tr = 183, bl = 211, br = 189, h = 196, v = 186; break;
    default: tl = tr = bl = br = h = v = static_cast<uint8_t>(style); break;
  }
  for (int c = left + 1; c < right; ++c) {
    screen_.put(top, c, h, attr);
    screen_.put(bottom, c, h, attr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    screen_.put(r, left, v, attr);
    screen_.put(r, right, v, attr);
  }
  screen_.put(top, left, tl, attr);
  screen_.put(top, right, tr, attr);
  screen_.put(bottom, left, bl, attr);
  screen_.put(bottom, right, br, attr);
}

int Ui::openWindow(int top, int left, int bottom, int right, int colourSet,
                   std::string_view columnWidths, std::string_view alignments, int columnGap,
                   int headerRows, int footerRows) {
  if (windowCount() >= kMaxWindows) return 0;
  Window w;
  w.top = top, w.left = left, w.bottom = bottom, w.right = right;
  w.colourSet = colourSet >= 0 && colourSet < kColourSets ? colourSet : 0;
  w.headerRows = std::max(headerRows, 1);
  w.footerRows = std::max(footerRows, 1);
  // Window column 1 is the frame. With gap 1, widths "1005" give columns starting at 2 and at 2 +
  // 10 + 1 = 13.
  int start = columnGap + 1;
  for (size_t i = 0; i * 2 < columnWidths.size(); ++i) {
    WindowColumn col{start, twoDigits(columnWidths, i * 2), i < alignments.size() && alignments[i] == '2'};
    w.columns.push_back(col);
    start += col.width + columnGap;
  }
  w.saved = screen_.save(top, left, bottom, right);

  uint8_t title = colour(Role::Title, w.colourSet), text = colour(Role::Text, w.colourSet);
  int bodyFirst = top + w.headerRows, bodyLast = bottom - w.footerRows;
  // The whole interior gets the text colour first, then the header and footer bands are painted
  // over it. With top 8 and 3 header rows the title band is rows 9 and 10; a single header row is
  // just the frame.
  screen_.fill(top + 1, left + 1, bottom - 1, right - 1, ' ', text);
  screen_.fill(top + 1, left + 1, std::min(bodyFirst - 1, bottom - 1), right - 1, ' ', title);
  screen_.fill(std::max(bodyLast + 1, top + 1), left + 1, bottom - 1, right - 1, ' ', title);
  drawFrame(top, left, bottom, right, 2, colour(Role::Frame, w.colourSet));
  windows_.push_back(std::move(w));
  ++windowsOpened_;
  return windowCount();
}

void Ui::closeWindow(int handle) {
  if (handle < 1 || handle > windowCount()) return;
  // Newest first, because a later window's saved area may contain parts of the earlier ones:
  // closing 2 of 3 restores 3, then 2.
  while (windowCount() >= handle) {
    screen_.restore(windows_.back().saved);
    windows_.pop_back();
  }
}

void Ui::printAt(int row, int col, std::string_view text, uint8_t attr, int window) {
  screen_.write(screenRow(window, row), screenCol(window, col), text, attr);
}

void Ui::printCentred(int row, std::string_view text, uint8_t attr, int window) {
  const Window* w = this->window(window);
  int width = w ? w->width() : kScreenCols;
  int len = static_cast<int>(text.size());
  // An odd blank goes to the right: 5 characters in width 20 start at column 8, with 7 blanks
  // before and 8 after. Text as wide as the window or wider starts at column 1, on the frame.
  printAt(row, len >= width ? 1 : (width - len) / 2 + 1, text, attr, window);
}

void Ui::separatorLine(int row, int fromCol, int toCol, uint8_t attr, int window) {
  const Window* w = this->window(window);
  for (int c = fromCol; c <= toCol; ++c) {
    uint8_t ch = kThinLine;
    // The joins are drawn just where the line reaches the window's first or last column, and they
    // fit the double frame openWindow draws.
    if (w && c == 1) ch = kTeeLeft;
    if (w && c == w->width()) ch = kTeeRight;
    screen_.put(screenRow(window, row), screenCol(window, c), ch, attr);
  }
}

void Ui::fillAttrAt(int row, int fromCol, int toCol, uint8_t attr, int window) {
  int r = screenRow(window, row);
  screen_.fillAttr(r, screenCol(window, fromCol), r, screenCol(window, toCol), attr);
}

}  // namespace pn
