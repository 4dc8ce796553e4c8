/*
 * Runs a one-line editor in a fixed-width field, and builds on it a titled input window and a
 * check for blank required fields. The editor's central state is whether editing has begun: until
 * then many keys leave the field and are handed to the caller, afterwards they act on the text or
 * are ignored. The position of an edit is kept in lastEdit_, from which errorBox sets retryField_,
 * so that a field refused by a check reopens with its editing begun.
 */
#include <algorithm>

#include "ui/ui.h"
#include "ui/ui_text.h"

namespace pn {
namespace {
// Keys that leave a field unless its editing has begun.
bool leavesUnstarted(Key k) {
  if (k == key::Esc) return true;
  // Plain characters share these codes: 'T' is 84 and 'q' is 113, and neither may count as a
  // leaving key.
  if (!k.ext) return false;
  return k == key::Home || k == key::End || k == key::PgUp || k == key::PgDn || k == key::F1 ||
         k == key::F2 || (k.code >= key::F5.code && k.code <= key::F8.code) ||
         (k.code >= 84 && k.code <= 113);
}
}  // namespace

FieldResult Ui::editField(const std::string& label, const std::string& value, int row, int col,
                          int maxLength, bool arrowsLeave, int window) {
  const uint8_t fieldAttr = windowColour(window, Role::Field);
  int fieldCol = col;
  if (!label.empty()) {
    printAt(row, col, label + " ", windowColour(window, Role::Text), window);
    // The label "Name" at column 5 puts the field at 10, after one blank.
    fieldCol += static_cast<int>(label.size()) + 1;
  }
  const int maxLen = std::max(maxLength, 0);
  const std::string entry = trimRight(value.substr(0, std::min<size_t>(value.size(), maxLen)));
  std::string text = entry;
  const bool retried = retryField_.window == window && retryField_.row == row &&
                       retryField_.col == col && retryField_.windowsOpened == windowsOpened_;
  bool started = league_.selectNextField && retried && !entry.empty();
  league_.selectNextField = false;
  // The mark and the flag serve one edit only; left standing, they would make a later visit to the
  // field start as a retry.
  retryField_ = FieldMark{};
  bool insert = false;
  // Stays at most len() + 1, so an overwrite past the text appends without a gap and an insert
  // never points beyond its end.
  int pos = 1;  // 1 .. maxLen
  auto len = [&] { return static_cast<int>(text.size()); };
  auto draw = [&](const std::string& t) {
    std::string cell = t;
    cell.resize(maxLen, ' ');
    printAt(row, fieldCol, cell, fieldAttr, window);
  };

  Key ending = key::Enter;
  bool restore = false;
  // A field without width skips the loop and returns an empty text with Enter.
  while (maxLen > 0) {
    draw(text);
    screen_.setCursor(screenRow(window, row), screenCol(window, fieldCol + pos - 1));
    screen_.setCursorShape(insert ? CursorShape::Insert : CursorShape::Overwrite);
    screen_.refresh();
    InputEvent ev = nextEvent();
    if (ev.kind != InputEvent::Kind::Key) continue;  // the mouse has no part in editing
    const Key k = ev.key;
    if (k.printable()) {
      char ch = static_cast<char>(k.code);
      if (insert) {
        if (len() >= maxLen) continue;
        text.insert(text.begin() + (pos - 1), ch);
      } else if (pos <= len()) {
        text[pos - 1] = ch;
      } else {
        text.push_back(ch);
      }
      if (pos >= maxLen) break;  // typed at the last position: as Enter
      ++pos;
      if (!insert) started = true;
    } else if (k == key::Enter) {
      break;
    } else if (k == key::Up || (k == key::Down && arrowsLeave)) {
      // Up gives back the text as it was on entry, whatever was typed, and so does Down when
      // arrows leave.
      ending = k, restore = true;
      break;
    } else if (k == key::Down || leavesUnstarted(k)) {
      // Once editing has begun even Esc is ignored here; moving back to position 1 or deleting the
      // whole text makes it work again.
      if (started) continue;
      ending = k;
      break;
    } else if (k == key::F9 || k == key::F10) {
      ending = k;
      break;
    } else if (k == key::Left || k == key::Backspace || k == key::Right) {
      if (arrowsLeave && !started) {
        ending = k;
        break;
      }
      if (k == key::Right) {
        if (pos < std::min(len() + 1, maxLen)) ++pos, started = true;
      } else {
        if (pos > 1) --pos;
        // Reaching the first position, or pressing Left there, ends insert mode and makes the
        // field count as untouched.
        if (pos == 1) insert = false, started = false;
      }
    } else if (k == key::Ins) {
      insert = !insert;
      if (insert) started = true;
    } else if (k == key::Del) {
      if (pos <= len()) {
        text.erase(pos - 1, 1);
        started = !text.empty();
      }
    } else if (k == key::F3) {
      // Goes to the start of a word: in "AB CD" position 5 goes to 4, and 4 goes to 1.
      int i = std::min(pos - 1, len());
      while (i > 0 && text[i - 1] == ' ') --i;
      while (i > 0 && text[i - 1] != ' ') --i;
      pos = i + 1;
    } else if (k == key::F4) {
      // Skips the rest of the word and the blanks after it: in "AB CD" position 1 goes to 4.
      int i = pos - 1;
      while (i < len() && text[i] != ' ') ++i;
      while (i < len() && text[i] == ' ') ++i;
      pos = std::min(i + 1, maxLen);
    }
  }
  if (restore) text = entry;
  // A key that ends the loop skips the draw at its top, so the final text is drawn here.
  draw(text);
  screen_.setCursorShape(CursorShape::Hidden);
  lastEdit_ = FieldMark{window, row, col, windowsOpened_};
  return FieldResult{trimRight(text), ending};
}

FieldResult Ui::inputWindow(const std::string& title, const std::string& value, int maxLength,
                            int colourSet, const std::string& extraKeys, QuestionHelp help) {
  const int tl = static_cast<int>(title.size());
  int width, left;
  if (tl < maxLength) {
    width = maxLength + 1;
    // A 21-character field with a shorter title gives left = 30 and right = 52, which leaves
    // columns 31 to 51 inside for the field.
    left = roundHalfEven(81 - maxLength, 2);
  } else {
    width = tl + 4;
    left = roundHalfEven(81 - width, 2);
  }
  // The width counts from the left frame to the right one, so the field just fits inside.
  int handle = openWindow(9, left, 13, left + width, colourSet, "", "", 1, 3, 1);
  // A window that cannot open looks to the caller like a cancelled entry.
  if (handle == 0) return FieldResult{trimRight(value), key::Esc};
  printAt(2, 3, title, windowColour(handle, Role::Title), handle);
  separatorLine(3, 1, width + 1, windowColour(handle, Role::Frame), handle);
  FieldResult r{value, key::Enter};
  for (;;) {
    // The text goes round with the loop, so a key that does not close the window, or a look at the
    // help, loses nothing typed.
    r = editField("", r.text, 4, 2, maxLength, false, handle);
    if (r.key == key::Enter || r.key == key::Esc || extraKeyMatches(extraKeys, r.key)) break;
    if (r.key == key::F1) questionHelp(help, 2);
  }
  closeWindow(handle);
  screen_.setCursorShape(CursorShape::Hidden);
  return r;
}

int Ui::checkRequired(std::string_view required, const std::vector<std::string>& values,
                      const std::vector<FieldPlace>& places, int window) {
  std::vector<int> empty;
  // The list is pairs of digits counted from 1: "0103" asks for values 1 and 3. A pair with a
  // non-digit, an odd last character and a number beyond the values are passed over.
  for (size_t i = 0; i + 1 < required.size(); i += 2) {
    char a = required[i], b = required[i + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') continue;
    int n = (a - '0') * 10 + (b - '0');
    if (n >= 1 && n <= static_cast<int>(values.size()) && isBlank(values[n - 1])) empty.push_back(n);
  }
  if (empty.empty()) return 0;
  const uint8_t fieldAttr = windowColour(window, Role::Field);
  auto mark = [&](char ch, uint8_t attr) {
    for (int n : empty)
      if (n <= static_cast<int>(places.size())) {
        const FieldPlace& p = places[n - 1];
        printAt(p.row, p.col, std::string(std::max(p.width, 0), ch), attr, window);
      }
  };
  mark('x', fieldAttr | 0x80);
  // Kind 0 waits for F10, so the blinking marks stay visible until then; the fields were blank, so
  // spaces restore them.
  errorBox("Incomplete Record", 0);
  mark(' ', fieldAttr);
  // The first in the order of the list, not the lowest number: "0301" with both blank returns 3.
  return empty.front();
}

}  // namespace pn
