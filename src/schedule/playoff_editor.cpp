// The playoff editor: the list of playoff weeks and the match-ups of one round, saved as the
// custom playoff schedule.
#include <algorithm>
#include <string>
#include <vector>

#include "league/franchise_totals.h"
#include "league/playoffs.h"
#include "schedule/matchup_editor.h"
#include "schedule/scheduling.h"
#include "session/session.h"
#include "ui/help.h"
#include "store/store_step.h"

namespace pn {
namespace {

// The playoff schedule as it stands: the custom rounds, or the bracket the standings give so far.
bool CurrentPlayoffs(Session& s, PlayoffSchedule& rounds) {
  const LeagueState& L = s.league;
  FranchiseTotalsTable table;
  const int through = std::clamp(L.latestWeek, 1, std::max(std::min(L.seasonLength, kTotalsWeeks), 1));
  if (!LoadFranchiseTotals(s.store, s.dialogs, L, table, 1, through)) return false;
  rounds = GetPlayoffSchedule(s.store, s.define, L, table);
  return true;
}

// The match-ups of one playoff week; F2 saves them as that round of the custom playoffs.
void EditPlayoffWeek(Session& s, int week) {
  LeagueState& L = s.league;
  PlayoffSchedule rounds{};
  if (!CurrentPlayoffs(s, rounds)) return;
  const size_t round = static_cast<size_t>(week - L.firstPlayoffWeek + 1);
  if (!LoadMatchupFile(s.store, L, rounds[round])) return;
  MatchupListSpec request{"Playoff Matchups for Week " + std::to_string(week),
                          "ESC=Select Week!F2=Save Schedule!",
                          "INSERT=New Matchup!ENTER=Select Matchup!DEL=Delete Matchup", "60",
                          [&](Key k, bool& changed) {
                            if (k == key::Esc)
                              return !changed || AskYesNo(s, "Escape Without Saving This Schedule", 2);
                            std::string text;
                            if (!ScheduleIsBalanced(s, true, text)) return false;
                            rounds[round] = text;
                            StoreStep step(s.store);  // the three rounds together
                            SavePlayoffSchedule(s.define, rounds);
                            return step.commit();
                          },
                          schedule_help::PlayoffMatchupList};
  bool changed = false;
  MatchupList(s, request, changed);
}

}  // namespace

void PlayoffEditor(Session& s) {
  LeagueState& L = s.league;
  if (L.firstPlayoffWeek == 0 || L.lastPlayoffWeek == 0) {
    s.ui.errorBox("Playoff Weeks Must First Be Defined", 3);
    return;
  }
  HelpScope help(L, schedule_help::PlayoffWeekList);  // the context stays the editor's after
  int current = 1;
  for (;;) {
    L.helpContext = schedule_help::kEditor;
    L.helpTopic = schedule_help::PlayoffWeekList;
    s.ui.titleBlock("SCHEDULING");
    s.ui.keyLines(" ", " ", "ENTER=Select Week!ESC=Quit!");
    // The custom area keeps three rounds, so a longer playoff lists its first three weeks.
    const int last = std::min(L.lastPlayoffWeek, L.firstPlayoffWeek + kMaxPlayoffRounds - 1);
    const Key k = SelectWeekToSchedule(s, L.firstPlayoffWeek, last, current);
    if (k == key::Esc) break;
    if (k != key::Enter) continue;
    EditPlayoffWeek(s, L.firstPlayoffWeek + current - 1);
    RemoveMatchupFile(s.store);
  }
  s.ui.keyLines(" ", " ", " ");
}

}  // namespace pn
