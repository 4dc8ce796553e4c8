/*
 * Checks stroke fonts in their two forms, a text source and packed records of bytes. The shipped
 * bytes are first rebuilt from the source by a small separate packer and compared glyph by glyph.
 * The font is then loaded and measured, and the last two tests spoil a good copy of each form in
 * one place at a time and expect a refusal that says why.
 */
#include "platform/stroke_font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace pn {
namespace {

// A file that cannot be opened gives an empty string, which shows up in the callers as a failed
// count or search.
std::string sourceOf(const std::string& name) {
  std::ifstream in(std::string(PENNANTRY_SOURCE_DIR) + "/data/fonts/" + name + ".font");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(StrokeFont, ShippedFilesHoldTheirSourcesBytes) {
  for (const char* name : {"Helv8", "Helv12"}) {
    auto bytes = shippedFontFile(name);
    ASSERT_TRUE(bytes) << name;
    // One header record and 96 glyph records, for codes 32 to 127, of 32 bytes each.
    ASSERT_EQ(bytes->size(), 32u * 97) << name;
    // The record length stands in the first two bytes, low byte first.
    EXPECT_EQ(static_cast<uint8_t>((*bytes)[0]), 32);
    EXPECT_EQ((*bytes)[1], 0);
    // Every glyph record, read back against the source line it came from.
    std::istringstream in(sourceOf(name));
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
      std::istringstream w(line);
      std::string codeText, ch;
      // Passes over blank lines, comments and the line that sets the record length.
      if (!(w >> codeText >> ch) || codeText[0] == '#' || codeText == "record") continue;
      int code = std::stoi(codeText);
      std::string want;
      for (std::string chain; w >> chain;) {
        std::vector<int> points;
        std::istringstream p(chain);
        for (std::string pt; std::getline(p, pt, '-');) {
          int x = std::stoi(pt.substr(0, pt.find(','))), y = std::stoi(pt.substr(pt.find(',') + 1));
          // A point is one byte with x in the low four bits and y in the high four, so neither can
          // exceed 15: 4,0 is 4 and 0,11 is 176.
          points.push_back(x | y << 4);
        }
        // A chain is stored as separate segments, so its inner points are written twice: three
        // points make two segments and four bytes.
        for (size_t k = 1; k < points.size(); ++k) want += {static_cast<char>(points[k - 1]), static_cast<char>(points[k])};
      }
      // Record 0 is the header, which puts code 32 in record 1 and code 65 at 32 * 34 = 1088.
      size_t at = 32u * static_cast<size_t>(code - 31);
      EXPECT_EQ(static_cast<uint8_t>((*bytes)[at]), want.size()) << name << " " << code;
      EXPECT_EQ(bytes->substr(at + 1, want.size()), want) << name << " " << code;
      // A glyph record is a count byte and 31 bytes for points, with the unused ones zero.
      EXPECT_EQ(bytes->substr(at + 1 + want.size(), 31 - want.size()), std::string(31 - want.size(), '\0'));
      ++checked;
    }
    EXPECT_EQ(checked, 96) << name;
  }
  EXPECT_FALSE(shippedFontFile("Courier"));
  EXPECT_EQ(shippedFontNames(), (std::vector<std::string>{"Helv12", "Helv8"}));
}

TEST(StrokeFont, ReadsItsFileFormAndItsMeasures) {
  StrokeFont h12, h8;
  std::string error;
  ASSERT_TRUE(StrokeFont::fromFileBytes(*shippedFontFile("Helv12"), h12, error)) << error;
  ASSERT_TRUE(StrokeFont::fromFileBytes(*shippedFontFile("Helv8"), h8, error)) << error;
  EXPECT_EQ(h12.height(), 11);
  EXPECT_EQ(h8.height(), 7);
  const Glyph& a = h12.glyph('A');
  // The two slanted strokes share their top point, which is why it appears twice, and the crossbar
  // adds the last two points.
  ASSERT_EQ(a.points.size(), 6u);
  EXPECT_EQ(a.points[0], (StrokePoint{0, 11}));
  EXPECT_EQ(a.points[1], (StrokePoint{4, 0}));
  EXPECT_EQ(a.points[2], (StrokePoint{4, 0}));
  EXPECT_EQ(a.width, 8);
  EXPECT_EQ(h12.glyph(' ').points.size(), 0u);
  EXPECT_EQ(h12.glyph(200).points.size(), 0u);  // outside the 96 glyphs
  EXPECT_EQ(h12.fileBytes(), *shippedFontFile("Helv12"));
  // "AA" at size 1 with spacing 4: 8 + 4 + 8.
  EXPECT_EQ(h12.textWidth("AA", 1.0, 4), 20);
}

TEST(StrokeFont, DamagedFilesAreRefusedWithAReason) {
  std::string good = *shippedFontFile("Helv12");
  auto with = [&](size_t at, char value) {
    std::string b = good;
    b[at] = value;
    return b;
  };
  // Record 34 is the glyph "A", and its first byte counts the point bytes: 5 leaves a point
  // without its partner, and 32 is more than the 31 that follow. A 2 in the second header byte
  // makes the record length 32 + 512 = 544.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"record length 0", with(0, 0)},
      {"record length 1", with(0, 1)},
      {"record length too large", with(1, 2)},
      {"cut short", good.substr(0, good.size() - 1)},
      {"odd point count", with(32 * 34, 5)},
      {"points past the record", with(32 * 34, 32)},
  };
  for (const Case& c : cases) {
    StrokeFont font;
    std::string error;
    EXPECT_FALSE(StrokeFont::fromFileBytes(c.bytes, font, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  StrokeFont font;
  std::string error;
  EXPECT_TRUE(StrokeFont::fromFileBytes(good + "extra", font, error));  // a longer file reads
}

TEST(StrokeFont, SourceErrorsNameTheirLine) {
  std::string good = sourceOf("Helv12");
  // Changes the first match only. The text looked for must be in the source, since replace throws
  // when find comes back empty-handed.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string source;
    const char* message;
  } cases[] = {
      {replaced("65 A 0,11-4,0-8,11", "65 A 0,11-4,0-8,16"), "\"0,11-4,0-8,16\" is not a chain"},
      {replaced("65 A", "65 B"), "the character of code 65 is \"A\""},
      {replaced("66 B", "67 B"), "expected the glyph of code 66"},
      {replaced("record 32", "record 12"), "does not fit the record length"},
      {replaced("84 T 0,0-8,0 4,0-4,11", "84 T 0,0"), "a chain needs two points"},
      {good.substr(0, good.find("127 del")), "glyphs end before code 127"},
  };
  for (const Case& c : cases) {
    StrokeFont font;
    std::string error;
    EXPECT_FALSE(StrokeFont::fromSource(c.source, font, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with "line ".
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace pn
