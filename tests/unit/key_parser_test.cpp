/*
 * Checks how raw terminal bytes become the program's keys. parseKeyBytes looks at the start of a
 * byte string and answers with a status and a length: a key was read, bytes are to be dropped, or
 * more bytes are needed. The caller removes that many bytes and calls again, as the stream test
 * does. Passing true as the second argument says that nothing more is coming, which settles a lone
 * Esc and unfinished sequences. The last test covers the mapping between Unicode and code page
 * 437, in whose codes typed accented letters are expected.
 */
#include "platform/key_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace pn {
namespace {
using Status = KeyParse::Status;

// Several byte sequences may lead to one key, since terminals differ: Home alone has five
// spellings in the table. The name only labels the case in a failure message.
struct KeyCase {
  const char* name;
  std::string bytes;
  Key key;
};

// Every sequence is given whole; the parser must read exactly its bytes.
const std::vector<KeyCase> kKeys = {
    // plain and control characters
    {"letter", "a", Key{'a'}},
    {"upper H is not Up", "H", Key{'H'}},
    {"carriage return", "\r", key::Enter},
    {"line feed", "\n", key::Enter},
    {"DEL byte", "\x7f", key::Backspace},
    {"Ctrl+H", "\x08", key::Backspace},
    {"tab", "\t", key::Tab},
    {"Ctrl+C", "\x03", Key{3}},
    // CSI cursor and editing keys
    {"up", "\x1b[A", key::Up},
    {"down", "\x1b[B", key::Down},
    {"right", "\x1b[C", key::Right},
    {"left", "\x1b[D", key::Left},
    {"home H", "\x1b[H", key::Home},
    {"end F", "\x1b[F", key::End},
    {"shift up", "\x1b[1;2A", key::Up},
    {"home 1~", "\x1b[1~", key::Home},
    {"ins 2~", "\x1b[2~", key::Ins},
    {"del 3~", "\x1b[3~", key::Del},
    {"end 4~", "\x1b[4~", key::End},
    {"pgup 5~", "\x1b[5~", key::PgUp},
    {"pgdn 6~", "\x1b[6~", key::PgDn},
    {"home 7~", "\x1b[7~", key::Home},
    {"end 8~", "\x1b[8~", key::End},
    {"shift pgdn", "\x1b[6;2~", key::PgDn},
    // CSI function keys
    {"F1 11~", "\x1b[11~", key::F1},
    {"F2 12~", "\x1b[12~", key::F2},
    {"F3 13~", "\x1b[13~", key::F3},
    {"F4 14~", "\x1b[14~", key::F4},
    {"F5 15~", "\x1b[15~", key::F5},
    {"F6 17~", "\x1b[17~", key::F6},
    {"F7 18~", "\x1b[18~", key::F7},
    {"F8 19~", "\x1b[19~", key::F8},
    {"F9 20~", "\x1b[20~", key::F9},
    {"F10 21~", "\x1b[21~", key::F10},
    {"F1 CSI P", "\x1b[P", key::F1},
    {"shift F1 xterm", "\x1b[1;2P", key::ShiftF1},
    {"shift F4 xterm", "\x1b[1;2S", Key{87, true}},
    {"shift F1 25~", "\x1b[25~", key::ShiftF1},
    {"shift F1 11;2~", "\x1b[11;2~", key::ShiftF1},
    {"shift F10", "\x1b[21;2~", Key{93, true}},
    {"shift tab", "\x1b[Z", key::ShiftTab},
    {"linux F1", "\x1b[[A", key::F1},
    {"linux F5", "\x1b[[E", key::F5},
    // SS3 forms
    {"SS3 F1", "\x1bOP", key::F1},
    {"SS3 F2", "\x1bOQ", key::F2},
    {"SS3 F3", "\x1bOR", key::F3},
    {"SS3 F4", "\x1bOS", key::F4},
    {"SS3 shift F1", "\x1bO2P", key::ShiftF1},
    {"SS3 home", "\x1bOH", key::Home},
    {"SS3 end", "\x1bOF", key::End},
    {"SS3 up", "\x1bOA", key::Up},
    {"SS3 left", "\x1bOD", key::Left},
    {"keypad enter", "\x1bOM", key::Enter},
    {"keypad 7", "\x1bOw", Key{'7'}},
    {"keypad minus", "\x1bOm", Key{'-'}},
    // UTF-8 characters of the PC character set
    {"e acute", "\xc3\xa9", Key{130}},
    {"box corner", "\xe2\x95\x94", Key{201}},
    {"pound", "\xc2\xa3", Key{156}},
    {"no-break space", "\xc2\xa0", Key{255}},
};

// The length matters as much as the key. If the parser took only the first four bytes of
// "\x1b[1;2A", the caller would go on to read "2A" as typed characters.
TEST(KeyParser, ReadsEachKnownSequenceWhole) {
  for (const auto& c : kKeys) {
    SCOPED_TRACE(c.name);
    KeyParse p = parseKeyBytes(c.bytes);
    EXPECT_EQ(p.status, Status::Key);
    EXPECT_EQ(p.key, c.key);
    EXPECT_EQ(p.length, c.bytes.size());
    // More bytes behind it do not change what is read.
    KeyParse q = parseKeyBytes(c.bytes + "x");
    EXPECT_EQ(q.key, c.key);
    EXPECT_EQ(q.length, c.bytes.size());
  }
}

// Carries no key, because a dropped sequence yields none; only the number of bytes to remove is
// checked.
struct SkipCase {
  const char* name;
  std::string bytes;
  size_t length;  // bytes dropped
};

// A well-formed character without a key goes as a whole, 3 bytes for the euro sign, while
// malformed UTF-8 loses one byte so that reading resumes at the next. A control byte inside a
// sequence ends it and is kept: "\x1b[1\r" drops 3 and leaves the Enter. NUL is built by count
// because a literal would end at it, and "\xc3" "A" is split because the A would otherwise belong
// to the hex escape.
const std::vector<SkipCase> kSkips = {
    {"NUL", std::string(1, '\0'), 1},
    {"F11", "\x1b[23~", 5},
    {"F12", "\x1b[24~", 5},
    {"ctrl up", "\x1b[1;5A", 6},
    {"ctrl F1", "\x1b[1;5P", 6},
    {"alt del", "\x1b[3;3~", 6},
    {"unknown tilde number", "\x1b[99~", 5},
    {"empty tilde", "\x1b[~", 3},
    {"shifted 25~", "\x1b[25;2~", 7},
    {"SGR mouse report", "\x1b[<0;10;5M", 10},
    {"X10 mouse report", "\x1b[M !!", 6},
    {"cursor report", "\x1b[?1;2c", 7},
    {"intermediate byte", "\x1b[2 q", 5},
    {"colon parameters", "\x1b[1:2A", 6},
    {"unknown final", "\x1b[5n", 4},
    {"linux console unknown", "\x1b[[Z", 4},
    {"SS3 ctrl F1", "\x1bO5P", 4},
    {"alt x", "\x1bx", 2},
    {"sequence broken by control byte", "\x1b[1\r", 3},
    {"unmapped code point", "\xe2\x82\xac", 3},  // euro sign
    {"control picture code point", "\xe2\x98\xba", 3},  // smiley: glyph of code 1, not typed
    {"stray continuation byte", "\x80", 1},
    {"invalid lead byte", "\xff", 1},
    {"overlong form", "\xc0\xaf", 1},
    {"surrogate", "\xed\xa0\x80", 1},
    {"lead byte then ASCII", "\xc3" "A", 1},
};

TEST(KeyParser, DropsSequencesTheSystemHasNoKeyFor) {
  for (const auto& c : kSkips) {
    SCOPED_TRACE(c.name);
    KeyParse p = parseKeyBytes(c.bytes);
    EXPECT_EQ(p.status, Status::Skip);
    EXPECT_EQ(p.length, c.length);
  }
}

TEST(KeyParser, OverlongRunWithoutFinalIsDropped) {
  // No final byte ever comes in these 42 bytes. The parser has to give up by itself, even though
  // it was not told that input has ended, or a caller would wait and collect bytes without end.
  std::string run = "\x1b[" + std::string(40, '1');
  KeyParse p = parseKeyBytes(run);
  EXPECT_EQ(p.status, Status::Skip);
  EXPECT_GT(p.length, 2u);
  EXPECT_LE(p.length, run.size());
}

TEST(KeyParser, WaitsForTheRestOfASequence) {
  // Each prefix could still grow into something known: "\x1b[M" waits for the three bytes of a
  // mouse report, "\xe2\x95" for the last byte of a box character. Empty input is incomplete as
  // well, not an error.
  for (std::string prefix : {"\x1b", "\x1b[", "\x1bO", "\x1b[1", "\x1b[1;", "\x1b[1;2", "\x1b[2",
                             "\x1b[[", "\x1b[M", "\x1b[M !", "\x1bO2", "\xe2", "\xe2\x95", ""}) {
    // PrintToString writes the escape bytes out in readable form.
    SCOPED_TRACE(testing::PrintToString(prefix));
    EXPECT_EQ(parseKeyBytes(prefix).status, Status::Incomplete);
  }
}

TEST(KeyParser, WhenNothingMoreComesALoneEscIsEscAndPartsAreDropped) {
  // The same byte is incomplete without the true argument, since an Esc may also begin a sequence.
  KeyParse esc = parseKeyBytes("\x1b", true);
  EXPECT_EQ(esc.status, Status::Key);
  EXPECT_EQ(esc.key, key::Esc);
  EXPECT_EQ(esc.length, 1u);

  // A part is dropped whole, all 5 bytes of "\x1b[1;2" for instance, so that its tail is not read
  // as typed text.
  for (std::string part : {"\x1b[", "\x1bO", "\x1b[1;2", "\x1b[[", "\xe2\x95"}) {
    SCOPED_TRACE(testing::PrintToString(part));
    KeyParse p = parseKeyBytes(part, true);
    EXPECT_EQ(p.status, Status::Skip);
    EXPECT_EQ(p.length, part.size());
  }
}

TEST(KeyParser, EscBeforeAControlKeyIsTwoKeys) {
  // One byte is taken although more follow, and what follows stays for the next call. An Esc
  // before a letter is different: "\x1bx" is dropped as a pair.
  KeyParse p = parseKeyBytes("\x1b\x1b[A");
  EXPECT_EQ(p.key, key::Esc);
  EXPECT_EQ(p.length, 1u);
  KeyParse q = parseKeyBytes("\x1b\r");
  EXPECT_EQ(q.key, key::Esc);
  EXPECT_EQ(q.length, 1u);
}

TEST(KeyParser, ReadsAStreamKeyByKey) {
  // The bytes divide into 1 for A, 3 for Up, 3 for F1, 2 for e acute, 5 for F12 and 1 for Enter.
  // F12 is dropped, so six steps give five keys.
  std::string stream = "A\x1b[A\x1bOP\xc3\xa9\x1b[24~\r";
  std::vector<Key> keys;
  while (!stream.empty()) {
    KeyParse p = parseKeyBytes(stream, true);
    // A length of 0 would leave the stream unchanged and the loop would never end.
    ASSERT_GT(p.length, 0u);
    if (p.status == Status::Key) keys.push_back(p.key);
    stream.erase(0, p.length);
  }
  EXPECT_EQ(keys, (std::vector<Key>{Key{'A'}, key::Up, key::F1, Key{130}, key::Enter}));
}

TEST(KeyParser, UnicodeToCp437RoundTripsThePrintableCharacters) {
  // The counter is an int because a uint8_t would wrap to 0 and never reach 256.
  for (int ch = 32; ch < 256; ++ch) {
    // Code 127 has a glyph but no way back, which is checked below the loop along with a control
    // character and a character outside the set.
    if (ch == 127) continue;
    SCOPED_TRACE(ch);
    auto back = unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(ch)));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, ch);
  }
  EXPECT_FALSE(unicodeToCp437(U'\t').has_value());
  EXPECT_FALSE(unicodeToCp437(0x2302).has_value());  // the glyph of 127
  EXPECT_FALSE(unicodeToCp437(0x20AC).has_value());
}

}  // namespace
}  // namespace pn
