/*
 * Reads stroke fonts from their text source or from the record file, writes the record file, and
 * measures text. Both readers build a local font and move it to the caller's only when all of it
 * is valid, so a failed read leaves the caller's font as it was. The record form holds no widths,
 * so both readers derive them from the points with finishGlyph. The record length read is kept,
 * and fileBytes lays out its records by it.
 */
#include "platform/stroke_font.h"

#include <algorithm>
#include <cmath>
#include <sstream>


namespace pn {
namespace {

// Lets glyph() return a reference for codes that have no glyph.
const Glyph kEmptyGlyph{};

// The width is the largest x, not a count of columns: points at x 0 and 7 give 7. A glyph without
// points gets 0.
void finishGlyph(Glyph& g) {
  g.width = 0;
  for (const StrokePoint& p : g.points) g.width = std::max<int>(g.width, p.x);
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Takes digits only, so signs are refused, and five at most, which std::stoi can hold. On failure
// value is unchanged.
bool wholeNumber(const std::string& text, int& value) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoi(text);
  return true;
}

// "x,y" with both in 0..15.
bool parsePoint(const std::string& text, StrokePoint& p) {
  auto comma = text.find(',');
  int x = 0, y = 0;
  // Only the first comma splits, so "3,4,5" fails on its second part, "4,5".
  if (comma == std::string::npos || !wholeNumber(text.substr(0, comma), x) ||
      !wholeNumber(text.substr(comma + 1), y) || x > 15 || y > 15)
    return false;
  p = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  return true;
}

// How a glyph's line names its character: the character itself, or a word for the two that
// cannot stand as one.
std::string characterName(int code) {
  if (code == 32) return "space";
  if (code == 127) return "del";
  return std::string(1, static_cast<char>(code));
}

}  // namespace

const Glyph& StrokeFont::glyph(uint8_t code) const {
  if (code < kFirstGlyph || code >= kFirstGlyph + kGlyphCount) return kEmptyGlyph;
  return glyphs_[code - kFirstGlyph];
}

int StrokeFont::height() const {
  int h = 0;
  for (const StrokePoint& p : glyph('h').points) h = std::max<int>(h, p.y);
  return h;
}

int StrokeFont::textWidth(std::string_view text, double size, int spacing) const {
  int width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Each width is rounded on its own before summing. Two glyphs of width 5 at size 1.5 with
    // spacing 2 give 8 + 2 + 8 = 18, where rounding the sum would give 17.
    int w = static_cast<int>(std::lround(glyph(static_cast<uint8_t>(text[i])).width * size));
    width += w + (i + 1 < text.size() ? spacing : 0);
  }
  return width;
}

// Needs a font filled by one of the readers: the two header bytes rely on a record length of at
// least 2.
std::string StrokeFont::fileBytes() const {
  std::string out(static_cast<size_t>(recordLength_) * (kGlyphCount + 1), '\0');
  out[0] = static_cast<char>(recordLength_ & 0xFF);
  out[1] = static_cast<char>(recordLength_ >> 8);
  for (int i = 0; i < kGlyphCount; ++i) {
    // Record 0 is the header, so glyph i is in record i + 1. With records of 64 bytes, 'A' (code
    // 65, i = 33) starts at 64 * 34 = 2176.
    size_t at = static_cast<size_t>(recordLength_) * (i + 1);
    const Glyph& g = glyphs_[i];
    // The readers keep the count below the record length, at most 255, so it fits in one byte.
    out[at] = static_cast<char>(g.points.size());
    for (size_t k = 0; k < g.points.size(); ++k)
      out[at + 1 + k] = static_cast<char>(g.points[k].x | (g.points[k].y << 4));
  }
  return out;
}

