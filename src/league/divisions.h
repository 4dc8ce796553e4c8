#pragma once
// Division settings ("DEFINE.DAT" records 29-31) and division membership.
#include <string>
#include <vector>

#include "league/league_state.h"
#include "store/define_file.h"

namespace pn {

class RecordStore;

// Mode 1 reads records 29, 30 and 31 into the league state (names closed up, playoff weeks
// lowered to the season length, PlayoffWeeks 0 unless mode 1); mode 2 writes them (same clamping
// first) and flushes.
void DivisionSettingsAccess(DefineFile& define, LeagueState& state, int mode);

// The member lists of the divisions: for each division a text of two-digit franchise numbers
// ("01030507"). Mode 0 gives none; mode 1 the fixed table for an even count of 8 to 16 named
// franchises (none otherwise); mode 2 the division file's assignments in franchise-number order.
std::vector<std::string> DivisionMembers(RecordStore& store, const LeagueState& state);
// The fixed table of system-defined divisions for n franchises (empty unless n is 8..16 and even).
std::vector<std::string> SystemDivisionMembers(int n);

}  // namespace pn
