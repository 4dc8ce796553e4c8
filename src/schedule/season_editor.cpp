// The regular-season editor: the list of regular-season weeks and the match-ups of one week.
#include <string>
#include <vector>

#include "league/schedule.h"
#include "schedule/matchup_editor.h"
#include "schedule/scheduling.h"
#include "session/session.h"
#include "ui/help.h"
#include "store/store_step.h"

namespace pn {
namespace {

// F3 at the week list: every custom week back to the system schedule.
void ResetSeasonSchedule(Session& s) {
  MessageUntilF10(s,
                  "If you reset your schedule, any custom setup!"
                  "you have done will be lost.!"
                  "The Franchise schedules will be reset!"
                  "to the schedules set up by the PNX.!"
                  "Press F10 to Continue",
                  3);
  // The bar starts on the second entry, No, so a stray ENTER keeps the custom weeks.
  if (!AskYesNo(s, "Reset Season Schedule", 2, {schedule_help::ResetQuestion})) return;
  StoreStep step(s.store);  // all 26 weeks or none
  ResetCustomSchedule(s.define, s.league);
  if (!step.commit()) return;  // the box has said why
  MessageUntilF10(s, "Season Schedule Reset!Press F10 to Continue", 4);
}

// The match-ups of one week, from its custom record back into it.
void EditWeek(Session& s, int week) {
  LeagueState& L = s.league;
  // Indexed by week number itself, so week 5 is weeks[5]. The key handler below holds this array
  // by reference, which works because MatchupList returns before this function does.
  SeasonSchedule weeks = LoadSeasonSchedule(s.define, L, true);
  if (!LoadMatchupFile(s.store, L, weeks[static_cast<size_t>(week)])) return;
  const std::string number = std::to_string(week);
  // Edits go to the temporary match-up file; the week's custom record changes only through F2 or
  // F3 in this handler. Returning true closes the list, false keeps it up.
  MatchupListSpec request{"Matchups for Week " + number,
                       "ESC=Select Week!F2=Save Schedule!F3=Reset Schedule",
                       "INSERT=New Matchup!ENTER=Select Matchup!DEL=Delete Matchup", "6061",
                       [&](Key k, bool& changed) {
                         // With nothing changed ESC leaves at once; otherwise a No keeps the list
                         // and its edits.
                         if (k == key::Esc)
                           return !changed ||
                                  AskYesNo(s, "Escape Without Saving This Schedule", 2,
                                           help_topic::toolkit(help_topic::LeavingUnsaved));
                         // An unbalanced or unreadable schedule returns false before the save, so
                         // the record stays as it was and the user can go on correcting the
                         // match-ups.
                         if (k == key::F2) {
                           std::string text;
                           if (!ScheduleIsBalanced(s, false, text)) return false;
                           SaveCustomWeek(s.define, week, text);
                           return true;
                         }
                         if (k != key::F3 || !AskYesNo(s, "Reset Week " + number + " Schedule", 2,
                                                       {schedule_help::ResetQuestion}))
                           return false;
                         // The temporary file still holds the edited match-ups after the reset, so
                         // it is loaded again from the week's entry. Clearing `changed` lets ESC
                         // leave without a question, and a failed load ends the list.
                         ResetCustomWeek(s.define, L, weeks, week);
                         changed = false;
                         return !LoadMatchupFile(s.store, L, weeks[static_cast<size_t>(week)]);
                       }};
  bool changed = false;
  MatchupList(s, request, changed);
}

}  // namespace

void RegularSeasonEditor(Session& s) {
  LeagueState& L = s.league;
  HelpScope help(L, L.helpTopic);
  L.helpContext = schedule_help::kEditor;
  EnsureCustomSchedule(s.define, L);
  int current = 1;
  for (;;) {
    L.helpContext = schedule_help::kEditor;
    help.topic(schedule_help::WeekList);
    s.ui.titleBlock("SCHEDULING");
    s.ui.keyLines(" ", " ", "ENTER=Select Week!F3=Reset Schedule!ESC=Quit");
    // The list starts at week 1, so the entry number is the week number. `current` outlives each
    // pass, which brings the bar back to the week last chosen.
    const Key k = SelectWeekToSchedule(s, 1, RegularSeasonLastWeek(L), current, "61");  // F3: reset
    if (k == key::Esc) break;
    if (k == key::F3) {
      ResetSeasonSchedule(s);
      continue;
    }
    // ENTER on no week comes back as key::None and just shows the list again.
    if (k != key::Enter) continue;
    const int week = current;
    if (week < L.latestWeek) {
      MessageUntilF10(s,
                      "You have already run an update for this week.!!"
                      "If you change this schedule,!"
                      "it will potentially affect!"
                      "your current season standings.!!"
                      "Press F10 to continue.",
                      3);
      if (!AskYesNo(s, "Edit this schedule", 2, {schedule_help::EditPlayedWeek})) continue;
    }
    EditWeek(s, week);
    // Also reached when EditWeek gave up early, so no match-ups are left over for the next week or
    // the playoff editor, which uses the same file.
    RemoveMatchupFile(s.store);
  }
  s.ui.keyLines(" ", " ", " ");
}

}  // namespace pn
