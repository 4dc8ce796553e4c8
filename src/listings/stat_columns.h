#pragma once
// The columns the season statistics reports share: the pitching and hitting headings and the
// row of a player's (or a group's) 14 statistics of one half.
#include <array>
#include <string>

#include "league/league_state.h"
#include "ui/report_writer.h"

namespace pn {

// The franchise history's pitching columns stand one column right of the statistic details'.
enum class StatLayout { FranchiseHistory, StatDetail };

// The heading of the pitching half (play types 1-14) or the hitting half (15-28), the names of
// the user-defined play types at its end.
std::string StatHeading(const LeagueState& league, bool pitching, StatLayout layout);

// The 14 texts of a half, right-justified at their columns; the last one ends the line.
using StatHalfTexts = std::array<std::string, 14>;
void PrintStatHalf(ReportWriter& w, bool pitching, StatLayout layout, const StatHalfTexts& texts);

// The name, team and league at the head of a row (the line left open).
void PrintStatPlayer(ReportWriter& w, const std::string& name, const std::string& team,
                     const std::string& league);

// The franchise block at the top of a franchise's page: name, owners and their phones. A
// franchise without a franchise record gets its name and, when told, the other labels empty.
void PrintFranchiseBlock(class Session& s, ReportWriter& w, int franchise, bool labelsWhenMissing);

}  // namespace pn
