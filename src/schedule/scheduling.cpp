#include "schedule/scheduling.h"

#include <functional>
#include <string>
#include <vector>

#include "league/divisions.h"
#include "league/playoffs.h"
#include "league/schedule.h"
#include "league/settings.h"
#include "listings/report_output.h"
#include "listings/schedule_listings.h"
#include "schedule/matchup_editor.h"
#include "session/session.h"
#include "ui/checks.h"
#include "ui/help.h"
#include "store/store_step.h"

namespace pn {
namespace {

constexpr int kMenuColours = 4;

// F4 of the custom scheduling menu: which listing, whether it stops before the playoffs, the
// output settings, then the listing to the printer (with copies) or its report file.
void ScheduleListingDialog(Session& s) {
  int listing = 1;
  const int choice = s.ui.choiceBox("Select Report Option", "A  Schedules by Week!B  Schedules by Franchise",
                                    kMenuColours, listing, {schedule_help::ListingQuestion});
  if (choice == 0) return;
  int yes = 1;
  const int reflect =
      s.ui.choiceBox("Reflect Playoffs", "Yes!No", kMenuColours, yes, {schedule_help::PlayoffsQuestion});
  if (reflect == 0) return;
  s.reports.printerSetup();
  const int copies = s.league.outputDevice == output::Printer ? HowManyCopies(s) : 1;
  ReportRunContext request = ListingRequest(s, choice == 1 ? "WEEKSCHD.PRN" : "FRANSCHD.PRN");
  request.answers.reflectPlayoffs = reflect;
  ListingToDevice(s, choice == 1 ? PrintScheduleByWeek : PrintScheduleByFranchise, request, copies);
}

// Asks for a number in lo..hi (input of 3 characters, preset with the value) until one is given;
// `refuse` may turn an accepted number down with its own message. False for ESC. F1 shows the
// topic of the menu option that asks.
bool AskWeekNumber(Session& s, const std::string& question, int topic, int value, int lo, int hi,
                   int& out, const std::function<bool(int)>& refuse = {}) {
  std::string text = std::to_string(value);
  for (;;) {
    FieldResult r = s.ui.inputWindow(question, text, 3, kMenuColours, "", {topic});
    if (r.key == key::Esc) return false;
    text = r.text;
    const std::string digits = checkInteger(r.text);
    const int n = digits.empty() || digits.size() > 3 ? lo - 1 : std::stoi(digits);
    if (n < lo || n > hi) {
      s.ui.errorBox("Invalid Number", 2);
      continue;
    }
    if (refuse && refuse(n)) continue;
    out = n;
    return true;
  }
}

// The custom schedules menu: the regular season and the playoffs.
void CustomSchedules(Session& s) {
  const std::vector<std::string> options = {"A!Regular Season Schedule", "B!Playoff Schedule", "X!MENU"};
  int current = 1;
  for (;;) {
    s.league.helpContext = schedule_help::kCustomMenu;
    s.ui.titleBlock("CUSTOM SCHEDULING");
    int c = s.ui.optionMenu("Select Option", options, 1, 0, kMenuColours, current, "", "F1=Help!!");
    if (c == 0 || c == 3) return;
    if (c == 1) RegularSeasonEditor(s);
    if (c == 2) PlayoffEditor(s);
  }
}

}  // namespace

void Scheduling(Session& s) { ChooseScheduleKind(s); }

void ChooseScheduleKind(Session& s) {
  LeagueState& L = s.league;
  int current = L.customSchedule ? 2 : 1;
  int c = s.ui.choiceBox("Select Option", "A  System Defined Schedules!B  Custom Schedules",
                         kMenuColours, current, {help_topic::SetupScheduling});
  StoreStep step(s.store);  // the schedule and the settings that say which one is used
  if (c == 2) {
    L.customSchedule = true;
    // Every listing and the scoring read the custom weeks from now on: they must hold a schedule.
    EnsureCustomSchedule(s.define, L);
    DivisionSettingsAccess(s.define, L, 2);
    if (step.commit()) CustomScheduling(s);
    return;
  }
  ClearPlayoffSchedule(s.define);
  L.customSchedule = false;
  DivisionSettingsAccess(s.define, L, 2);
  // ESC takes the system schedules too, so the choice is always said (a failure has shown its
  // box instead).
  if (step.commit())
    MessageUntilF10(s, "The System Defined Schedules Are Now In Use!Press F10 to Continue",
                    kMenuColours);
}

void CustomScheduling(Session& s) {
  LeagueState& L = s.league;
  HelpScope help(L, schedule_help::kMenu);
  DivisionSettingsAccess(s.define, L, 1);
  const std::vector<std::string> options = {"A!Season Weeks", "B!Custom Schedules", "X!SETUP MENU"};
  int current = 1;
  for (;;) {
    L.helpContext = schedule_help::kMenu;
    s.ui.titleBlock("CUSTOM SCHEDULING");
    int c = s.ui.optionMenu("Select Option", options, 1, 0, kMenuColours, current,
                            "62", "F1=Help!F4=Print Schedule!");
    if (c == 0 || c == 3) break;
    if (c == key::F4.code) ScheduleListingDialog(s);
    if (c == 1) SeasonWeeksSetup(s);
    if (c == 2) CustomSchedules(s);
  }
  StoreStep step(s.store);
  DivisionSettingsAccess(s.define, L, 2);
  [[maybe_unused]] const bool saved = step.commit();  // a failure has shown its box
}

void SeasonWeeksSetup(Session& s) {
  LeagueState& L = s.league;
  const std::vector<std::string> options = {"A!Number of Weeks in a Season", "B!Playoff Start Week",
                                            "C!Playoff End Week", "X!MENU"};
  int current = 1;
  for (;;) {
    L.helpContext = schedule_help::kSeasonWeeks;
    s.ui.titleBlock("SEASON WEEKS SETUP");
    int c = s.ui.optionMenu("Select Option", options, 1, 0, kMenuColours, current, "", "F1=Help!!");
    if (c == 0 || c == 4) return;
    int n = 0;
    if (c == 1) {
      // The upper bound is the longest season the schedules hold, so a shortened season can be
      // lengthened again.
      auto updated = [&](int weeks) {
        if (weeks >= L.latestWeek) return false;
        s.ui.errorBox("You have already updated for week " + std::to_string(weeks) + ".!" +
                          "The number of weeks in your season must be!" +
                          "greater than or equal to the last week updated.",
                      2);
        return true;
      };
      if (!AskWeekNumber(s, "Enter the number of weeks in a season", c, L.seasonLength, 0,
                         schedule::kMaxWeeks, n, updated))
        continue;
      L.seasonLength = n;
      L.firstPlayoffWeek = std::min(L.firstPlayoffWeek, n);
      L.lastPlayoffWeek = std::min(L.lastPlayoffWeek, n);
    } else if (c == 2) {
      if (AskWeekNumber(s, "Enter the first week of playoffs", c, L.firstPlayoffWeek, 0,
                        L.seasonLength, n))
        L.firstPlayoffWeek = n;
    } else if (c == 3) {
      if (AskWeekNumber(s, "Enter the last week of playoffs", c, L.lastPlayoffWeek,
                        L.firstPlayoffWeek,
                        L.seasonLength, n))
        L.lastPlayoffWeek = n;
    }
  }
}

}  // namespace pn
