#pragma once
// The shared league state: settings and tables loaded from "DEFINE.DAT" and the franchise file at
// start-up, read by every area and changed only by the areas that own each setting.
#include <array>
#include <string>

namespace pn {

inline constexpr const char* kLeagueNotSetUp = "LEAGUE NOT SET UP";
inline constexpr const char* kVersionLabel = "FV2.4";

struct LeagueState {
  // Settings (DEFINE.DAT).
  std::string leagueName = kLeagueNotSetUp;
  std::string currentWeekText = "01";  // always two characters ("07")
  int latestWeek = 1;
  int seasonLength = 26;
  std::string suppressWarnings = "2";  // "1" suppressed, "2" shown
  bool usePlayerValues = false;
  int scoringMethod = 1;               // 1 ranges, 2 increments
  std::string draftOrder = "1";        // "1" same order, "2" serpentine
  std::string draftLeagues = "B";      // "A", "N", "B"
  std::string monitorType = "1";       // "1" automatic, "2" monochrome, "3" colour
  int outputDevice = 1, paperSize = 1, printerKind = 1, linesPerPage = 66;
  std::string laserSetting;
  std::string record41Flag = "N";      // carried through unchanged
  std::string seasonStartText;         // record 42, month/day/year
  long seasonStartDay = 0;             // day number of the season start date
  int seasonYear = 1994;               // year of the season start date
  bool weekChanged = false;

  // Division and schedule settings (records 29-31).
  std::array<std::string, 9> divisionNames{};  // 1..8, closed up on reading
  int divisionMode = 0;       // 0 none, 1 system-defined, 2 custom
  int playoffWeeks = 0;       // 0-3, only with mode 1
  bool customSchedule = false;
  int firstPlayoffWeek = 0;   // 0 = no playoffs
  int lastPlayoffWeek = 0;
  bool playoffsSet() const { return firstPlayoffWeek != 0 && lastPlayoffWeek != 0; }

  // Tables.
  std::array<std::string, 17> franchiseNames{std::string(20, ' ')};  // 1..16
  int franchiseCount = 0;
  std::string franchiseList;  // names joined by "!"
  std::array<std::string, 19> positionCodes{}, positionNames{};       // 1..18
  std::array<int, 19> positionDraftCounts{}, positionStartCounts{};   // 1..18
  std::array<std::string, 31> playTypeNames{};                        // 1..30
  std::array<std::string, 31> playTypeReservedNumbers{};              // two columns, carried through as read
  std::array<std::string, 31> playTypeReservedTexts{};                // carried through unchanged
  std::array<int, 31> playTypeDecimals{};                             // 1..30

  // User-interface state.
  std::string helpContext = "MAINMENU";
  int helpTopic = 0;
  bool memoryLogOn = false;
  bool inputHelpOn = false;
  // Not 0 when the league is a season's archive, read only (src/league/season_archive.h): its
  // year, -1 when its marker does not say.
  int archivedSeason = 0;
  bool selectNextField = false;  // set by the error box, cleared by every field edit
  std::string todayText;         // mm/dd/yy

  int currentWeek() const;  // CurrentWeekText as a number (0 when not a number)
  bool leagueSetUp() const { return leagueName != kLeagueNotSetUp; }
};

}  // namespace pn
