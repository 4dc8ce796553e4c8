/*
 * Checks how a script text becomes a queue of input items and how a keyboard fed from that queue
 * hands them out. The parsing tests go through two helpers that also assert whether the text was
 * accepted or refused; the playback tests give a parsed queue to a ScriptKeyboard and make the
 * calls a program would. An item marked as typed ahead can be taken by a poll, an ordinary one
 * waits for next, and a dump runs when the following request for input reaches it.
 */
#include "platform/script_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pn {
namespace {
using Kind = InputEvent::Kind;

// The check is an EXPECT because gtest's fatal assertions can only be used in functions returning
// void. After a refusal the caller still gets whatever items were filled in, so a test should
// assert the size before indexing.
std::deque<ScriptItem> parse(const std::string& text) {
  std::deque<ScriptItem> items;
  std::string error;
  EXPECT_TRUE(parseKeyScript(text, items, error)) << error;
  return items;
}

std::string parseError(const std::string& text) {
  std::deque<ScriptItem> items;
  std::string error;
  EXPECT_FALSE(parseKeyScript(text, items, error)) << "accepted: " << text;
  return error;
}

// Takes the key of every item whatever its kind, so a comparison pins the number and order of
// items but not their typedAhead marks.
std::vector<Key> keysOf(const std::deque<ScriptItem>& items) {
  std::vector<Key> keys;
  for (const auto& item : items) keys.push_back(item.event.key);
  return keys;
}

// The last two cases are characters that need a tag to be typed: "<" would open a tag, and "#" at
// the start of a line would begin a comment.
TEST(KeyScript, EveryNamedKey) {
  struct Case {
    const char* name;
    Key key;
  } cases[] = {
      {"<Enter>", key::Enter}, {"<Esc>", key::Esc},   {"<Tab>", key::Tab},     {"<Bksp>", key::Backspace},
      {"<Up>", key::Up},       {"<Down>", key::Down}, {"<Left>", key::Left},   {"<Right>", key::Right},
      {"<Home>", key::Home},   {"<End>", key::End},   {"<PgUp>", key::PgUp},   {"<PgDn>", key::PgDn},
      {"<Ins>", key::Ins},     {"<Del>", key::Del},   {"<S-F1>", key::ShiftF1}, {"<F1>", key::F1},
      {"<F2>", key::F2},       {"<F3>", key::F3},     {"<F4>", key::F4},       {"<F5>", key::F5},
      {"<F6>", key::F6},       {"<F7>", key::F7},     {"<F8>", key::F8},       {"<F9>", key::F9},
      {"<F10>", key::F10},     {"<<", Key{'<'}},      {"<#>", Key{'#'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto items = parse(c.name);
    // Fatal, so that items[0] is not read from an empty queue.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, ScriptItem::Kind::Event);
    EXPECT_EQ(items[0].event.kind, Kind::Key);
    EXPECT_EQ(items[0].event.key, c.key);
    EXPECT_FALSE(items[0].typedAhead);
  }
}

TEST(KeyScript, CharactersAreTypedAsThemselvesAndLineBreaksIgnored) {
  // Ten characters give seven keys: both "\n" and the "\r" drop out, the space before "\r" stays,
  // and a ">" outside a tag is typed as itself.
  auto items = parse("ab\nH \r\nx>y");
  EXPECT_EQ(keysOf(items), (std::vector<Key>{Key{'a'}, Key{'b'}, Key{'H'}, Key{' '}, Key{'x'}, Key{'>'},
                                             Key{'y'}}));
  // 'H' typed is the letter, not the Up key that shares its code.
  EXPECT_NE(items[2].event.key, key::Up);
}

TEST(KeyScript, Utf8TextTypesThePcCharacters) {
  // Each two-byte UTF-8 sequence becomes one key with its PC code: 130 for the accented e, 164 for
  // the n with tilde.
  auto items = parse("\xc3\xa9t\xc3\xa9<!\xc3\xb1>");
  EXPECT_EQ(keysOf(items), (std::vector<Key>{Key{130}, Key{'t'}, Key{130}, Key{164}}));
  EXPECT_TRUE(items[3].typedAhead);
  // rfind with position 0 can match only at the start, so the result 0 means that the message
  // begins with the line number.
  EXPECT_EQ(parseError("ok\n\xe2\x82\xac").rfind("line 2:", 0), 0u);  // euro sign: no PC code
  EXPECT_EQ(parseError("\xe9t\xe9").rfind("line 1:", 0), 0u);       // Latin-1, not UTF-8
}

TEST(KeyScript, CommentLinesAndHashesInsideALine) {
  // A hash begins a comment only as the first character of a line, and the bad tag in the first
  // comment is then never parsed. In the third line two spaces come first, so the hash and the
  // word after it are typed.
  auto items = parse("# a comment <Nonsense>\nA#B\n  # typed\r\n# another\n<#>C");
  EXPECT_EQ(keysOf(items), (std::vector<Key>{Key{'A'}, Key{'#'}, Key{'B'}, Key{' '}, Key{' '}, Key{'#'},
                                             Key{' '}, Key{'t'}, Key{'y'}, Key{'p'}, Key{'e'}, Key{'d'},
                                             Key{'#'}, Key{'C'}}));
}

TEST(KeyScript, MouseButtons) {
  // Row comes before column. 25,80 is the last position accepted; the syntax tests refuse 26 and
  // 81, and row 0 as well.
  auto items = parse("<Click:3,10><RClick><Click:25,80><!Click:1,1>");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].event.kind, Kind::Click);
  EXPECT_EQ(items[0].event.row, 3);
  EXPECT_EQ(items[0].event.col, 10);
  EXPECT_EQ(items[1].event.kind, Kind::RightClick);
  EXPECT_EQ(items[2].event.row, 25);
  EXPECT_EQ(items[2].event.col, 80);
  EXPECT_TRUE(items[3].typedAhead);
}

TEST(KeyScript, SyntaxErrorsNameTheLine) {
  struct Case {
    const char* script;
    const char* line;
  } cases[] = {
      {"<Foo>", "line 1:"},
      {"ab\n\ncd<Enter", "line 3:"},
      {"a<Ent\ner>", "line 1:"},
      {"# ok\n<x>", "line 2:"},
      {"<>", "line 1:"},
      {"<!>", "line 1:"},
      {"<!Dump>", "line 1:"},
      {"<Click:3>", "line 1:"},
      {"<Click:a,b>", "line 1:"},
      {"<Click:0,10>", "line 1:"},
      {"<Click:26,10>", "line 1:"},
      {"<Click:3,81>", "line 1:"},
      {"<Click:99999999999999999999,1>", "line 1:"},
      {"\n\n\n<enter>", "line 4:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    std::string error = parseError(c.script);
    EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
  }
}

TEST(KeyScript, ErrorQuotesWhatWasWritten) {
  EXPECT_NE(parseError("<!Foo>").find("<!Foo>"), std::string::npos);
  EXPECT_NE(parseError("<Foo>").find("<Foo>"), std::string::npos);
}

// A parser that looked for the line's end at every tag took minutes on this line (the test's
// time limit catches a return of that).
TEST(KeyScript, ALineOfTwoMillionTagsParses) {
  std::string line;
  // Six characters times 2,000,000 tags make 12,000,000, so the loop appends without reallocating.
  line.reserve(12'000'010);
  for (int i = 0; i < 2'000'000; ++i) line += "<Down>";
  std::deque<ScriptItem> items = parse(line + "\n<Enter>");
  ASSERT_EQ(items.size(), 2'000'001u);
  EXPECT_EQ(items.front().event.key, key::Down);
  EXPECT_EQ(items.back().event.key, key::Enter);
  EXPECT_EQ(parseError(line + "<Down").rfind("line 1:", 0), 0u);
}

TEST(ScriptKeyboard, NextReturnsEveryEventInOrderThenEnds) {
  ScriptKeyboard kb(parse("a<!b><F1><Click:2,3>"));
  EXPECT_EQ(kb.next().key, Key{'a'});
  EXPECT_EQ(kb.next().key, Key{'b'});
  EXPECT_EQ(kb.next().key, key::F1);
  InputEvent click = kb.next();
  EXPECT_EQ(click.kind, Kind::Click);
  EXPECT_TRUE(kb.empty());
  EXPECT_THROW(kb.next(), ScriptEnded);
}

TEST(ScriptKeyboard, PollSeesOnlyTypedAheadKeys) {
  ScriptKeyboard kb(parse("<!Esc><!x>y<!z>"));
  auto first = kb.poll();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->key, key::Esc);
  auto second = kb.waitFor(2.0);  // time does not pass: a wait is a poll
  ASSERT_TRUE(second);
  EXPECT_EQ(second->key, Key{'x'});
  EXPECT_FALSE(kb.poll());       // 'y' waits for a read
  EXPECT_FALSE(kb.waitFor(5));
  // Reading 'y' brings the typed-ahead 'z' to the front, where the next poll finds it.
  EXPECT_EQ(kb.next().key, Key{'y'});
  EXPECT_EQ(kb.poll()->key, Key{'z'});
  EXPECT_FALSE(kb.poll());  // nothing left: a poll is not the end of the script
}

// Discarding stops at the first item that was not typed ahead, so 'c' is still there to be read.
TEST(ScriptKeyboard, DiscardDropsTypedAheadKeysOnly) {
  ScriptKeyboard kb(parse("<!a><!b>c"));
  kb.discard();
  EXPECT_EQ(kb.next().key, Key{'c'});
}

TEST(ScriptKeyboard, DumpsRunWhenTheProgramNextAsksForInput) {
  ScriptKeyboard kb(parse("a<Dump><Dump>b<Dump><!c><Dump>"));
  std::vector<std::string> log;
  kb.onDump([&] { log.push_back("dump"); });
  // The key is logged after next returns, so a dump run inside next appears ahead of the key it
  // returns.
  auto read = [&] {
    InputEvent ev = kb.next();
    log.push_back(std::string(1, static_cast<char>(ev.key.code)));
  };
  read();
  // The two dumps behind 'a' are still queued: they wait for the next request, when the program
  // has had time to act on 'a'.
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  read();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "dump", "dump", "b"}));
  // A poll is a request for input too: the dump before a typed-ahead key shows the screen then.
  auto c = kb.poll();
  ASSERT_TRUE(c);
  log.push_back(std::string(1, static_cast<char>(c->key.code)));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "dump", "dump", "b", "dump", "c"}));
  EXPECT_THROW(kb.next(), ScriptEnded);  // the last dump runs before the end
  EXPECT_EQ(log.back(), "dump");
  // Six entries up to "c" and one for the final dump; the call that throws adds no key.
  EXPECT_EQ(log.size(), 7u);
}

}  // namespace
}  // namespace pn
