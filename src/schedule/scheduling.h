#pragma once
// The schedule set-up of the setup menu ("J!Scheduling"): system-defined or custom schedules,
// and the custom scheduling screens (season weeks, the regular-season and playoff editors).
namespace pn {

class Session;

// "J!Scheduling": the first screen (the kind of schedule), after the setup menu has checked that
// franchises exist and deleted the report work files. Choosing custom schedules opens
// CustomScheduling; anything else clears the custom playoffs and keeps the system schedules.
void Scheduling(Session& session);
void ChooseScheduleKind(Session& session);
// The "CUSTOM SCHEDULING" menu and everything under it; the division settings (season length,
// playoff weeks) are written when it is left.
void CustomScheduling(Session& session);
// "Season Weeks": the season length and the first and last playoff weeks.
void SeasonWeeksSetup(Session& session);
// "Regular Season Schedule": the week list, and the match-ups of the chosen week.
void RegularSeasonEditor(Session& session);
// "Playoff Schedule": the list of playoff weeks, and the match-ups of the chosen round (the
// custom playoffs, or the bracket drawn from the standings until they are saved).
void PlayoffEditor(Session& session);

// Help contexts and topics of the schedule screens (option menus use the option's number).
namespace schedule_help {
constexpr const char* kMenu = "SCHEDULE";      // "CUSTOM SCHEDULING": options 1-3
constexpr int ListingQuestion = 4, PlayoffsQuestion = 5;  // its F4 dialog's questions
constexpr const char* kSeasonWeeks = "SCHD1";  // "SEASON WEEKS SETUP": options 1-4
constexpr const char* kCustomMenu = "SCHD2";   // the custom schedules menu: options 1-3
constexpr const char* kEditor = "SCHD3";       // the schedule editor's lists and form:
constexpr int MatchupList = 1;
constexpr int WeekList = 2;
constexpr int FirstFranchise = 3, SecondFranchise = 4, SelectFranchise = 5;
constexpr int PlayoffWeekList = 6, PlayoffMatchupList = 7;
constexpr int ResetQuestion = 8, EditPlayedWeek = 9;  // the editor's questions
}  // namespace schedule_help

}  // namespace pn
