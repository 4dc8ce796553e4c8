/*
 * Checks that cp437ToAscii turns each of the 256 codes into one printable ASCII character and
 * leaves codes 32 to 126 as they are.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace pn {
namespace {

TEST(Cp437, EveryCodeHasAPrintableAsciiFormOfOneCharacter) {
  // The counter is an int because a uint8_t could never reach 256 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    const char a = cp437ToAscii(static_cast<uint8_t>(c));
    EXPECT_TRUE(a >= 32 && a < 127) << "code " << c;
    if (c >= 32 && c < 127) {
      EXPECT_EQ(a, c);
    }
  }
  struct {
    uint8_t code;
    char ascii;
  } cases[] = {{0x82, 'e'}, {0xA5, 'N'}, {0x9A, 'U'}, {0xE1, 's'}, {0xC9, '+'}, {0xCD, '='},
               {0xB3, '|'}, {0xC4, '-'}, {0xB1, '#'}, {0xDB, '#'}, {0x1A, '>'}, {0x1B, '<'},
               {0xF8, 'o'}, {0xFA, '.'}, {0xFD, '2'}, {0xFF, ' '}, {0x00, ' '}, {0x7F, '^'}};
  for (const auto& c : cases) EXPECT_EQ(cp437ToAscii(c.code), c.ascii) << int(c.code);
}

}  // namespace
}  // namespace pn
