#pragma once
// Keys and mouse events from the user's terminal (ncursesw keypad mode), in the system's codes.
// Sequences terminfo does not describe go through the key parser. Mouse positions are given in
// the cells of the screen, wherever it sits in the terminal.
#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "platform/terminal_screen.h"

namespace pn {

class TerminalKeyboard : public Keyboard {
 public:
  explicit TerminalKeyboard(TerminalScreen& screen) : screen_(screen) {}
  // Each read first brings the screen up to date, so what the user answers is what they see.
  // While the terminal is too small for the screen, keys are dropped.
  InputEvent next() override;
  std::optional<InputEvent> poll() override;
  std::optional<InputEvent> waitFor(double seconds) override;

 private:
  // Waits up to `ms` milliseconds (forever when negative) for one event.
  std::optional<InputEvent> read(int ms);
  // The key at the front of the pending bytes (waiting briefly for the rest of a sequence).
  std::optional<InputEvent> fromPending();
  std::optional<InputEvent> fromCode(int cursesCode);
  std::optional<InputEvent> mouseEvent();

  TerminalScreen& screen_;
  std::string pending_;           // bytes of a key not yet complete
  std::optional<int> heldCode_;   // a curses key code that came while a sequence was pending
  int moveRow_ = 0, moveCol_ = 0;  // the cell of the last mouse report
};

}  // namespace pn
