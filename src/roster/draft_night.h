#pragma once
// Draft night (roster mode 1): players are drafted onto franchises by round, in the league's draft
// order, or franchise by franchise, with money and roster-limit checks.
namespace pn {

class Session;

// The screen from the title "DRAFT NIGHT" until the user leaves it; the roster area's common entry
// has opened the files.
void RunDraftNight(Session& session);

}  // namespace pn
