#pragma once
// The chart fonts in the league directory: "Helv8.GFN" and "Helv12.GFN" (found in any letter
// case), written from the shipped sources where a league lacks them.
#include <string>

#include "platform/stroke_font.h"

namespace pn {

// Writes every shipped font whose file the directory lacks. False with the file that could not
// be written.
bool WriteMissingFonts(const std::string& dir, std::string& error);

// LoadChartFont: reads font `name` from the directory, writing the shipped one first when it is
// missing. False with a message naming the file when it cannot be read or is damaged.
bool LoadChartFont(const std::string& dir, const std::string& name, StrokeFont& font, std::string& error);

}  // namespace pn
