#pragma once
// The match-up list of one week and its form, over the temporary match-up file ("TEMPSCHD",
// league/schedule.h), shared by the regular-season and the playoff editors.
#include <functional>
#include <string>

#include "league/schedule.h"
#include "platform/keyboard.h"
#include "ui/ui.h"

namespace pn {

class Session;

struct MatchupListSpec {
  std::string title;                // "Matchups for Week 5"
  std::string keyLine24, keyLine25; // the list's legends (the form shows its own meanwhile)
  std::string extraKeys;            // two-digit key codes handed to onKey ("6061": F2, F3)
  // Called with ESC or an extra key while the list is still up (it may reload the file and
  // clear `changed`); true ends the list.
  std::function<bool(Key key, bool& changed)> onKey;
  int helpTopic = 1;                // the list's topic of the editor's help context
};

// Lists the file's match-ups (first name, "vs", second name) in index order. INSERT adds one and
// ENTER edits one through the match-up form, DEL deletes one after "Delete This Matchup"; each
// such change sets `changed`. ESC and the extra keys go to request.onKey.
void MatchupList(Session& session, const MatchupListSpec& request, bool& changed);

// The match-up form: two franchise-name fields ("Bye" for no opponent), F10 to pick from
// "Select Franchise", END to accept. True with the match-up when accepted.
bool EditMatchup(Session& session, Matchup& matchup, bool isNew);

// Builds the week text from the match-up file under the busy box "Verifying Schedule" and checks
// it (WeekIsBalanced with FranchiseCount): false after "Your Schedule is Unbalanced", or when the
// match-ups could not be read (the store has said so).
bool ScheduleIsBalanced(Session& session, bool playoff, std::string& weekText);

// "Select Week to Schedule": weeks first..last, the bar on entry `current` (1 = first). Returns
// the key that closed the list: ENTER only with a week chosen, `current` then being its entry;
// key::None for an ENTER on no week.
Key SelectWeekToSchedule(Session& session, int first, int last, int& current,
                         const std::string& extraKeys = "");

// A message box that stays until F10 is pressed.
void MessageUntilF10(Session& session, const std::string& text, int colourSet);
// "Yes!No" under the title; true for Yes.
bool AskYesNo(Session& session, const std::string& title, int preselected, QuestionHelp help = {});

}  // namespace pn
