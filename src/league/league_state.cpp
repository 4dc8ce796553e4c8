/*
 * Reads a number out of the stored week text, skipping leading blanks: "07" gives 7, and text that
 * does not start with a digit gives 0.
 */
#include "league/league_state.h"

#include <cctype>

namespace pn {

int LeagueState::currentWeek() const {
  int n = 0;
  bool any = false;
  for (char c : currentWeekText) {
    if (c == ' ' && !any) continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    n = n * 10 + (c - '0');
    any = true;
  }
  return n;
}

}  // namespace pn
