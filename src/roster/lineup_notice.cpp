/*
 * Shows the error box for a lost starter, clamping the franchise and position numbers into their
 * name tables so that a number out of range still prints an entry.
 */
#include "roster/lineup_notice.h"

#include <algorithm>

#include "platform/text.h"
#include "session/session.h"

namespace pn {

void SayLineupShort(Session& s, int franchise, int position) {
  const LeagueState& L = s.league;
  const auto at = [](const auto& names, int n) {
    const int last = static_cast<int>(names.size()) - 1;
    return trimRight(names[static_cast<size_t>(std::clamp(n, 0, last))]);
  };
  s.ui.errorBox("Starting Lineup Of " + at(L.franchiseNames, franchise) +
                    "!Is One Starter Short At " + at(L.positionNames, position),
                3);
}

}  // namespace pn
