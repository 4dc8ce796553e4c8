/*
 * Works out each franchise's record from its weekly starting points and keeps the table sorted in
 * place. The table is 1-based: element 0 holds no franchise, and the loops run from 1 to
 * franchises(). ComputeStandings first restores franchise order, because opponents are looked up
 * by index, then totals the weeks and sorts. SortByDivision reuses the percentages already in the
 * table, so it belongs after ComputeStandings.
 */
#include "league/standings.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "league/settings.h"
#include "store/record_store.h"

namespace pn {
namespace {

static_assert(std::is_trivially_copyable_v<FranchiseTotals> &&
                  std::is_standard_layout_v<FranchiseTotals>,
              "the record sort moves table elements as bytes");

// The kind of key handed to SortRecords; SortTotals picks the float kind for winningPercentage and
// the integer kind for every other offset.
constexpr int kIntKey = -2, kFloatKey = -3;

int franchises(const FranchiseTotalsTable& table) {
  // Element 0 is not a franchise; the empty check keeps an empty table from giving -1.
  return table.empty() ? 0 : static_cast<int>(table.size()) - 1;
}

// Counts one result in the totals: wins, losses or ties by the sign of `margin`.
void count(int32_t& wins, int32_t& losses, int32_t& ties, int32_t margin) {
  if (margin > 0)
    ++wins;
  else if (margin < 0)
    ++losses;
  else
    ++ties;
}

}  // namespace

void SortTotals(FranchiseTotalsTable& table, int first, int last, size_t offset, bool descending) {
  // The range is cut to real franchises before an element's address is taken; a range of one
  // element or none is left as it is.
  first = std::max(first, 1);
  last = std::min(last, franchises(table));
  if (last <= first) return;
  const int kind = offset == offsetof(FranchiseTotals, winningPercentage) ? kFloatKey : kIntKey;
  SortRecords(&table[static_cast<size_t>(first)], last - first + 1, descending ? 1 : 0,
              static_cast<int>(sizeof(FranchiseTotals)), static_cast<int>(offset), kind);
}

void SortByFranchiseNumber(FranchiseTotalsTable& table) {
  SortTotals(table, 1, franchises(table), offsetof(FranchiseTotals, franchise), false);
}

size_t WeekStartingOffset(int week) {
  // The clamp keeps the offset inside the array: week 3 lies 12 bytes past its start, and a
  // negative week counts as 0.
  return offsetof(FranchiseTotals, starting) +
         sizeof(int32_t) * static_cast<size_t>(std::clamp(week, 0, kTotalsWeeks));
}

void BreakPercentageTies(FranchiseTotalsTable& table, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, franchises(table));
  for (int i = first; i < last;) {
    int j = i;
    // Finds the end of a run of equal values. With .700, .600, .600, .500 the run is elements 2 to
    // 3, and the scan goes on at 4.
    while (j < last && table[static_cast<size_t>(j + 1)].winningPercentage ==
                           table[static_cast<size_t>(i)].winningPercentage)
      ++j;
    if (j > i) SortTotals(table, i, j, offsetof(FranchiseTotals, tieBreakPoints), true);
    i = j + 1;
  }
}

void SortByDivision(FranchiseTotalsTable& table) {
  const int n = franchises(table);
  // Divisions must be contiguous before the loop below can treat each one as a run.
  SortTotals(table, 1, n, offsetof(FranchiseTotals, division), false);
  for (int i = 1; i <= n;) {
    int j = i;
    while (j < n && table[static_cast<size_t>(j + 1)].division == table[static_cast<size_t>(i)].division)
      ++j;
    SortTotals(table, i, j, offsetof(FranchiseTotals, winningPercentage), true);
    BreakPercentageTies(table, i, j);
    i = j + 1;
  }
}

void ComputeStandings(FranchiseTotalsTable& table, const SeasonSchedule& season, int week,
                      const std::vector<std::string>& divisionLists) {
  const int n = franchises(table);
  const int weeks = std::clamp(week, 0, kTotalsWeeks);
  // An earlier call may have left the table in standings order, and the lookups below need element
  // f to be franchise f.
  SortByFranchiseNumber(table);
  for (int f = 1; f <= n; ++f) {
    FranchiseTotals& t = table[static_cast<size_t>(f)];
    t.wins = t.losses = t.ties = 0;
    t.winningPercentage = 0;
    t.pointsFor = t.pointsAgainst = t.tieBreakPoints = 0;
    t.divisionWins = t.divisionLosses = t.divisionTies = 0;
    t.otherWins = t.otherLosses = t.otherTies = 0;
  }
  std::vector<int> division(static_cast<size_t>(n) + 1, 0);
  for (int f = 1; f <= n; ++f) division[static_cast<size_t>(f)] = DivisionOfFranchise(divisionLists, f);

  for (int f = 1; f <= n; ++f) {
    FranchiseTotals& t = table[static_cast<size_t>(f)];
    for (int w = 1; w <= weeks; ++w) {
      const int32_t p = t.starting[static_cast<size_t>(w)];
      const int o = FieldNumber(OpponentInWeek(season[static_cast<size_t>(w)], f));
      if (o >= 1 && o <= n) {
        // Only the totals of f change here; the opponent's side of the game is counted when the
        // outer loop reaches it.
        const int32_t q = table[static_cast<size_t>(o)].starting[static_cast<size_t>(w)];
        t.pointsAgainst += q;
        count(t.wins, t.losses, t.ties, p - q);
        if (division[static_cast<size_t>(o)] == division[static_cast<size_t>(f)])
          count(t.divisionWins, t.divisionLosses, t.divisionTies, p - q);
        else
          count(t.otherWins, t.otherLosses, t.otherTies, p - q);
      }
      t.pointsFor += p;
      t.tieBreakPoints += p;
    }
    // With no weeks the percentage stays 0 and nothing is divided. Six wins and a tie in ten weeks
    // give 6.5 / 10 = .65.
    if (weeks > 0)
      t.winningPercentage = static_cast<float>(
          std::round((t.wins + 0.5 * t.ties) / weeks * 1e6) / 1e6);
  }
  SortTotals(table, 1, n, offsetof(FranchiseTotals, winningPercentage), true);
  BreakPercentageTies(table, 1, n);
}

std::string PercentageText(float percentage) {
  // No zeros are padded in front, so .050 gives "50".
  return std::to_string(std::lround(static_cast<double>(percentage) * 1000));
}

}  // namespace pn
