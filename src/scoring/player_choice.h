#pragma once
// The list of the player file from which the update area's forms pick a player.
#include <cstdint>
#include <string>

namespace pn {

class Session;

// A browse of the player file in name order (F10 searches a name) with the given title, column
// heading ("Player!PN!": name and position code, more columns when the heading names them: team
// and league) and key line. Returns the chosen player's record number, 0 for Esc.
int32_t ChoosePlayer(Session& session, const std::string& title, const std::string& heading,
                     const std::string& keyLine);

}  // namespace pn
