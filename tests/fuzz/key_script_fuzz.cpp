// Parses arbitrary bytes as a key script and replays it: no script may crash the parser or the
// keyboard that reads it.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/script_keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::deque<pn::ScriptItem> items;
  std::string error;
  if (!pn::parseKeyScript(std::string(reinterpret_cast<const char*>(data), size), items, error)) return 0;
  pn::ScriptKeyboard keyboard(std::move(items));
  try {
    for (;;) {
      keyboard.poll();
      keyboard.next();
    }
  } catch (const pn::ScriptEnded&) {
  }
  return 0;
}
