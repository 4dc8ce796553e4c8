#pragma once
// Keys from a script (the --keys file): each character is typed as itself, line breaks are
// ignored, <Name> writes a named key, <!Name> a key typed ahead while the program was busy.
#include <deque>
#include <functional>
#include <string>

#include "platform/keyboard.h"

namespace pn {

struct ScriptItem {
  enum class Kind { Event, Dump } kind = Kind::Event;
  InputEvent event{};
  bool typedAhead = false;  // written with '!': visible to polls
};

// Parses a script; on a syntax error returns false with a message naming the line.
bool parseKeyScript(const std::string& text, std::deque<ScriptItem>& out, std::string& error);

class ScriptKeyboard : public Keyboard {
 public:
  explicit ScriptKeyboard(std::deque<ScriptItem> items) : items_(std::move(items)) {}
  // Called at every <Dump>.
  void onDump(std::function<void()> f) { dump_ = std::move(f); }
  InputEvent next() override;
  std::optional<InputEvent> poll() override;
  // Time does not pass in a script: returns at once, seeing only typed-ahead keys.
  std::optional<InputEvent> waitFor(double) override { return poll(); }
  bool empty() const { return items_.empty(); }

 private:
  void runDumps();
  std::deque<ScriptItem> items_;
  std::function<void()> dump_;
};

}  // namespace pn
