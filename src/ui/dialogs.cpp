/*
 * Puts up centred boxes over the screen: a plain message, an error or warning, and a list of
 * choices. Text arrives as one string with "!" between its lines or choices, and the longest of
 * them sets the box's width. The message stays up until its handle is closed elsewhere, while the
 * error and choice boxes hold control until they are done and then close their own window. The
 * abort question is a choice box that appears once a polled key is Esc.
 */
#include <algorithm>
#include <cctype>

#include "ui/ui.h"
#include "ui/ui_text.h"

namespace pn {
namespace {
int longest(const std::vector<std::string>& lines) {
  size_t n = 0;
  for (const auto& l : lines) n = std::max(n, l.size());
  return static_cast<int>(n);
}

const char* errorTitle(int kind) {
  switch (kind) {
    case 1: return "- ERROR -";
    case 2: return "Error - Press 'F10' To Continue";
    default: return "- Warning - Press 'F10' To Continue";  // 3, and 0 (the warning of forms)
  }
}
}  // namespace

// Returns at once with the handle, or 0 when no window opened, so the caller must close the box. A
// blinking box gives no sound signal.
int Ui::messageBox(const std::string& text, int colourSet, bool blink) {
  auto lines = splitBang(text);
  int n = static_cast<int>(lines.size());
  int w = longest(lines) + 2;
  int left = roundHalfEven(79 - w, 2), top = roundHalfEven(23 - n, 2);
  int handle = openWindow(top, left, top + n + 1, left + w + 1, colourSet);
  if (handle == 0) return 0;
  uint8_t attr = windowColour(handle, Role::Text);
  if (blink) attr |= 0x80;
  for (int i = 0; i < n; ++i) printCentred(i + 2, lines[i], attr, handle);
  if (!blink) signal(6);
  screen_.refresh();
  return handle;
}

namespace {
// A box's lines on one line, for a report outside the screen.
std::string oneLine(const std::string& text) {
  // Blank parts are dropped: "Disk full!!Retry" becomes "Disk full; Retry".
  std::string line;
  for (const std::string& part : splitBang(text)) {
    const std::string trimmed = trimBlanks(part);
    if (trimmed.empty()) continue;
    line += (line.empty() ? "" : "; ") + trimmed;
  }
  return line;
}
}  // namespace

void Ui::errorBox(const std::string& text, int kind) {
  // With no keys left nobody could press F10, so nothing is drawn; only kind 2 is recorded as
  // unanswered.
  if (keysEnded_) {
    if (kind == 2) unanswered_.push_back(oneLine(text));
    return;
  }
  std::string title = errorTitle(kind);
  // A box right after a field's edit is that field's: the field is re-entered with its edit begun.
  const bool aboutField = lastEdit_.window >= 0 && lastEdit_.windowsOpened == windowsOpened_;
  auto lines = splitBang(text);
  int n = static_cast<int>(lines.size());
  int w = std::max(longest(lines), static_cast<int>(title.size()));
  if (w % 2) ++w;
  // An even w centres the box exactly on 80 columns: w = 32 gives left 23 and right 58, 22 columns
  // free on each side.
  int left = (77 - w) / 2 + 1, top = (21 - n) / 2 + 1;

  // The box uses colour set 0, so its frame and title entries hold the error colours while it is
  // up and get their saved values back afterwards.
  auto& frameSet = scheme_.roles[static_cast<int>(Role::Frame)];
  auto& titleSet = scheme_.roles[static_cast<int>(Role::Title)];
  uint8_t savedFrame = frameSet[0], savedTitle = titleSet[0];
  frameSet[0] = errorFrameColour();
  titleSet[0] = errorTextColour();
  // The whole inside counts as header rows so that it takes the error text attribute.
  int height = n + 4;
  int handle = openWindow(top, left, top + height - 1, left + w + 3, 0, "", "", 1, height - 1, 1);
  if (handle != 0) {
    uint8_t textAttr = colour(Role::Title, 0);
    printCentred(2, title, textAttr, handle);
    separatorLine(3, 1, w + 4, colour(Role::Frame, 0), handle);
    for (int i = 0; i < n; ++i) printCentred(i + 4, lines[i], textAttr, handle);
    signal(1);
    if (kind == 1) {
      pause(2);
      keyboard_.discard();
    } else {
      try {
        while (!readKey().is(key::F10)) {
        }
      } catch (const ScriptEnded&) {
        if (kind == 2) unanswered_.push_back(oneLine(text));
        throw;
      }
    }
    closeWindow(handle);
  }
  frameSet[0] = savedFrame;
  titleSet[0] = savedTitle;
  league_.selectNextField = aboutField;
  if (aboutField) {
    retryField_ = lastEdit_;
    // The count is taken again after the box, whose own window would otherwise make the field look
    // out of date.
    retryField_.windowsOpened = windowsOpened_;
  }
}

// Returns the chosen number from 1, or 0 on Esc or when no window opened. `current` is clamped
// into range and keeps the bar's last position even after Esc.
int Ui::choiceBox(const std::string& title, const std::string& choices, int colourSet,
                  int& current, QuestionHelp help) {
  auto items = splitBang(choices);
  int n = static_cast<int>(items.size());
  int t = std::max(longest(items), static_cast<int>(title.size()));
  int width = t + 4;
  int left = roundHalfEven(81 - width, 2);
  int top = roundHalfEven(24 - n, 2);
  // Twelve choices would start at row 6; they start at 8 and end at 23.
  if (n < 13) top = std::max(top, 8);
  int handle = openWindow(top, left, top + n + 3, left + width - 1, colourSet, "", "", 1, 3, 1);
  if (handle == 0) return 0;
  printCentred(2, title, windowColour(handle, Role::Title), handle);
  separatorLine(3, 1, width, windowColour(handle, Role::Frame), handle);
  current = std::clamp(current, 1, n);

  int result = 0;
  for (;;) {
    for (int i = 1; i <= n; ++i) {
      std::string cell = items[i - 1];
      cell.resize(t, ' ');
      printAt(i + 3, 3, cell, windowColour(handle, i == current ? Role::Bar : Role::Text), handle);
    }
    UiKey k = readKey(MouseUse::Clicks);
    if (k.click) {
      // Choice i is on window row i + 3, inside the frame.
      const int i = k.row - top - 2, wc = k.col - left + 1;
      if (ClickChooses(i >= 1 && i <= n && wc >= 2 && wc <= width - 1 ? i : 0, current)) {
        result = current;
        break;
      }
    } else if (k.key.printable()) {
      int up = std::toupper(k.key.code);
      // A letter only moves the bar to the first choice starting with it; Enter still has to
      // confirm.
      for (int i = 1; i <= n; ++i)
        if (!items[i - 1].empty() && std::toupper(static_cast<unsigned char>(items[i - 1][0])) == up) {
          current = i;
          break;
        }
    } else if (k.is(key::Enter)) {
      result = current;
      break;
    } else if (k.is(key::Esc)) {
      break;
    } else if (k.is(key::F1)) {
      questionHelp(help, 1);
    } else if (k.is(key::Up)) {
      if (current > 1) --current;
    } else if (k.is(key::Down)) {
      if (current < n) ++current;
    }
  }
  closeWindow(handle);
  return result;
}

bool Ui::abortRequested(const std::string& question) {
  auto ev = keyboard_.poll();
  if (!ev || ev->kind != InputEvent::Kind::Key || ev->key != key::Esc) return false;
  // Keys typed ahead are dropped so that they cannot answer the question. Enter alone means No,
  // and Esc gives 0, which also continues.
  keyboard_.discard();
  int current = 2;  // No
  return choiceBox(question, "Yes!No", 4, current) == 1;
}

}  // namespace pn
