#pragma once
// The player editor ("ENTER NEW PLAYER" / "EDIT PLAYER"), opened from draft night, and the
// position list that its F10 and the player-values screen's search share.
#include <cstdint>
#include <string>

namespace pn {

class Session;

// Edits the player of a player-file record, or enters a new player for record 0. Returns true
// when the player was saved (a new player added with his index entries; a changed one rewritten
// and his play records of the season renamed), false when the user left without saving. The
// saved record's number goes to `savedRecord` when given.
bool EditPlayer(Session& session, int32_t record = 0, int32_t* savedRecord = nullptr);


}  // namespace pn
