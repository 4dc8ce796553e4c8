#pragma once
// The playoff schedule: one week text per round (the format of the season's week texts), either
// entered by the commissioner (the custom playoffs, "DEFINE.DAT" records 270-272) or drawn from
// the standings (the automatic bracket).
//
// The custom area holds at most three rounds: records 273-300 keep the standard play-type names,
// so nothing here ever writes past record 272.
#include <array>
#include <string>
#include <vector>

#include "league/franchise_totals.h"
#include "league/league_state.h"
#include "league/schedule.h"
#include "store/define_file.h"

namespace pn {

class RecordStore;

inline constexpr int kMaxPlayoffRounds = 3;
// Round r (1..3) in [r]; [0] unused. A round without match-ups is empty.
using PlayoffSchedule = std::array<std::string, kMaxPlayoffRounds + 1>;

// LastPlayoffWeek - FirstPlayoffWeek + 1, at most 3; 0 without playoffs.
int PlayoffWeeksInUse(const LeagueState& league);

// The playoff schedule: nothing without playoffs; the custom rounds when record 270 holds a text
// (as many records as playoff weeks are in use); otherwise the automatic bracket. `table` holds
// the season's weekly starting points (weeks not yet loaded count as 0); it is not changed.
PlayoffSchedule GetPlayoffSchedule(const DefineFile& define, const LeagueState& league,
                                   const FranchiseTotalsTable& table, const SeasonSchedule& season,
                                   const std::vector<std::string>& divisionLists);
// The same, loading the league's season schedule and division lists itself.
PlayoffSchedule GetPlayoffSchedule(RecordStore& store, const DefineFile& define,
                                   const LeagueState& league, const FranchiseTotalsTable& table);

// The automatic bracket, drawn from the standings:
// 1. The standings week is SeasonLength - playoff weeks with divisions; without divisions
//    SeasonLength - 2 below 8 franchises, otherwise SeasonLength - 3. No bracket when the season
//    is not longer than its playoff weeks.
// 2. The ranking is the standings of that week: with divisions by division, then percentage and
//    points for; without divisions by percentage and points for.
// 3. The seeding table by number of franchises, divisions and playoff weeks picks ranking
//    positions (division winners, runners-up, wild cards "best k of" by percentage and points
//    for); 4 or 6 franchises always play two rounds, a league without divisions three rounds of
//    its best eight.
// 4. The qualifiers, ordered by percentage and points for, meet 1 v last, 2 v last but one, ...;
//    the winners (more starting points in the round's week, the first of the match-up on equal
//    points) are paired in match-up order for the next round. A week without points yet carries
//    each match-up's first franchise forward.
// An odd number of qualifiers or winners leaves the one in the middle, or the last, with a bye
// ("00"), and a bye never wins.
PlayoffSchedule AutomaticPlayoffBracket(const LeagueState& league, const FranchiseTotalsTable& table,
                                        const SeasonSchedule& season,
                                        const std::vector<std::string>& divisionLists);

// Whether a custom playoff schedule was saved: record 270 holds a text.
bool CustomPlayoffsExist(const DefineFile& define);
// Writes the non-empty rounds, in round order, into records 270, 271, 272 and blanks the rest of
// the three; the playoff schedule is a custom one from then on (unless every round is empty).
void SavePlayoffSchedule(DefineFile& define, const PlayoffSchedule& rounds);
// Blanks the custom playoff records: the automatic bracket is used again.
void ClearPlayoffSchedule(DefineFile& define);

}  // namespace pn
