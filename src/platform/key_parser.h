#pragma once
// Turns the bytes a terminal sends for one key into the system's key codes: plain characters
// (UTF-8 mapped back to CP437), control keys, and the escape sequences of cursor and function
// keys that terminfo may not describe. Pure: no terminal, no state.
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/keyboard.h"

namespace pn {

struct KeyParse {
  enum class Status {
    Key,         // `key` was read from the first `length` bytes
    Skip,        // the first `length` bytes are no key the system knows: drop them
    Incomplete,  // the bytes so far begin a key: wait for more
  };
  Status status = Status::Incomplete;
  Key key{};
  size_t length = 0;
};

// Reads the first key of `bytes`. With `final` set no more bytes will come: a lone Esc is the
// Esc key, and an unfinished sequence is dropped.
KeyParse parseKeyBytes(std::string_view bytes, bool final = false);

// The CP437 code of a code point the PC character set can show as a typed character (32 and
// above), if there is one.
std::optional<uint8_t> unicodeToCp437(char32_t cp);

}  // namespace pn
