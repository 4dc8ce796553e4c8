#pragma once
// Stroke fonts in the ".GFN" file form: the file is read in records of R bytes, R being the
// 16-bit little-endian number in the first two bytes of record 0; records 1 to 96 hold the glyphs
// of the character codes 32 to 127. A glyph record is a byte L followed by L point bytes (x in
// the low 4 bits, y in the high 4 bits, y growing downwards from the cell's top); each two
// consecutive points are one line segment.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pn {

struct StrokePoint {
  uint8_t x = 0, y = 0;
  bool operator==(const StrokePoint&) const = default;
};

struct Glyph {
  std::vector<StrokePoint> points;  // segments: points[0]-points[1], points[2]-points[3], ...
  int width = 0;                    // the largest x of its points
};

constexpr int kFirstGlyph = 32, kGlyphCount = 96;

class StrokeFont {
 public:
  // The glyph of a character code; codes outside 32..127 have an empty glyph.
  const Glyph& glyph(uint8_t code) const;
  // The largest y of "h": the height of a line of text.
  int height() const;
  int recordLength() const { return recordLength_; }
  // The width of text drawn at this size with this character spacing: the pen's advance over
  // every character but the last, plus the last glyph's own width.
  int textWidth(std::string_view text, double size, int spacing) const;

  // The file's bytes: record 0 (the record length, zero-padded), then the 96 glyph records.
  std::string fileBytes() const;
  // Reads a font file's bytes; false with a reason when they are not a whole font.
  static bool fromFileBytes(std::string_view bytes, StrokeFont& out, std::string& error);
  // Reads the text source of a font (data/fonts/*.font); false with "line N: reason".
  static bool fromSource(std::string_view source, StrokeFont& out, std::string& error);

 private:
  std::array<Glyph, kGlyphCount> glyphs_{};
  int recordLength_ = 0;
};

// The fonts the program ships, by name ("Helv8", "Helv12"): their file bytes, or nothing for
// another name.
std::optional<std::string> shippedFontFile(std::string_view name);
// The names of the shipped fonts.
std::vector<std::string> shippedFontNames();
// A font's file name: the font's name + ".GFN" ("Helv12.GFN").
inline std::string FontFileName(std::string_view name) { return std::string(name) + ".GFN"; }

}  // namespace pn
