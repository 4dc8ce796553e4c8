/*
 * Shows a boxed menu in one or two columns and runs its bar until an option is taken or the menu
 * is left. The option texts are split first, since the widest hot key and label set the window's
 * size and each cell's place; drawing and click lookup then use the same cell arithmetic. The
 * result is the option's number, the code of an extra key, or 0 for Esc or a window that did not
 * open. The caller's current option follows the bar even when the menu is left with Esc.
 */
#include <algorithm>
#include <cctype>

#include "ui/ui.h"
#include "ui/ui_text.h"

namespace pn {
namespace {
struct Option {
  std::string hot, label;
};

std::string padded(std::string s, int width) {
  s.resize(std::max(width, 0), ' ');
  return s;
}
}  // namespace

int Ui::optionMenu(const std::string& title, const std::vector<std::string>& options, int layout,
                   int spacing, int colourSet, int& current, const std::string& extraKeys,
                   const std::string& keyLineText) {
  std::vector<Option> opts;
  int h = 0, l = 0;
  for (const auto& entry : options) {
    // "A!Enter League Name" gives hot key "A" and the label after the mark; a text without "!" is
    // all label and has no hot key.
    size_t bang = entry.find('!');
    Option o = bang == std::string::npos ? Option{"", entry}
                                         : Option{entry.substr(0, bang), entry.substr(bang + 1)};
    h = std::max(h, static_cast<int>(o.hot.size()));
    l = std::max(l, static_cast<int>(o.label.size()));
    opts.push_back(std::move(o));
  }
  const bool twoColumns = layout == 2;
  if (!twoColumns) l = std::max(l, static_cast<int>(title.size()));
  const int n = static_cast<int>(opts.size());
  const int rows = twoColumns ? (n + 1) / 2 : n;
  const int gap = spacing ? 1 : 0;
  const int height = gap ? rows * 2 + 3 : rows + 4;
  const int width = twoColumns ? 2 * (h + l) + 15 : h + l + 8;
  // Both forms are (81 - width) / 2, the centre of 80 columns counted from 1: h 1 and l 20 in one
  // column give width 29 and left 26.
  const int left = twoColumns ? roundHalfEven(66 - 2 * (h + l), 2) : roundHalfEven(73 - (h + l), 2);
  const int top = roundHalfEven(30 - height, 2);  // round((18 - height) / 2 + 6)

  // The menu's key line overwrites row 25, so the row is kept here and put back after the window
  // closes.
  ScreenRect keyRow = screen_.save(25, 1, 25, kScreenCols);
  int handle = openWindow(top, left, top + height - 1, left + width - 1, colourSet, "", "", 1, 3, 1);
  if (handle == 0) return 0;
  printCentred(2, title, windowColour(handle, Role::Title), handle);
  separatorLine(3, 1, width, windowColour(handle, Role::Frame), handle);
  keyLine(25, keyLineText);

  // Options run down the left column, then the right: with 9 options in 5 spaced rows, option 7 is
  // r = 2 and lands on window row 1 + 2 + 3 = 6.
  auto cellRow = [&](int i) {
    int r = twoColumns && i > rows ? i - rows : i;
    return (r - 1) * gap + r + 3;
  };
  auto cellCol = [&](int i) { return twoColumns && i > rows ? h + l + 11 : 4; };
  auto usable = [&](int i) { return i >= 1 && i <= n && !isBlank(opts[i - 1].label); };
  auto draw = [&](int i, Role role) {
    printAt(cellRow(i), cellCol(i), padded(opts[i - 1].hot, h) + "  " + padded(opts[i - 1].label, l),
            windowColour(handle, role), handle);
  };

  // The option whose row and column the screen cell is in; 0 for none (the frame, the title,
  // the rows between options, an empty cell).
  auto optionAt = [&](int row, int col) {
    const int wr = row - top + 1, wc = col - left + 1;
    if (wc < 2 || wc > width - 1) return 0;
    const bool right = twoColumns && wc >= h + l + 11;
    for (int i = right ? rows + 1 : 1; i <= (twoColumns && !right ? rows : n); ++i)
      if (cellRow(i) == wr) return usable(i) ? i : 0;
    return 0;
  };

  current = n == 0 ? 0 : std::clamp(current, 1, n);
  for (int i = 1; i <= n; ++i) draw(i, Role::Text);
  int result = 0;
  for (;;) {
    if (current) draw(current, Role::Bar);
    UiKey k = readKey(MouseUse::Clicks);
    int before = current;
    if (k.click) {
      if (ClickChooses(optionAt(k.row, k.col), current)) {
        result = current;
        break;
      }
    } else if (k.key.printable()) {
      // A hot key moves the bar to the first option that has it, in either case; Enter still has
      // to take it. Printable keys end here and are not tried as extra keys.
      std::string typed = upper(std::string(1, static_cast<char>(k.key.code)));
      for (int i = 1; i <= n; ++i)
        if (!opts[i - 1].hot.empty() && upper(trimRight(opts[i - 1].hot)) == typed) {
          current = i;
          break;
        }
    } else if (extraKeyMatches(extraKeys, k.key)) {
      result = k.key.code;
      break;
    } else if (k.is(key::Esc)) {
      break;
    } else if (k.is(key::Enter)) {
      result = current;
      break;
    } else if (k.is(key::F1)) {
      help(current);
    } else if (k.is(key::Up)) {
      if (current > 1) --current;
    } else if (k.is(key::Down)) {
      // A blank label stops the bar. In two columns Down goes from the foot of the left column to
      // the top of the right, as the numbers run on.
      if (usable(current + 1)) ++current;
    } else if (twoColumns && k.is(key::Left)) {
      if (current > rows && usable(current - rows)) current -= rows;
    } else if (twoColumns && k.is(key::Right)) {
      if (current <= rows && usable(current + rows)) current += rows;
    }
    if (before && before != current) draw(before, Role::Text);
  }
  closeWindow(handle);
  screen_.restore(keyRow);
  return result;
}

}  // namespace pn
