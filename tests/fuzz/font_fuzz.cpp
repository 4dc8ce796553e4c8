// Reads arbitrary bytes as a font file and writes with what was read: no font file may crash the
// reader or the stroke text drawn with it.
#include <cstdint>
#include <string>

#include "platform/pixel_surface.h"
#include "platform/stroke_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pn::StrokeFont font;
  std::string error;
  if (!pn::StrokeFont::fromFileBytes(std::string(reinterpret_cast<const char*>(data), size), font, error)) return 0;
  pn::PixelSurface frame(64, 32, pn::egaPalette());
  std::string text;
  for (int c = 32; c < 128; ++c) text += static_cast<char>(c);
  frame.text(-5, 3, text, font, pn::TextStyle{1.5, true, false, 1, 0.25}, 15);
  frame.text(20, 30, text, font, pn::TextStyle{0.5, false, true, 2, 0.0}, 9);
  return font.textWidth(text, 1.0, 2) < 0;
}
