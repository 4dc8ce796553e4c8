#pragma once
// What the commissioner is told when a move takes a starter off a franchise: a trade or a release
// leaves the franchise's lineup of the current week one starter short, and nothing starts a
// player in his place.
namespace pn {

class Session;

// The warning that the franchise's starting lineup is one starter short at the position.
void SayLineupShort(Session& session, int franchise, int position);

}  // namespace pn
