#pragma once
// The roster area: draft night, starting lineups, trades, releases and the disabled list, entered
// from the main menu in one of five modes through one common entry and exit.
namespace pn {

class Session;

namespace roster_mode {
constexpr int Draft = 1, Lineups = 2, Trades = 3, Releases = 4, DisabledList = 5;
}

// The help context of every roster screen; each mode's topics lie in their own tens (draft night
// 1-9, lineups 11-19, trades 21-29, releases 31-39, disabled list 41-49).
inline constexpr const char* kRosterHelpContext = "DSTWFM";

// Runs the mode's screen. Without franchises it says so and returns; when the current week was
// set by hand since the last update the drafted flags are first reset from that week (an abort
// returns at once and leaves the week marked). Leaving closes the player and play files and
// clears the report work files with the weekly franchise totals, so reports rebuild them.
void RunRosterArea(Session& session, int mode);

}  // namespace pn
