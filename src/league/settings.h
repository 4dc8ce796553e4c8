#pragma once
// Reading and writing the league settings and tables in "DEFINE.DAT" (fixed record map).
#include <string>

#include "league/league_state.h"
#include "platform/text.h"
#include "store/define_file.h"

namespace pn {

class RecordStore;
class System;

namespace define_record {
constexpr int LeagueName = 1, PlayTypesFirst = 4, PositionsFirst = 14, PointsChanged = 17,
              CurrentWeek = 18, Options = 19, DraftOrder = 20, MonitorType = 21, DraftLeagues = 22,
              LatestWeek = 23, DivisionNames = 29, DivisionSettings = 31, WeekChanged = 32,
              Output = 40, Record41 = 41, SeasonStart = 42, StandardPlayTypeNames = 273;
}

void LoadLeagueSettings(const DefineFile& define, LeagueState& state);
void SaveLeagueSettings(DefineFile& define, const LeagueState& state);
void SaveCurrentWeek(DefineFile& define, LeagueState& state, const std::string& weekText);
void SaveLatestWeek(DefineFile& define, LeagueState& state, int week);
// Mode 0 reads (true when "1"), 1 writes "1", 2 writes "0".
bool WeekChangedFlag(DefineFile& define, LeagueState& state, int mode);
void LoadPlayTypeNames(const DefineFile& define, LeagueState& state);
// Positions (records 14-16) and play types (records 4-13): mode 1 read, 2 write.
void PositionTableAccess(DefineFile& define, LeagueState& state, int mode);
void PlayTypeTableAccess(DefineFile& define, LeagueState& state, int mode);
// Franchise names in the franchise file's first-index order; marks the division file's records.
void LoadFranchiseNames(RecordStore& store, LeagueState& state);

// A setting that LoadLeagueSettings and DivisionSettingsAccess read outside what the league can
// hold, named with its record ("DEFINE.DAT record 18: current week 99 is not 1 to 26"); empty
// when every one is in range. Such a settings file is as corrupt as a missing one.
std::string SettingsFault(const LeagueState& state);

// The monitor type the colours follow: "1" (set automatically) becomes "2" on the monochrome
// adapters (probe codes 1, 2, 4, 6, 8, 11) and "3" on the others. The setting itself stays "1".
std::string ResolvedMonitorType(const std::string& monitorType, int adapterCode);

// "mm/dd/yy" of the clock.
std::string TodayText(System& system);

// Day numbers count days from 30 December 1899 (1 January 1900 is day 2), so a date of the
// season fits the five characters of a transaction's date field.
long DayNumber(int year, int month, int day);
void DateOfDayNumber(long dayNumber, int& year, int& month, int& day);
// Parses "mm/dd/yy" (or a four-digit year); a two-digit year is 19yy for 70-99 and 20yy below.
bool ParseShortDate(const std::string& text, int& year, int& month, int& day);

}  // namespace pn
