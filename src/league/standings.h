#pragma once
// Won-lost standings from the season schedule, over the franchise totals table: each week's game
// is won by the franchise with more starting points. The standings reports, the playoff bracket
// and the standings charts all read the table as these leave it.
//
// Every ordering goes through SortRecords, whose steps fix the order of equal keys; where no
// tie-break is named, that order is the one the sort gives.
#include <cstddef>
#include <string>
#include <vector>

#include "league/franchise_totals.h"
#include "league/schedule.h"

namespace pn {

// Fills the standings fields of franchises 1..n (wins, losses, ties, percentage, points for and
// against, the tie-break copy, the division and non-division records) from weeks 1..week of the
// schedule, then orders the table by percentage, best first, equal percentages by points for.
//
// - A game is decided on the two franchises' starting points of the week; equal points are a
//   tie for both, counted half in the percentage.
// - Points for count every week, bye weeks too; a bye (no opponent, or "00") is no game.
// - The percentage divides by the weeks, not the games played, so a bye counts as a game not
//   won (10 wins in 11 weeks with a bye give .909), rounded to six places.
// - A game counts in the division columns when both franchises are in the same division of
//   `divisionLists` (first list holding the number at an odd position; two franchises in no
//   division count as the same), otherwise in the non-division columns.
// An opponent number beyond the table is taken as no game.
void ComputeStandings(FranchiseTotalsTable& table, const SeasonSchedule& season, int week,
                      const std::vector<std::string>& divisionLists);

// Within elements first..last, every run of two or more exactly equal percentages is re-sorted
// by points for (the tie-break copy), highest first.
void BreakPercentageTies(FranchiseTotalsTable& table, int first, int last);

// Division number ascending (the division stored at loading), then within each division
// percentage descending, ties by points for.
void SortByDivision(FranchiseTotalsTable& table);

// Orders elements first..last by one field with SortRecords: a 32-bit integer field, or the
// percentage (a float), at `offset` bytes into the record (offsetof(FranchiseTotals, ...)).
void SortTotals(FranchiseTotalsTable& table, int first, int last, size_t offset, bool descending);
// Element f is franchise f again.
void SortByFranchiseNumber(FranchiseTotalsTable& table);
// Offset of the starting points of week w, for SortTotals.
size_t WeekStartingOffset(int week);

// The percentage as the reports print it: times 1000, rounded (halves away from zero), so .667
// prints as 667 and 1.000 as 1000.
std::string PercentageText(float percentage);

}  // namespace pn
