/*
 * Builds font file bytes from the embedded ".font" sources and lists their names; nothing is
 * cached, so each request parses its source again.
 */
#include "platform/embedded_fonts.h"
#include "platform/stroke_font.h"

namespace pn {

std::optional<std::string> shippedFontFile(std::string_view name) {
  auto source = fonts::embeddedText(std::string(name) + ".font");
  if (!source) return std::nullopt;
  StrokeFont font;
  std::string error;
  if (!StrokeFont::fromSource(*source, font, error)) return std::nullopt;
  return font.fileBytes();
}

std::vector<std::string> shippedFontNames() {
  std::vector<std::string> names;
  for (std::string_view file : fonts::embeddedNames("")) {
    std::string name(file);
    // A bare ".font" is left out, as its name would be empty.
    if (name.size() > 5 && name.ends_with(".font")) names.push_back(name.substr(0, name.size() - 5));
  }
  return names;
}

}  // namespace pn
