/*
 * Flattens a week's pairings into the order in which the reports take the franchises.
 * ReportFranchiseOrder chooses the source: a playoff round, plain number order or the season's
 * week. Only the season's week goes through MatchupOrder, which moves byes to the end; in a
 * playoff round a franchise with a bye keeps its place.
 */
#include "league/matchup_order.h"

#include "league/playoffs.h"
#include "league/schedule.h"

namespace pn {

std::vector<int> MatchupOrder(std::string_view weekText) {
  std::vector<int> games, byes;
  for (const Matchup& m : WeekMatchups(weekText)) {
    if (m.first != 0 && m.second != 0) {
      games.push_back(m.first);
      games.push_back(m.second);
    } else if (m.first != 0 || m.second != 0) {
      byes.push_back(m.first != 0 ? m.first : m.second);
    }
  }
  games.insert(games.end(), byes.begin(), byes.end());
  return games;
}

std::vector<int> ReportFranchiseOrder(RecordStore& store, const DefineFile& define,
                                      const LeagueState& L, const FranchiseTotalsTable& table,
                                      int week, int playoffRound) {
  std::vector<int> out;
  if (playoffRound != 0) {
    // Negative rounds also get here, since they are not 0; the check keeps the index below inside
    // the array.
    if (playoffRound < 1 || playoffRound > kMaxPlayoffRounds) return out;
    const PlayoffSchedule rounds = GetPlayoffSchedule(store, define, L, table);
    for (const Matchup& m : WeekMatchups(rounds[static_cast<size_t>(playoffRound)]))
      for (int f : {m.first, m.second})
        if (f != 0) out.push_back(f);
    return out;
  }
  if (L.franchiseCount % 2 == 1 && !L.customSchedule) {
    for (int f = 1; f <= L.franchiseCount; ++f) out.push_back(f);
    return out;
  }
  const SeasonSchedule season = LoadSeasonSchedule(define, L, L.customSchedule);
  if (week < 1 || week > schedule::kMaxWeeks) return out;
  return MatchupOrder(season[static_cast<size_t>(week)]);
}

}  // namespace pn
