/*
 * Builds one colour table from the league's monitor type and answers the colour lookups from it,
 * so they need no monochrome test. The constructor fills it through chooseScheme; a later call
 * replaces every entry.
 */
#include "ui/ui.h"

namespace pn {
namespace {
// Per colour set: frame, title, field, text, bar.
constexpr uint8_t kColourScheme[kColourSets][5] = {
    {112, 113, 79, 116, 48}, {16, 27, 63, 31, 116},   {87, 95, 121, 95, 13},
    {48, 49, 112, 63, 112},  {113, 121, 31, 113, 31}, {80, 95, 117, 91, 95},
    {32, 47, 114, 43, 47},   {96, 111, 116, 107, 111}, {112, 127, 15, 123, 127},
    {48, 48, 112, 63, 63},
    // Set 10 has no colours of its own; it reads like set 0 rather than black on black.
    {112, 113, 79, 116, 48}};
constexpr uint8_t kMonoScheme[5] = {6, 7, 120, 15, 120};
}  // namespace

Ui::Ui(Screen& screen, Keyboard& keyboard, System& system, LeagueState& league)
    : screen_(screen), keyboard_(keyboard), system_(system), league_(league) {
  chooseScheme(league_.monitorType);
}

void Ui::chooseScheme(std::string_view monitorType) {
  // Only the exact text "2" selects monochrome; an empty or padded value gives colour.
  mono_ = monitorType == "2";
  // The table is stored role first, the reverse of kColourScheme, so Role values must follow its
  // column order. In monochrome every set gets the same five values.
  for (int set = 0; set < kColourSets; ++set)
    for (int role = 0; role < 5; ++role)
      scheme_.roles[role][set] = mono_ ? kMonoScheme[role] : kColourScheme[set][role];
  scheme_.keyLine = mono_ ? 112 : 48;
  scheme_.keyLineText = mono_ ? 7 : 49;
  scheme_.errorFrame = mono_ ? 7 : 96;
  scheme_.errorText = mono_ ? 6 : 111;
}

uint8_t Ui::colour(Role role, int colourSet) const {
  // A set of -1 reads as set 0; the role is not checked.
  if (colourSet < 0 || colourSet >= kColourSets) colourSet = 0;
  return scheme_.roles[static_cast<int>(role)][colourSet];
}

uint8_t Ui::windowColour(int window, Role role) const {
  // A null window falls back to set 0.
  const Window* w = this->window(window);
  return colour(role, w ? w->colourSet : 0);
}

uint8_t Ui::keyLineColour() const { return scheme_.keyLine; }
uint8_t Ui::keyLineTextColour() const { return scheme_.keyLineText; }
uint8_t Ui::errorFrameColour() const { return scheme_.errorFrame; }
uint8_t Ui::errorTextColour() const { return scheme_.errorText; }

}  // namespace pn
