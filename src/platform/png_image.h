#pragma once
// PNG files of pixel frames, through libpng: the frame's palette becomes the file's palette.
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixel_surface.h"

namespace pn {

// The frame as PNG file bytes; false with a reason when libpng refuses.
bool encodePng(const PixelSurface& frame, std::string& bytes, std::string& error);
// Writes the frame to a PNG file (replacing it); false with a reason.
bool writePng(const PixelSurface& frame, const std::string& path, std::string& error);

// A decoded picture: width x height pixels of red, green, blue.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row by row
  Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// Reads PNG file bytes of any colour type; false with a reason.
bool decodePng(std::string_view bytes, RgbImage& out, std::string& error);
// The frame's pixels in their palette colours, as decodePng gives them back.
RgbImage toRgb(const PixelSurface& frame);

}  // namespace pn