bool StrokeFont::fromFileBytes(std::string_view bytes, StrokeFont& out, std::string& error) {
  if (bytes.size() < 2) {
    error = "too short for its record length";
    return false;
  }
  // The casts stop bytes from 0x80 up from being sign-extended into the result.
  int r = static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8);
  if (r < 2 || r > 256) {
    error = "record length " + std::to_string(r) + " is not 2 to 256";
    return false;
  }
  // A longer file is accepted and the extra bytes are ignored.
  if (bytes.size() < static_cast<size_t>(r) * (kGlyphCount + 1)) {
    error = "shorter than 96 glyphs of " + std::to_string(r) + " bytes";
    return false;
  }
  StrokeFont font;
  font.recordLength_ = r;
  for (int i = 0; i < kGlyphCount; ++i) {
    size_t at = static_cast<size_t>(r) * (i + 1);
    int count = static_cast<uint8_t>(bytes[at]);
    // A larger count would run into the next record, and an odd one would leave a segment with one
    // end.
    if (count > r - 1 || count % 2 != 0) {
      error = "glyph " + std::to_string(kFirstGlyph + i) + " has " + std::to_string(count) +
              " points in a record of " + std::to_string(r);
      return false;
    }
    Glyph& g = font.glyphs_[i];
    for (int k = 0; k < count; ++k) {
      uint8_t b = static_cast<uint8_t>(bytes[at + 1 + k]);
      // The byte 0xA3 is the point x = 3, y = 10.
      g.points.push_back({static_cast<uint8_t>(b & 0x0F), static_cast<uint8_t>(b >> 4)});
    }
    finishGlyph(g);
  }
  out = std::move(font);
  return true;
}

// The source: "#" lines are comments; "record R" gives the record length; then one line per
// character code, 32 to 127 in order: the code, the character (or "space", "del"), and the
// strokes as chains of points "x,y-x,y-x,y", each chain a run of joined segments.
bool StrokeFont::fromSource(std::string_view source, StrokeFont& out, std::string& error) {
  StrokeFont font;
  std::istringstream in{std::string(source)};
  int lineNo = 0, next = kFirstGlyph;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    std::vector<std::string> w = words(line);
    // Only the first word can mark a comment, so the line "35 # ..." still defines the glyph of
    // '#'.
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "record") {
      if (w.size() != 2 || !wholeNumber(w[1], font.recordLength_) || font.recordLength_ < 2 ||
          font.recordLength_ > 256)
        return fail("record length must be 2 to 256");
      // This line may stand anywhere and the last one counts, which is why glyph sizes are checked
      // only after the loop.
      continue;
    }
    int code = 0;
    if (!wholeNumber(w[0], code) || code != next) return fail("expected the glyph of code " + std::to_string(next));
    if (w.size() < 2 || w[1] != characterName(code)) return fail("the character of code " + std::to_string(code) + " is \"" + characterName(code) + "\"");
    Glyph& g = font.glyphs_[code - kFirstGlyph];
    // A line with no chains is valid and leaves the glyph empty.
    for (size_t i = 2; i < w.size(); ++i) {
      std::vector<StrokePoint> chain;
      std::string rest = w[i];
      for (size_t start = 0;;) {
        size_t dash = rest.find('-', start);
        StrokePoint p;
        if (!parsePoint(rest.substr(start, dash == std::string::npos ? std::string::npos : dash - start), p))
          return fail("\"" + rest + "\" is not a chain of points x,y-x,y (0 to 15)");
        chain.push_back(p);
        // The last point has no dash after it. "0,0-4,0-4,7" passes here three times, with start
        // at 0, 4 and 8.
        if (dash == std::string::npos) break;
        start = dash + 1;
      }
      if (chain.size() < 2) return fail("a chain needs two points at least");
      // Inner points are stored twice, since the glyph keeps separate segments: the chain A-B-C
      // becomes A, B, B, C. The count is therefore even, as fromFileBytes requires.
      for (size_t k = 1; k < chain.size(); ++k) {
        g.points.push_back(chain[k - 1]);
        g.points.push_back(chain[k]);
      }
    }
    finishGlyph(g);
    ++next;
  }
  if (font.recordLength_ == 0) return fail("no record length");
  if (next != kFirstGlyph + kGlyphCount) return fail("glyphs end before code 127");
  // One byte of the record holds the count, so a record of 64 has room for 63 point bytes, which
  // is 31 segments.
  for (int i = 0; i < kGlyphCount; ++i)
    if (static_cast<int>(font.glyphs_[i].points.size()) > font.recordLength_ - 1)
      return fail("the glyph of code " + std::to_string(kFirstGlyph + i) + " does not fit the record length");
  out = std::move(font);
  return true;
}

}  // namespace pn
