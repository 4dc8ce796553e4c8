/*
 * Runs a window over a list of texts, either to pick one entry or to edit the entries in place. It
 * settles the range of entries, sizes and draws the window, puts the bar at the caller's current
 * entry, then loops on keys until one ends it. The position is held as the entry on the top row
 * plus the bar's row, and the lambdas that draw and move share those two. Results go back through
 * the options and the entries, so a call can change both.
 */
#include <algorithm>

#include "ui/ui.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {
std::string justified(const std::string& text, int width, bool right) {
  return right ? rightJustifyFixed(text, width) : leftJustify(text, width);
}
}  // namespace

Key Ui::listWindow(std::vector<std::string>& entries, ListOptions& o) {
  const int first = o.first > 0 ? o.first : 1;
  // The count is the number of the last entry, not of rows: with first 3 and count 10 the list has
  // 8 positions. A count beyond the vector is cut to its size.
  int count = o.count > 0 ? std::min<int>(o.count, static_cast<int>(entries.size()))
                          : static_cast<int>(entries.size());
  // Blank entries at the end are dropped; those in the middle stay and are shown. The first
  // entry stays even when blank, so a list window always has a row (a help topic that is only a
  // title shows one blank line).
  if (!o.editable)
    while (count > first && isBlank(entries[count - 1])) --count;
  const int n = std::max(count - first + 1, 0);
  const int visible = std::clamp(o.visibleRows, 0, n);
  o.visibleRows = visible;
  o.chosen.clear();

  const int cw = std::max(o.columnWidth, 0);
  const int w = std::max(cw + 6, static_cast<int>(o.title.size()) + 4);
  const bool heading = !o.heading.empty();
  const int h = visible + 4 + (heading ? 1 : 0);
  const int left = roundHalfEven(80 - w, 2), top = roundHalfEven(27 - h, 2);
  const int headerRows = heading ? 4 : 3;
  std::string widthText = std::to_string(std::min(cw, 99));
  if (widthText.size() < 2) widthText.insert(0, "0");
  int handle = openWindow(top, left, top + h - 1, left + w - 1, o.colourSet, widthText,
                          o.rightAligned ? "2" : "1", 1, headerRows, 1);
  if (handle == 0) return key::Esc;
  printCentred(2, o.title, windowColour(handle, Role::Title), handle);
  separatorLine(3, 1, w, windowColour(handle, Role::Frame), handle);
  if (heading) printAt(4, 2, o.heading, windowColour(handle, Role::Title), handle);

  // Positions are counted within the list: p = 1 .. n is entry number first + p - 1.
  int topP = 1, bar = 1;
  const int cur = o.current - first + 1;
  // With 20 entries and 5 rows, entry 18 gives 18 + 5 > 20, so the last page shows with topP 16
  // and bar 3; entry 4 goes on the top row. A current entry before the first leaves the list at
  // its start.
  if (cur <= 0 || n == 0) {
  } else if (visible >= n) {
    bar = std::min(cur, n);
  } else if (cur + visible > n) {
    topP = n - visible + 1;
    bar = std::min(cur, n) - topP + 1;
  } else {
    topP = cur;
  }
  auto entryAt = [&](int p) -> std::string& { return entries[first + p - 2]; };
  auto drawRow = [&](int i, Role role) {
    std::string line = " " + justified(entryAt(topP + i - 1), cw, o.rightAligned);
    // Padding to the inner width makes the bar span the row and wipes what a longer entry left
    // there.
    line.resize(std::max(w - 2, 0), ' ');
    printAt(headerRows + i, 2, line, windowColour(handle, role), handle);
  };
  auto drawAll = [&](bool withBar) {
    for (int i = 1; i <= visible; ++i) drawRow(i, withBar && i == bar ? Role::Bar : Role::Text);
  };
  auto here = [&] { return topP + bar - 1; };
  // Moves of step 5; true when the key was one of them.
  auto move = [&](Key k) {
    if (k == key::Down) {
      if (here() >= n) return true;
      if (bar < visible) ++bar;
      else ++topP;
    } else if (k == key::Up) {
      if (here() <= 1) return true;
      if (bar > 1) --bar;
      else --topP;
    } else if (k == key::PgDn) {
      // The last page stays full: 20 entries, 5 rows and topP 13 give min(18, 16) = 16. The bar
      // keeps its row.
      if (topP + visible - 1 < n) topP = std::min(topP + visible, n - visible + 1);
    } else if (k == key::PgUp) {
      topP = std::max(topP - visible, 1);
    } else {
      return false;
    }
    return true;
  };

  Key ending = key::Esc;
  if (o.editable) {
    for (;;) {
      drawAll(false);
      if (n == 0) {
        if (readKey().is(key::Esc)) break;
        continue;
      }
      FieldResult r = editField("", entryAt(here()), headerRows + bar, 3, cw, true, handle);
      // Stored before the key is looked at, so the text that comes back with Esc goes into the
      // list too.
      entryAt(here()) = r.text;
      if (r.key == key::Esc) break;
      move(r.key == key::Enter ? key::Down : r.key);
    }
    o.current = first + here() - 1;
  } else {
    for (;;) {
      drawAll(true);
      UiKey k = readKey(MouseUse::Pointing);
      if (k.click) {
        int wr = k.row - top + 1, wc = k.col - left + 1, i = wr - headerRows;
        if (wr >= h || n == 0 || isBlank(entryAt(here())) || i < 1 || i > visible) continue;
        if (wc == w) {
          // The right frame column works as a scroll bar: with 5 rows, row 1 is Up, 2 PgUp, 4 PgDn
          // and 5 Down, and 3 does nothing.
          move(i == 1 ? key::Up : i == visible ? key::Down : i == 2 ? key::PgUp
                          : i == visible - 1 ? key::PgDn : key::None);
          continue;
        }
        if (wc < 2 || wc > w - 1 || !ClickChooses(i, bar)) continue;
        k = UiKey{key::Enter};
      }
      if (k.is(key::Enter)) {
        ending = key::Enter;
        if (n > 0) {
          o.current = first + here() - 1;
          o.chosen = entryAt(here());
        }
        break;
      }
      if (k.is(key::Esc) || k.is(key::Ins)) {
        ending = k.key;
        break;
      }
      if (k.is(key::F1)) {  // the area's help for the list (the week picker's, for one)
        help(league_.helpTopic);
        continue;
      }
      if (!k.click && extraKeyMatches(o.extraKeys, k.key)) {
        ending = k.key;
        // Tells the caller which entry the extra key was pressed on; the chosen text is filled at
        // Enter alone.
        if (n > 0) o.current = first + here() - 1;
        break;
      }
      move(k.key);
    }
  }
  closeWindow(handle);
  return ending;
}

}  // namespace pn
