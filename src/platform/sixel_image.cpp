/*
 * Hands an indexed pixel frame to libsixel together with the frame's own palette, and gathers the
 * encoded output into one string.
 */
#include "platform/sixel_image.h"

#include <sixel.h>

#include <vector>

namespace pn {
namespace {

// libsixel calls this for each piece of output; priv is the string given to sixel_output_new.
int appendOutput(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<size_t>(size));
  return 0;
}

}  // namespace

std::string encodeSixel(const PixelSurface& frame) {
  std::string out;
  const size_t colours = frame.palette().size();
  // Pixels are 8-bit indexes, so they can address 256 colours at most.
  if (frame.width() == 0 || frame.height() == 0 || colours == 0 || colours > 256) return out;
  sixel_dither_t* dither = nullptr;
  if (SIXEL_FAILED(sixel_dither_new(&dither, static_cast<int>(colours), nullptr))) return out;
  // The frame's own palette, taken as it is: the pixels are indexes into it already.
  std::vector<unsigned char> palette;
  for (const Rgb& c : frame.palette()) palette.insert(palette.end(), {c.r, c.g, c.b});
  sixel_dither_set_palette(dither, palette.data());
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  std::vector<unsigned char> pixels(static_cast<size_t>(frame.width()) * frame.height());
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      uint8_t c = frame.at(x, y);
      // An index past the palette's end becomes colour 0, as libsixel would look it up outside the
      // palette.
      pixels[static_cast<size_t>(y) * frame.width() + x] = c < colours ? c : 0;
    }
  sixel_output_t* output = nullptr;
  if (SIXEL_SUCCEEDED(sixel_output_new(&output, appendOutput, &out, nullptr))) {
    // A failed encode may have written some pieces already; they are dropped so that failure gives
    // an empty string.
    if (SIXEL_FAILED(sixel_encode(pixels.data(), frame.width(), frame.height(), 8, dither, output))) out.clear();
    sixel_output_unref(output);
  }
  sixel_dither_unref(dither);
  return out;
}

}  // namespace pn
