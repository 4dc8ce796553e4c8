/*
 * Draws the screen's standing parts: background, framed title block, and key lines in rows 23 to
 * 25. titleBlock repaints the whole screen, so it has to come before anything that should stay
 * visible; keyLines touches only its own rows and can be called again when the keys change.
 * Season, week and league name are read from the league state at the moment of drawing.
 */
#include "ui/ui.h"
#include "ui/ui_text.h"

namespace pn {
namespace {
constexpr int kTitleSet = 3;  // the title block takes colour set 3's frame and title attributes
constexpr int kKeyBars[] = {2, 27, 54, 79};
constexpr int kKeyItems[] = {4, 29, 56};
constexpr size_t kInside = kScreenCols - 4;  // texts stay off the box's frame

std::string inside(std::string text) {
  if (text.size() > kInside) text.resize(kInside);
  return text;
}
}  // namespace

void Ui::paintBackground() {
  screen_.fill(1, 1, kScreenRows, kScreenCols, kBackgroundChar, kBackgroundAttr);
}

void Ui::titleBlock(const std::string& title) {
  paintBackground();
  uint8_t frame = colour(Role::Frame, kTitleSet), text = colour(Role::Title, kTitleSet);
  // Without a title the box ends at row 4 and holds two text rows; with one it ends at row 5, and
  // row 4 takes the title, week and version.
  int bottom = title.empty() ? 4 : 5;
  screen_.fill(2, 2, bottom - 1, kScreenCols - 1, ' ', text);
  drawFrame(1, 1, bottom, kScreenCols, 2, frame);

  printAt(2, 3, longDateText(system_.now()), text);
  printCentred(2, "Pennantry", text);
  printAt(2, 67, std::to_string(league_.seasonYear) + " Season", text);
  printCentred(3, inside(trimRight(league_.leagueName)), text);
  if (title.empty()) return;
  printCentred(4, inside(title), text);
  printAt(4, 3,
          "Week: " + std::to_string(league_.currentWeek()) + " of " +
              std::to_string(league_.latestWeek),
          text);
  printAt(4, 73, kVersionLabel, text);
}

void Ui::keyLines(const std::string& row23, const std::string& row24, const std::string& row25) {
  keyLine(23, row23);
  keyLine(24, row24);
  keyLine(25, row25);
}

// An empty line leaves the row as it stands, a single blank gives it back to the background. Items
// after the third are dropped, since there are only three columns for them.
void Ui::keyLine(int row, const std::string& line) {
  if (line.empty()) return;
  if (line == " ") {
    screen_.fill(row, 1, row, kScreenCols, kBackgroundChar, kBackgroundAttr);
    return;
  }
  uint8_t keyAttr = keyLineColour(), textAttr = keyLineTextColour();
  screen_.fill(row, 1, row, kScreenCols, ' ', keyAttr);
  for (int col : kKeyBars) screen_.put(row, col, 179, keyAttr);
  auto items = splitBang(line);
  for (size_t i = 0; i < items.size() && i < 3; ++i) {
    const std::string& item = items[i];
    size_t eq = item.find('=');
    int col = kKeyItems[i];
    if (eq == std::string::npos) {
      screen_.write(row, col, item, keyAttr);
    } else {
      screen_.write(row, col, std::string_view(item).substr(0, eq), keyAttr);
      // The '=' goes with the text: "F1=Help" shows "F1" in the key colour and "=Help" in the text
      // colour.
      screen_.write(row, col + static_cast<int>(eq), std::string_view(item).substr(eq), textAttr);
    }
  }
}

}  // namespace pn
