#pragma once
// A pixel frame drawn in the 80 x 25 text screen: the frame scaled to 80 x 50, two pixel rows a
// cell in upper and lower half blocks, the colours those of the text screen nearest to the
// frame's; the texts drawn on the frame are written over it as characters, so they stay
// readable at this coarse scale.
#include <cstdint>

#include "platform/pixel_surface.h"
#include "platform/screen.h"

namespace pn {

void drawHalfBlocks(const PixelSurface& frame, Screen& screen);
// The text-screen colour (0..15) nearest to a palette colour.
uint8_t nearestTextColour(const Rgb& colour);

}  // namespace pn
