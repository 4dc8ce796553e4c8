#pragma once
// The weekly update run ("B!Update This Week's Plays"): the scoring pass, the week's statistics
// posted into the play file, the week play file archived, and - when the commissioner agrees -
// the week's lineups carried into the next week and the current week moved on.
//
// The run survives a kill or a power cut at any point: before each phase of steps the marker
// file "UPDTRUN.$$$" records the week and the phase under way, and every step gives the same
// result when run again. An interrupted run is found at the next start or entry to the update area;
// the indexes a step may have left behind their data are rebuilt and the run completes from the
// step that was under way.
#include <optional>
#include <string>
#include <vector>

namespace pn {

class Session;

inline constexpr const char* kUpdateMarker = "UPDTRUN.$$$";

// The steps in their order; the marker names the phase under way (see UpdateRun::run).
enum class UpdateStep { Score = 1, Stamp, Clear, Post, Archive, Ask, Remove, SetUp, Advance };

// A quantity that cannot be posted: one the play file's 5 characters cannot hold (its whole
// part is longer; decimals that do not fit are cut), or text that is no plain decimal number
// ("1e308", "ABC"), which the play file would keep and every reader take another way.
struct OversizedQuantity {
  std::string name;
  int playType = 0;
  std::string value;
  bool notANumber = false;
};

// The week's quantities that posting would lose or garble, in the week play file's name order;
// nothing when the week play file could not be read (the store has said so).
std::optional<std::vector<OversizedQuantity>> OversizedQuantities(Session& session, int week);

// Runs the update of week `week` (the week play file loaded and chosen). When it returns the
// update area is left.
void RunUpdateRun(Session& session, int week);

// When the marker shows an interrupted run: says so, rebuilds the indexes and completes it.
// True when there was one.
bool ResumeInterruptedUpdate(Session& session);
// Whether the marker shows an interrupted run that will rebuild the slot's indexes when it is
// resumed: the start-up's file test leaves them to it (a kill leaves them marked as half written).
bool IndexesRebuiltOnResume(Session& session, int slot);

}  // namespace pn
