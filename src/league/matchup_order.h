#pragma once
// The order in which the weekly franchise reports take the franchises: the order of the week's
// games, so that opponents follow each other on the page.
#include <string_view>
#include <vector>

#include "league/franchise_totals.h"
#include "league/league_state.h"

namespace pn {

class DefineFile;
class RecordStore;

// The franchises of a week text: the match-ups without a bye in their order, then the
// franchises that have a bye; "00" left out.
std::vector<int> MatchupOrder(std::string_view weekText);

// The franchises of week `week` as the reports list them: with `playoffRound` (1..3) the
// franchises of that playoff round in its order; otherwise 1..FranchiseCount in number order
// when the count is odd and the system schedules are used (they have no games then), else
// MatchupOrder of the week. `table` draws an automatic bracket; it is not changed.
std::vector<int> ReportFranchiseOrder(RecordStore& store, const DefineFile& define,
                                      const LeagueState& league, const FranchiseTotalsTable& table,
                                      int week, int playoffRound);

}  // namespace pn
