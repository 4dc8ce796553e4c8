/*
 * Produces the playoff rounds as week texts, either read from the custom records or drawn from the
 * standings. For a drawn bracket, SeedingFor names ranking positions, AtPositions turns them into
 * franchises, and these are sorted by record and paired from the outside in. Each later round is
 * then derived from the text of the round before it and the starting points of that round's week.
 * Nothing drawn is saved, so the bracket can change as points come in. Saving a non-empty custom
 * schedule replaces it until the custom records are cleared.
 */
#include "league/playoffs.h"

#include <algorithm>

#include "league/divisions.h"
#include "league/settings.h"
#include "league/standings.h"

namespace pn {
namespace {

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Which ranking positions go through: a list taken whole and a pool of which the best k go.
struct Seeding {
  // Stays false when the seeding table has no entry, and then no bracket is drawn.
  bool bracket = false;
  int weeks = 0;
  // Both hold 1-based positions in the ranking, not franchise numbers. Their order does not
  // matter, since the qualifiers are sorted by record later.
  std::vector<int> fixed, pool;
  int best = 0;
};

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int p = from; p <= to; ++p) v.push_back(p);
  return v;
}

Seeding SeedingFor(int n, bool divisions, int weeks) {
  Seeding s{true, weeks, {}, {}, 0};
  auto with = [&](std::vector<int> fixed, std::vector<int> pool = {}, int best = 0) {
    s.fixed = std::move(fixed);
    s.pool = std::move(pool);
    s.best = best;
    return s;
  };
  // Decided before the divisions and the weeks are looked at, so these sizes play two rounds even
  // when the settings give one or three.
  if (n == 4 || n == 6) {
    s.weeks = 2;
    return with({1, 4, 2, 3});
  }
  if (!divisions) {
    s.weeks = 3;
    return with(Range(1, std::min(n, 8)));
  }
  // The key is the franchise count followed by the playoff weeks: 12 franchises over 3 weeks give
  // 123. The caller passes 1 to 3 weeks, so the last digit is always the weeks.
  switch (n * 10 + weeks) {
    case 83: return with(Range(1, 8));
    case 82: return with({1, 2, 5, 6});
    case 81: return with({1, 5});
    case 103: return with({1, 2, 3, 4, 6, 7, 8, 9});
    case 102: return with({1, 2, 6, 7});
    case 101: return with({1, 6});
    // Six fixed places and the best two of the other six make a field of eight, enough for three
    // rounds.
    case 123: return with({1, 2, 5, 6, 9, 10}, {3, 4, 7, 8, 11, 12}, 2);
    case 122: return with({1, 5, 9}, {2, 3, 4, 6, 7, 8, 10, 11, 12}, 1);
    case 121: return with({}, Range(1, 12), 2);
    case 143: return with({1, 2, 6, 7, 10, 11, 3, 8});
    case 142: return with({1, 6, 10}, {2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14}, 1);
    case 141: return with({}, Range(1, 14), 2);
    case 163: return with({1, 2, 5, 6, 9, 10, 13, 14});
    case 162: return with({1, 5, 9, 13});
    case 161: return with({}, {1, 5, 9, 13}, 2);
    // Other sizes with divisions, such as 9 franchises, get no bracket.
    default: return Seeding{};
  }
}

// The records at the given ranking positions, as a table of their own (element 0 unused).
FranchiseTotalsTable AtPositions(const FranchiseTotalsTable& ranked, const std::vector<int>& positions) {
  // Starts with the unused element 0, so a result of size 1 means that no position was taken.
  FranchiseTotalsTable out(1);
  for (int p : positions)
    if (p >= 1 && p < static_cast<int>(ranked.size())) out.push_back(ranked[static_cast<size_t>(p)]);
  return out;
}

// Percentage descending, ties by points for.
void ByRecord(FranchiseTotalsTable& t) {
  const int n = static_cast<int>(t.size()) - 1;
  SortTotals(t, 1, n, offsetof(FranchiseTotals, winningPercentage), true);
  BreakPercentageTies(t, 1, n);
}

// The winners of a round in match-up order: more starting points in `week`, the first franchise
// on equal points; a bye never wins.
std::vector<int> Winners(const std::string& round, const FranchiseTotalsTable& byNumber, int week) {
  // A franchise or week outside the table counts as 0 points, so a match-up without results goes
  // to its first franchise.
  auto points = [&](int f) {
    return f >= 1 && f < static_cast<int>(byNumber.size()) && week >= 1 && week <= kTotalsWeeks
               ? byNumber[static_cast<size_t>(f)].starting[static_cast<size_t>(week)]
               : 0;
  };
  std::vector<int> winners;
  for (const Matchup& m : WeekMatchups(round)) {
    // With a bye on one side the other franchise advances without a look at the points.
    if (m.first == 0 || m.second == 0)
      winners.push_back(m.first ? m.first : m.second);
    else
      winners.push_back(points(m.second) > points(m.first) ? m.second : m.first);
  }
  return winners;
}

// Consecutive winners paired: 1 v 2, 3 v 4, ...; an odd last one has a bye.
std::string Paired(const std::vector<int>& winners) {
  std::vector<Matchup> round;
  // Five winners a to e give a v b, c v d, and e with a bye.
  for (size_t i = 0; i < winners.size(); i += 2)
    round.push_back({winners[i], i + 1 < winners.size() ? winners[i + 1] : 0});
  return WeekText(round);
}

}  // namespace

int PlayoffWeeksInUse(const LeagueState& L) {
  if (!L.playoffsSet()) return 0;
  // Weeks 24 to 26 give 3; a last week before the first gives 0 rather than a negative count.
  return std::clamp(L.lastPlayoffWeek - L.firstPlayoffWeek + 1, 0, kMaxPlayoffRounds);
}

