/*
 * Runs a tick list in a window of its own, looping over draw, read and act until End, Esc or
 * Enter. The highlighted entry is not stored: it is the first entry shown plus the bar's row,
 * which drawing, moving and ticking share. Ticks go straight into the caller's flags, so Esc needs
 * a copy taken at the start.
 */
#include "ui/selection_list.h"

#include <algorithm>

#include "ui/ui_text.h"

namespace pn {
namespace {
constexpr int kTop = 8;
constexpr int kHeaderRows = 3;  // frame, title, separator
constexpr const char* kKeyLine = "ESC!F1=SELECT/DE-SELECT!END=SAVE SELECTIONS";
}  // namespace

SelectionResult selectionList(Ui& ui, const std::vector<std::string>& entries,
                              std::vector<bool>& selected, const SelectionOptions& o) {
  const int n = static_cast<int>(entries.size());
  // Copied before the resize, so Esc gives back the old length too.
  const std::vector<bool> given = selected;
  selected.resize(entries.size(), false);

  int cw = o.columnWidth;
  if (cw <= 0)
    for (const auto& e : entries) cw = std::max(cw, static_cast<int>(e.size()));
  // An empty list still gets one row, drawn blank and without a bar.
  const int visible = std::max(std::min(o.visibleRows, n), 1);
  // As a browse with a mark column and one column of entries, gap 1.
  const int width = std::max(cw + 4, static_cast<int>(o.title.size())) + 4;
  // Halves go to the even column: width 20 gives 30.5 and so 30, width 22 gives 29.5 and also 30.
  const int left = roundHalfEven(81 - width, 2);
  const int bottom = kTop + kHeaderRows + visible;

  Screen& screen = ui.screen();
  ScreenRect keyRows = screen.save(23, 1, 25, kScreenCols);
  ui.keyLines(" ", " ", kKeyLine);
  const int handle = ui.openWindow(kTop, left, bottom, left + width - 1, o.colourSet, "", "", 1,
                                   kHeaderRows, 1);
  if (handle == 0) {
    screen.restore(keyRows);
    return SelectionResult{key::Esc, 0};
  }
  ui.printCentred(2, o.title, ui.windowColour(handle, Role::Title), handle);
  ui.separatorLine(3, 1, width, ui.windowColour(handle, Role::Frame), handle);

  int top = 0, bar = 0;  // first entry shown and highlighted row, 0-based
  auto here = [&] { return top + bar; };
  auto draw = [&] {
    for (int i = 0; i < visible; ++i) {
      const int e = top + i;
      std::string line = " ";
      if (e < n) {
        std::string text = entries[static_cast<size_t>(e)].substr(0, static_cast<size_t>(cw));
        text.resize(static_cast<size_t>(cw), ' ');
        line += std::string(selected[static_cast<size_t>(e)] ? "X" : " ") + " " + text;
      }
      line.resize(static_cast<size_t>(width - 2), ' ');
      Role role = e < n && i == bar ? Role::Bar : Role::Text;
      ui.printAt(kHeaderRows + i + 1, 2, line, ui.windowColour(handle, role), handle);
    }
  };
  auto move = [&](Key k) {
    if (n == 0) return;
    if (k == key::Down) {
      if (here() < n - 1) (bar < visible - 1 ? ++bar : ++top);
    } else if (k == key::Up) {
      if (here() > 0) (bar > 0 ? --bar : --top);
    } else if (k == key::PgDn) {
      // The last page stays full and the bar keeps its row: with 10 entries and 8 rows, top goes
      // from 0 to min(8, 2) = 2, so the bar cannot pass the last entry.
      if (top + visible < n) top = std::min(top + visible, n - visible);
    } else if (k == key::PgUp) {
      top = std::max(top - visible, 0);
    }
  };

  SelectionResult result{key::Esc, 0};
  for (;;) {
    draw();
    UiKey k = ui.readKey(MouseUse::Pointing);
    if (k.click) {
      const Window* w = ui.window(handle);
      const int wr = k.row - w->top + 1, wc = k.col - w->left + 1, i = wr - kHeaderRows;
      if (i < 1 || i > visible || wc < 2 || wc > width) continue;
      // The right frame column works as a scroll bar: its end rows move one entry, the rows next
      // to them a page.
      if (wc == width) {
        move(i == 1 ? key::Up : i == visible ? key::Down : i == 2 ? key::PgUp
                    : i == visible - 1 ? key::PgDn : key::None);
        continue;
      }
      if (top + i - 1 >= n) continue;
      // A click on another entry only moves the bar; one on the highlighted entry counts as Enter
      // and leaves its tick alone.
      if (i - 1 != bar) {
        bar = i - 1;
        continue;
      }
      k = UiKey{key::Enter};
    }
    if (k.is(key::F1)) {
      if (n > 0) selected[static_cast<size_t>(here())] = !selected[static_cast<size_t>(here())];
    } else if (k.is(key::End)) {
      result.key = key::End;
      break;
    } else if (k.is(key::Esc)) {
      selected = given;
      break;
    } else if (k.is(key::Enter)) {
      if (n == 0) continue;
      result = SelectionResult{key::Enter, here() + 1};
      break;
    } else {
      move(k.key);
    }
  }
  ui.closeWindow(handle);
  screen.restore(keyRows);
  return result;
}

}  // namespace pn
