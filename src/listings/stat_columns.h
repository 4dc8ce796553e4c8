#pragma once
// The columns the season statistics reports share: a player's name, team and league, then the
// 14 statistics of the pitching half (play types 1-14) or the hitting half (15-28).
#include <array>
#include <string>

#include "league/league_state.h"
#include "ui/report_columns.h"

namespace pn {

// The franchise history's pitching columns stand one position right of the statistic details'.
enum class StatLayout { FranchiseHistory, StatDetail };

// A half's columns; the heading names the user-defined play types of the half at its end.
ReportColumns StatColumns(const LeagueState& league, bool pitching, StatLayout layout);

// The name, team and league at the head of a row (the line left open).
void PrintStatPlayer(ReportWriter& w, const ReportColumns& columns, const std::string& name,
                     const std::string& team, const std::string& league);

// The 14 texts of a half, right-justified in their columns; the last one ends the line.
using StatHalfTexts = std::array<std::string, 14>;
void PrintStatHalf(ReportWriter& w, const ReportColumns& columns, const StatHalfTexts& texts);

// The franchise block at the top of a franchise's page: name, owners and their phones. A
// franchise without a franchise record gets its name and, when told, the other labels empty.
void PrintFranchiseBlock(class Session& s, ReportWriter& w, int franchise, bool labelsWhenMissing);

}  // namespace pn