PlayoffSchedule AutomaticPlayoffBracket(const LeagueState& L, const FranchiseTotalsTable& table,
                                        const SeasonSchedule& season,
                                        const std::vector<std::string>& divisionLists) {
  PlayoffSchedule out{};
  const int playoffWeeks = PlayoffWeeksInUse(L);
  const int S = std::min(L.seasonLength, kTotalsWeeks);
  const int n = static_cast<int>(table.size()) - 1;
  if (playoffWeeks < 1 || S - playoffWeeks <= 0 || n < 1) return out;
  const bool divisions = L.divisionMode != 0;
  // For a 26-week season with divisions and 3 playoff weeks this is week 23, the last one before
  // the playoffs.
  const int standingsWeek = divisions ? S - playoffWeeks : (n < 8 ? S - 2 : S - 3);

  // Works on a copy, as the table belongs to the caller and the steps below reorder it.
  FranchiseTotalsTable ranked = table;
  ComputeStandings(ranked, season, std::max(standingsWeek, 0), divisionLists);
  // Has to come before the seeding, whose positions for a league with divisions count through the
  // ranking division by division.
  if (divisions) SortByDivision(ranked);

  const Seeding seeding = SeedingFor(n, divisions, playoffWeeks);
  if (!seeding.bracket) return out;
  // Marked by franchise number, not by position, so the marks stay valid when the ranking is
  // sorted again.
  std::vector<bool> qualifies(static_cast<size_t>(n) + 1, false);
  for (const FranchiseTotals& t : AtPositions(ranked, seeding.fixed))
    if (t.franchise >= 1 && t.franchise <= n) qualifies[static_cast<size_t>(t.franchise)] = true;
  FranchiseTotalsTable pool = AtPositions(ranked, seeding.pool);
  ByRecord(pool);
  // The pool is now best first, so its leading elements are the wild cards; with best 0 none are
  // taken.
  for (size_t i = 1; i < pool.size() && static_cast<int>(i) <= seeding.best; ++i)
    if (pool[i].franchise >= 1 && pool[i].franchise <= n) qualifies[static_cast<size_t>(pool[i].franchise)] = true;

  // Back in franchise-number order; the qualifiers in that order, then seeded by record.
  SortByFranchiseNumber(ranked);
  // Relies on the sort above: here and in Winners the index into the ranking is taken as the
  // franchise number.
  FranchiseTotalsTable seeds(1);
  for (int f = 1; f <= n; ++f)
    if (qualifies[static_cast<size_t>(f)]) seeds.push_back(ranked[static_cast<size_t>(f)]);
  ByRecord(seeds);

  std::vector<Matchup> first;
  const size_t k = seeds.size() - 1;
  // Six qualifiers meet 1 v 6, 2 v 5 and 3 v 4. With five, i and j both reach 3 in the last step,
  // and the third seed gets the bye.
  for (size_t i = 1; i <= (k + 1) / 2; ++i) {
    const size_t j = k + 1 - i;
    first.push_back({seeds[i].franchise, j > i ? seeds[j].franchise : 0});
  }
  out[1] = WeekText(first);
  // The week passed is the one in which the previous round was played: with 26 weeks and 3 rounds,
  // round 2 is drawn from week 24 and round 3 from week 25.
  for (int r = 2; r <= seeding.weeks; ++r)
    out[static_cast<size_t>(r)] =
        Paired(Winners(out[static_cast<size_t>(r - 1)], ranked, S - seeding.weeks + r - 1));
  return out;
}

bool CustomPlayoffsExist(const DefineFile& define) {
  // Only the first custom record decides, which works because saving closes up empty rounds and so
  // fills that record first.
  return !trimRight(define.read(schedule::kPlayoffFirstRecord)).empty();
}

PlayoffSchedule GetPlayoffSchedule(const DefineFile& define, const LeagueState& L,
                                   const FranchiseTotalsTable& table, const SeasonSchedule& season,
                                   const std::vector<std::string>& divisionLists) {
  PlayoffSchedule out{};
  if (!L.playoffsSet()) return out;
  if (!CustomPlayoffsExist(define)) return AutomaticPlayoffBracket(L, table, season, divisionLists);
  // Rounds beyond the playoff weeks in use stay empty, even if their records hold text.
  for (int r = 1; r <= PlayoffWeeksInUse(L); ++r)
    out[static_cast<size_t>(r)] = trimRight(define.read(schedule::kPlayoffFirstRecord + r - 1));
  return out;
}

PlayoffSchedule GetPlayoffSchedule(RecordStore& store, const DefineFile& define,
                                   const LeagueState& L, const FranchiseTotalsTable& table) {
  return GetPlayoffSchedule(define, L, table, LoadSeasonSchedule(define, L, L.customSchedule),
                            DivisionMembers(store, L));
}

void SavePlayoffSchedule(DefineFile& define, const PlayoffSchedule& rounds) {
  int record = schedule::kPlayoffFirstRecord;
  // The record number advances only on a write, so empty rounds leave no gap: with rounds 1 and 3
  // filled, round 3 lands in the second record.
  for (int r = 1; r <= kMaxPlayoffRounds; ++r)
    if (!rounds[static_cast<size_t>(r)].empty()) define.write(record++, rounds[static_cast<size_t>(r)]);
  // Continues where the writing stopped, so that no round of an earlier, longer schedule remains.
  for (; record < schedule::kPlayoffFirstRecord + schedule::kPlayoffRecords; ++record) define.write(record, "");
  define.commit();
}

// With every round empty, all the custom records are blanked and CustomPlayoffsExist turns false.
void ClearPlayoffSchedule(DefineFile& define) { SavePlayoffSchedule(define, PlayoffSchedule{}); }

}  // namespace pn
