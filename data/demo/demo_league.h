#pragma once
// The demo league behind `pennantry --demo DIR`: a new league set up and drafted by the
// program's own routines, with a statistics download file for every week of the season.
#include <string>

namespace pn {

class System;

// Installs the shipped files into DIR (refusing an existing league as the installer does), then
// names the league, enters 12 franchises with owners, addresses, phones and budgets, turns on
// the system divisions and schedule, drafts every franchise's roster within the position draft
// counts, starts week 1's lineups within the start counts, and writes "PNXPLAY.1" to
// "PNXPLAY.26". The current week is 1 and no week is loaded. Returns 0 when done (message: a
// summary), 1 otherwise (message: why).
int InstallDemoLeague(const std::string& dir, System& system, std::string& message);

}  // namespace pn
