#pragma once
// The in-season roster screens (roster modes 2 to 5): starting lineups, trades, releases and the
// disabled list. Each runs from its title until Esc at its first menu; the roster area's common
// entry has opened the files.
namespace pn {

class Session;

void RunStartingLineups(Session& session);
void RunTrades(Session& session);
void RunReleases(Session& session);
void RunDisabledList(Session& session);

}  // namespace pn
