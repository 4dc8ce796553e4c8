/*
 * Opens small boxed windows for a long-running pass, one kind with a text counter and one with a
 * percentage bar, and repaints them as the work goes on. The opening call leaves the counter's
 * column and width, or the bar's length and drawn part, in the window's record. Later calls find
 * that record by the handle and draw from it, so the window has to be opened first; 0 comes back
 * when it could not be.
 */
#include <algorithm>

#include "ui/ui.h"

namespace pn {
namespace {
constexpr int kTop = 8, kBottom = 16;
constexpr uint8_t kBarEmpty = 250, kBarFull = 219;

// Rows: 2 title, 3 and 7 separators, 4..6 the body, 8 the abort note.
void drawPassFrame(Ui& ui, int handle, const std::string& title, bool abortable) {
  const Window* w = ui.window(handle);
  ui.printCentred(2, title, ui.windowColour(handle, Role::Title), handle);
  ui.separatorLine(3, 1, w->width(), ui.windowColour(handle, Role::Frame), handle);
  ui.separatorLine(7, 1, w->width(), ui.windowColour(handle, Role::Frame), handle);
  ui.printCentred(8, abortable ? "ESC To Abort" : "Do Not Interrupt",
                  ui.windowColour(handle, Role::Title), handle);
}
}  // namespace

int Ui::counterWindow(const std::string& title, const std::string& label, int counterWidth,
                      int colourSet, bool abortable) {
  // The wider of title and counter row decides: a 10-letter title, an 8-letter label and a 6-wide
  // counter give max(14, 20) = 20, starting at column 30.
  int width = std::max(static_cast<int>(title.size()) + 4,
                       static_cast<int>(label.size()) + counterWidth + 6);
  int left = std::max((80 - width) / 2, 1);
  int handle = openWindow(kTop, left, kBottom, left + width - 1, colourSet, "", "", 1, 3, 3);
  if (handle == 0) return 0;
  drawPassFrame(*this, handle, title, abortable);
  printAt(5, 3, label + ":", windowColour(handle, Role::Text), handle);
  Window& w = windows_[handle - 1];
  // Label from column 3, then the colon and one blank: a 5-letter label puts the counter at column
  // 10.
  w.counterCol = 3 + static_cast<int>(label.size()) + 2;
  w.counterWidth = counterWidth;
  screen_.refresh();
  return handle;
}

void Ui::showCounter(int handle, const std::string& value) {
  if (!window(handle)) return;
  const Window& w = windows_[handle - 1];
  std::string text = value.substr(0, std::min<size_t>(value.size(), std::max(w.counterWidth, 0)));
  // Padding to the full width wipes what a longer earlier value left behind.
  text.resize(std::max(w.counterWidth, 0), ' ');
  printAt(5, w.counterCol, text, windowColour(handle, Role::Text), handle);
  screen_.refresh();
}

int Ui::progressWindow(const std::string& title, int colourSet, bool abortable) {
  int width = std::max(static_cast<int>(title.size()) + 4, 37);
  int left = std::max((80 - width) / 2, 1);
  int handle = openWindow(kTop, left, kBottom, left + width - 1, colourSet, "", "", 1, 3, 3);
  if (handle == 0) return 0;
  drawPassFrame(*this, handle, title, abortable);
  Window& w = windows_[handle - 1];
  // The 10 columns taken off hold "0%", "100%" and the edges: a width of 37 leaves 27 cells.
  w.barLength = width - 10;
  w.barDrawn = 0;
  printAt(5, 3, "0%" + std::string(w.barLength, static_cast<char>(kBarEmpty)) + "100%",
          windowColour(handle, Role::Text), handle);
  screen_.refresh();
  return handle;
}

void Ui::advanceProgress(int handle, long total, long done) {
  if (!window(handle)) return;
  Window& w = windows_[handle - 1];
  // Multiplied before dividing, in the wider type: 50 of 200 over 27 cells is 1350 / 200 = 6. A
  // total of 0 counts as no progress.
  long long reach = total > 0 ? static_cast<long long>(std::max(done, 0L)) * w.barLength / total : 0;
  int n = static_cast<int>(std::min<long long>(reach, w.barLength));
  // The bar never shrinks, and a call that adds no cell costs no repaint.
  if (n <= w.barDrawn) return;
  printAt(4, 5 + w.barDrawn, std::string(n - w.barDrawn, static_cast<char>(kBarFull)),
          windowColour(handle, Role::Text), handle);
  w.barDrawn = n;
  screen_.refresh();
}

}  // namespace pn
