// Arbitrary bytes as a league's chart font file ("HELV12.GFN", found in any letter case), loaded
// as the graphs load it (LoadChartFont) and written with: no font file may crash the loader or
// the text drawn with it.
#include <cstdint>
#include <string>

#include "charts/chart_fonts.h"
#include "platform/pixel_surface.h"
#include "platform/stroke_font.h"
#include "scratch_league.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = ScratchLeague::get().dir();
  static const std::string name = pn::shippedFontNames().front();
  WriteFileBytes(dir + "/" + pn::FontFileName(name), data, size);
  pn::StrokeFont font;
  std::string error;
  if (!pn::LoadChartFont(dir, name, font, error)) return 0;
  pn::PixelSurface frame(64, 32, pn::egaPalette());
  std::string text;
  for (int c = 32; c < 128; ++c) text += static_cast<char>(c);
  frame.text(2, 20, text, font, pn::TextStyle{1.0, true, false, 1, 0.0}, 15);
  return 0;
}
