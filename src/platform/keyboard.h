#pragma once
// Keys and mouse events in the system's codes: the character code for ordinary keys, the extended
// scan code for function and cursor keys. Scan codes collide with characters ('H' and Up are both
// 72), so a key carries whether it is extended and compares on both.
#include <optional>

namespace pn {

struct Key {
  int code = 0;
  bool ext = false;
  constexpr bool operator==(const Key&) const = default;
  // A character the user can type into a field (32 and above, not extended).
  constexpr bool printable() const { return !ext && code >= 32 && code < 256; }
};

namespace key {
constexpr Key None{0, false};
constexpr Key CtrlC{3}, Backspace{8}, Tab{9}, Enter{13}, Esc{27};
constexpr Key F1{59, true}, F2{60, true}, F3{61, true}, F4{62, true}, F5{63, true}, F6{64, true},
    F7{65, true}, F8{66, true}, F9{67, true}, F10{68, true};
constexpr Key ShiftF1{84, true};  // Shift+F2..F10 follow as 85..93
constexpr Key ShiftTab{15, true};
constexpr Key Home{71, true}, Up{72, true}, PgUp{73, true}, Left{75, true}, Right{77, true},
    End{79, true}, Down{80, true}, PgDn{81, true}, Ins{82, true}, Del{83, true};
constexpr Key F(int n) { return Key{58 + n, true}; }  // F1..F10
}  // namespace key

struct InputEvent {
  enum class Kind { Key, Click, RightClick, Move };
  Kind kind = Kind::Key;
  Key key{};
  int row = 0, col = 0;  // screen position (1-based) of a mouse event
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for the next key or mouse event.
  virtual InputEvent next() = 0;
  // A key typed ahead while the program was busy, if any (does not wait).
  virtual std::optional<InputEvent> poll() = 0;
  // Waits up to the given time for a key; returns it, or nothing when the time passed.
  virtual std::optional<InputEvent> waitFor(double seconds) = 0;
  // Throws away keys typed ahead.
  void discard() {
    while (poll()) {
    }
  }
};

// Thrown by a script keyboard when its keys run out: the program then ends as after "X".
struct ScriptEnded {};

}  // namespace pn
