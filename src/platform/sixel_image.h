#pragma once
// Pixel frames as sixel graphics for terminals that show them, through libsixel.
#include <string>

#include "platform/pixel_surface.h"

namespace pn {

// The frame as a sixel sequence (from the DCS introducer to the string terminator); empty
// when libsixel refuses it.
std::string encodeSixel(const PixelSurface& frame);

}  // namespace pn
