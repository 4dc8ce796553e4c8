/*
 * Turns what curses reads from the terminal into the program's key and mouse events. The public
 * calls differ in the wait they hand to read(), which redraws the screen and then loops over three
 * sources: a held curses code, pending bytes, and a fresh read. Characters are collected as UTF-8
 * in pending_ for the key parser, while curses codes go directly to the key table, the mouse
 * decoder or the resize handling. Input that yields no event keeps the loop running until the wait
 * is over.
 */
#define NCURSES_NOMACROS
#include "platform/terminal_keyboard.h"

#include <curses.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/key_parser.h"

namespace pn {
namespace {
// How long the rest of an escape sequence may take to arrive after its first bytes.
constexpr int kSequenceGapMs = 25;
// Longest wait between two looks at the terminal's size.
constexpr int kSizeCheckMs = 250;

struct Raw {
  enum class Kind { None, Char, Code } kind = Kind::None;
  int value = 0;
};

// The result of wget_wch must be kept with the value, because codes and characters overlap: 259 is
// KEY_UP as a code but a letter as a character. A timeout and a failed read both come back as
// None.
Raw readRaw(int ms) {
  wtimeout(stdscr, ms);
  wint_t wc = 0;
  int r = wget_wch(stdscr, &wc);
  if (r == OK) return {Raw::Kind::Char, static_cast<int>(wc)};
  if (r == KEY_CODE_YES) return {Raw::Kind::Code, static_cast<int>(wc)};
  return {};
}

// Keys terminfo described, as curses names them. Shifted keys the system has no own code
// for read as the plain key, as on the PC.
std::optional<Key> cursesKey(int code) {
  // F11 and F12 fall between the two ranges and give no key.
  if (code >= KEY_F(1) && code <= KEY_F(10)) return key::F(code - KEY_F0);
  // Shift+F1..F10 arrive as F13..F22 (xterm numbering).
  if (code >= KEY_F(13) && code <= KEY_F(22)) return Key{key::ShiftF1.code + (code - KEY_F(13)), true};
  switch (code) {
    case KEY_UP: case KEY_SR: return key::Up;
    case KEY_DOWN: case KEY_SF: return key::Down;
    case KEY_LEFT: case KEY_SLEFT: return key::Left;
    case KEY_RIGHT: case KEY_SRIGHT: return key::Right;
    case KEY_HOME: case KEY_SHOME: case KEY_A1: return key::Home;
    case KEY_END: case KEY_SEND: case KEY_C1: return key::End;
    case KEY_PPAGE: case KEY_SPREVIOUS: case KEY_A3: return key::PgUp;
    case KEY_NPAGE: case KEY_SNEXT: case KEY_C3: return key::PgDn;
    case KEY_IC: case KEY_SIC: return key::Ins;
    case KEY_DC: case KEY_SDC: return key::Del;
    case KEY_BACKSPACE: return key::Backspace;
    case KEY_ENTER: return key::Enter;
    case KEY_BTAB: return key::ShiftTab;
    default: return std::nullopt;
  }
}

InputEvent keyEvent(Key k) {
  InputEvent ev;
  ev.key = k;
  return ev;
}
}  // namespace

InputEvent TerminalKeyboard::next() {
  for (;;)
    if (auto ev = read(-1)) return *ev;
}

std::optional<InputEvent> TerminalKeyboard::poll() { return read(0); }

std::optional<InputEvent> TerminalKeyboard::waitFor(double seconds) {
  // Rounded up so that a tiny wait does not turn into a poll: 0.0004 s becomes 1 ms. The cap, one
  // day, keeps the cast within int.
  double ms = std::ceil(seconds * 1000.0);
  return read(ms <= 0 ? 0 : static_cast<int>(std::min(ms, 86'400'000.0)));
}

std::optional<InputEvent> TerminalKeyboard::read(int ms) {
  using Clock = std::chrono::steady_clock;
  // Reading would take the terminal over again behind the program's back.
  if (!TerminalScreen::inUse()) throw std::runtime_error("keys read after the terminal was given back");
  screen_.refresh();
  // Set once, so size checks and ignored input use up the same wait instead of restarting it.
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  auto remaining = [&]() -> int {
    if (ms < 0) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
  };
  for (;;) {
    std::optional<InputEvent> ev;
    if (heldCode_) {
      int code = *heldCode_;
      heldCode_.reset();
      ev = fromCode(code);
    } else if (!pending_.empty()) {
      ev = fromPending();
    } else {
      int wait = remaining();
      // Long waits are read in slices so that a size change is noticed even during an endless one:
      // 600 ms is read as 250, 250 and about 100.
      Raw raw = readRaw(wait < 0 || wait > kSizeCheckMs ? kSizeCheckMs : wait);
      if (raw.kind == Raw::Kind::None) {
        screen_.followTerminalSize();
        if (ms >= 0 && remaining() == 0) return std::nullopt;
        continue;
      }
      if (raw.kind == Raw::Kind::Code) {
        ev = fromCode(raw.value);
      } else {
        // Only stored here; the next turn of the loop parses it.
        appendUtf8(pending_, static_cast<char32_t>(raw.value));
        continue;
      }
    }
    if (ev && screen_.fits()) return ev;
  }
}

std::optional<InputEvent> TerminalKeyboard::fromPending() {
  KeyParse p = parseKeyBytes(pending_);
  while (p.status == KeyParse::Status::Incomplete) {
    Raw more = readRaw(kSequenceGapMs);
    if (more.kind == Raw::Kind::Char) {
      appendUtf8(pending_, static_cast<char32_t>(more.value));
      p = parseKeyBytes(pending_);
      continue;
    }
    // A curses code cannot be part of the byte sequence, so it is kept for a later turn of read().
    if (more.kind == Raw::Kind::Code) heldCode_ = more.value;
    p = parseKeyBytes(pending_, true);
    // Dropping everything still incomplete guarantees that this loop ends.
    if (p.status == KeyParse::Status::Incomplete) p = {KeyParse::Status::Skip, {}, pending_.size()};
  }
  // Bytes after the parsed key stay pending for the next turn.
  pending_.erase(0, p.length);
  if (p.status == KeyParse::Status::Key) return keyEvent(p.key);
  return std::nullopt;
}

std::optional<InputEvent> TerminalKeyboard::fromCode(int code) {
  if (code == KEY_RESIZE) {
    screen_.resized();
    return std::nullopt;
  }
  if (code == KEY_MOUSE) return mouseEvent();
  if (auto k = cursesKey(code)) return keyEvent(*k);
  return std::nullopt;
}

std::optional<InputEvent> TerminalKeyboard::mouseEvent() {
  MEVENT me{};
  if (getmouse(&me) != OK) return std::nullopt;
  int row = 0, col = 0;
  if (!screen_.cellAt(me.y, me.x, row, col)) return std::nullopt;
  InputEvent ev;
  if (me.bstate & BUTTON1_PRESSED) {
    ev.kind = InputEvent::Kind::Click;
  } else if (me.bstate & BUTTON3_PRESSED) {
    ev.kind = InputEvent::Kind::RightClick;
  } else if (me.bstate & REPORT_MOUSE_POSITION) {
    if (row == moveRow_ && col == moveCol_) return std::nullopt;  // moved within the cell
    ev.kind = InputEvent::Kind::Move;
  } else {
    return std::nullopt;
  }
  // Clicks record their cell too, so a move report from the cell just clicked yields no event.
  ev.row = moveRow_ = row;
  ev.col = moveCol_ = col;
  return ev;
}

}  // namespace pn
