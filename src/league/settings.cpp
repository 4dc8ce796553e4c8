/*
 * Moves the league's settings between fixed-column records of the define file and LeagueState, and
 * converts the dates and codes they hold. Loading cuts each record into fields; saving starts from
 * a blank record, places the fields in the same columns and commits. The table functions do both
 * directions, with mode 1 for loading. LoadFranchiseNames instead walks the franchise file and
 * brings the division file into line with it. SettingsFault checks values already in memory, so it
 * belongs after the loading.
 */
#include "league/settings.h"

#include <algorithm>
#include <cstdio>

#include "league/league_files.h"
#include "platform/system.h"
#include "store/record_store.h"

namespace pn {
namespace {
// Full length, so that fields can be placed at any column and whatever is not placed is stored as
// blanks.
std::string blankRecord() { return std::string(DefineFile::kTextLength, ' '); }
void writeFlushed(DefineFile& define, int n, const std::string& text) {
  define.write(n, text);
  define.commit();
}
}  // namespace

// Counts days so that 1899-12-30 is day 0; 1994-01-01 is 34335. DateOfDayNumber is the inverse.
long DayNumber(int year, int month, int day) {
  // Days from the civil epoch (Howard Hinnant's algorithm), shifted to 1899-12-30.
  year -= month <= 2;
  // Integer division rounds toward zero, so a negative year is shifted first to land in the era
  // below.
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yoe = year - era * 400;
  // The year is counted from March, which puts the leap day at its end. January is month 10 of the
  // year before: 1994-01-01 has year 1993 and (153 * 10 + 2) / 5 + 1 - 1 = 306 days since 1 March.
  const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long unixDays = era * 146097 + doe - 719468;
  // 25569 is the day number of 1970-01-01, where unixDays is 0.
  return unixDays + 25569;
}

void DateOfDayNumber(long dayNumber, int& year, int& month, int& day) {
  long z = dayNumber - 25569 + 719468;
  // The same rounding correction as in DayNumber, here in days: an era of 400 years has 146097.
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. For day 34335 doe is 143846, and (143846 - 98
  // + 3 - 0) / 365 gives year 393 of the era.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Months 10 and 11 counted from March are January and February, which belong to the next
  // calendar year; the line below adds that year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Reads month/day/year with or without leading zeros. The results are set only on success, so a
// caller's values survive a bad text.
bool ParseShortDate(const std::string& text, int& year, int& month, int& day) {
  int m = 0, d = 0, y = 0;
  char a = 0, b = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c%d", &m, &a, &d, &b, &y) != 5 || a != '/' || b != '/')
    return false;
  if (m < 1 || m > 12 || d < 1 || d > 31 || y < 0) return false;
  // Two-digit years from 70 on belong to the 1900s, the others to the 2000s: 94 is 1994 and 5 is
  // 2005.
  if (y < 100) y += y >= 70 ? 1900 : 2000;
  year = y, month = m, day = d;
  return true;
}

std::string ResolvedMonitorType(const std::string& monitorType, int code) {
  // The code matters only for type "1"; a type of any other text is returned as it is. With "1",
  // code 4 gives "2" and code 3 gives "3".
  if (monitorType != "1") return monitorType;
  bool mono = code == 1 || code == 2 || code == 4 || code == 6 || code == 8 || code == 11;
  return mono ? "2" : "3";
}

std::string TodayText(System& system) {
  DateTime t = system.now();
  char b[16];
  // The year keeps its last two digits, a form that ParseShortDate can read back.
  std::snprintf(b, sizeof b, "%02d/%02d/%02d", t.month, t.day, t.year % 100);
  return b;
}

void LoadLeagueSettings(const DefineFile& define, LeagueState& s) {
  using namespace define_record;
  s.monitorType = define.value(MonitorType, 1, 126);
  s.leagueName = define.value(LeagueName, 1, 126);
  // The placeholder becomes the name in memory, and SaveLeagueSettings stores it like any other.
  if (s.leagueName.empty()) s.leagueName = kLeagueNotSetUp;
  s.currentWeekText = TwoDigits(define.value(CurrentWeek, 1, 2));
  std::string opts = define.read(Options);
  s.suppressWarnings = trimRight(opts.substr(0, 1));
  // Indexing and cutting at fixed offsets rely on read returning the record with its blanks, not
  // trimmed.
  s.usePlayerValues = opts[1] == '1';
  // Whatever is not '2', a blank included, means method 1.
  s.scoringMethod = opts[2] == '2' ? 2 : 1;
  s.draftOrder = define.value(DraftOrder, 1, 126);
  s.latestWeek = FieldNumber(define.value(LatestWeek, 1, 2));
  s.draftLeagues = define.value(DraftLeagues, 1, 1);
  // Offsets count from 0 here and columns from 1 in SaveLeagueSettings: offset 5 for the lines per
  // page is column 6 there. A change of layout must be made in both.
  std::string out = define.read(Output);
  s.printerKind = FieldNumber(out.substr(0, 1));
  s.paperSize = FieldNumber(out.substr(1, 1));
  s.laserSetting = trimRight(out.substr(2, 3));
  s.linesPerPage = FieldNumber(out.substr(5, 2));
  s.outputDevice = FieldNumber(out.substr(7, 1));
  s.record41Flag = define.value(Record41, 1, 1);
  s.seasonStartText = define.value(SeasonStart, 1, 8);
  int y = 1994, m = 1, d = 1;
  // With a date that cannot be read, seasonStartDay and seasonYear keep their earlier values;
  // SettingsFault reports the text.
  if (ParseShortDate(s.seasonStartText, y, m, d)) {
    s.seasonStartDay = DayNumber(y, m, d);
    s.seasonYear = y;
  }
}

// Leaves out the current week, the latest week and the season start, so changing those in memory
// and calling this does not store them.
void SaveLeagueSettings(DefineFile& define, const LeagueState& s) {
  using namespace define_record;
  define.write(LeagueName, s.leagueName);
  define.write(DraftOrder, s.draftOrder);
  std::string opts = blankRecord();
  placeAt(opts, 1, s.suppressWarnings.substr(0, 1));
  placeAt(opts, 2, s.usePlayerValues ? "1" : "0");
  placeAt(opts, 3, s.scoringMethod == 2 ? "2" : "1");
  define.write(Options, opts);
  define.write(MonitorType, s.monitorType);
  define.write(DraftLeagues, s.draftLeagues.substr(0, 1));
  std::string out = blankRecord();
  // Each value is cut to the width of its field, so that a longer one cannot run into the next
  // column.
  placeAt(out, 1, std::to_string(s.printerKind).substr(0, 1));
  placeAt(out, 2, std::to_string(s.paperSize).substr(0, 1));
  placeAt(out, 3, s.laserSetting.substr(0, 3));
  placeAt(out, 6, std::to_string(s.linesPerPage).substr(0, 2));
  placeAt(out, 8, std::to_string(s.outputDevice).substr(0, 1));
  define.write(Output, out);
  define.write(Record41, s.record41Flag.substr(0, 1));
  define.commit();
}

void SaveCurrentWeek(DefineFile& define, LeagueState& s, const std::string& weekText) {
  // Memory and record get the same two-digit text.
  s.currentWeekText = TwoDigits(weekText);
  writeFlushed(define, define_record::CurrentWeek, s.currentWeekText);
}

void SaveLatestWeek(DefineFile& define, LeagueState& s, int week) {
  s.latestWeek = week;
  writeFlushed(define, define_record::LatestWeek, TwoDigits(week));
}

// Mode 0 reads the stored flag into memory; mode 1 sets it and any other mode clears it, in memory
// and in the record.
bool WeekChangedFlag(DefineFile& define, LeagueState& s, int mode) {
  if (mode == 0) {
    s.weekChanged = define.value(define_record::WeekChanged, 1, 1) == "1";
    return s.weekChanged;
  }
  s.weekChanged = mode == 1;
  writeFlushed(define, define_record::WeekChanged, mode == 1 ? "1" : "0");
  return s.weekChanged;
}

void LoadPlayTypeNames(const DefineFile& define, LeagueState& s) {
  // Fills the same array as PlayTypeTableAccess in mode 1, but from the standard names, so the
  // later of the two calls decides. Entries above 28 are not touched here.
  for (int t = 1; t <= 28; ++t)
    s.playTypeNames[static_cast<size_t>(t)] = define.value(define_record::StandardPlayTypeNames + t - 1, 1, 126);
}

// Eighteen positions lie in three records of six, 21 characters each: code 2, name 15, draft count
// 2, start count 2. Mode 1 loads, any other mode saves.
void PositionTableAccess(DefineFile& define, LeagueState& s, int mode) {
  for (int r = 0; r < 3; ++r) {
    int n = define_record::PositionsFirst + r;
    std::string rec = mode == 1 ? define.read(n) : blankRecord();
    for (int k = 1; k <= 6; ++k) {
      auto p = static_cast<size_t>(r * 6 + k);
      // The first column of the entry, counted from 1. Position 8 is r = 1, k = 2 and starts at
      // column 22, with its name in columns 24 to 38.
      int l = (k - 1) * 21 + 1;
      if (mode == 1) {
        // substr counts from 0, so each offset is one less than the column used in the saving
        // branch.
        s.positionCodes[p] = trimRight(rec.substr(static_cast<size_t>(l - 1), 2));
        s.positionNames[p] = trimRight(rec.substr(static_cast<size_t>(l + 1), 15));
        s.positionDraftCounts[p] = FieldNumber(rec.substr(static_cast<size_t>(l + 16), 2));
        s.positionStartCounts[p] = FieldNumber(rec.substr(static_cast<size_t>(l + 18), 2));
      } else {
        placeAt(rec, l, s.positionCodes[p].substr(0, 2));
        placeAt(rec, l + 2, s.positionNames[p].substr(0, 15));
        placeAt(rec, l + 17, std::to_string(s.positionDraftCounts[p]).substr(0, 2));
        placeAt(rec, l + 19, std::to_string(s.positionStartCounts[p]).substr(0, 2));
      }
    }
    if (mode != 1) define.write(n, rec);
  }
  // This name has 17 letters and the field holds 15, so the full name is put back after each load.
  if (mode == 1)
    s.positionNames[8] = "Designated Hitter";
  else
    define.commit();
}

// Thirty play types lie in ten records of three, 35 characters each: name 25, reserved number 2,
// reserved text 7, decimals 1. Mode 1 loads, any other mode saves.
void PlayTypeTableAccess(DefineFile& define, LeagueState& s, int mode) {
  for (int r = 0; r < 10; ++r) {
    int n = define_record::PlayTypesFirst + r;
    std::string rec = mode == 1 ? define.read(n) : blankRecord();
    for (int k = 1; k <= 3; ++k) {
      auto t = static_cast<size_t>(r * 3 + k);
      // An offset from 0, unlike the column in PositionTableAccess, so placeAt needs one more.
      // Play type 9 is r = 2, k = 3, with offset 70 and its name from column 71.
      auto b = static_cast<size_t>((k - 1) * 35);
      if (mode == 1) {
        s.playTypeNames[t] = trimRight(rec.substr(b, 25));
        // Kept with its blanks, unlike the texts beside it.
        s.playTypeReservedNumbers[t] = rec.substr(b + 25, 2);
        s.playTypeReservedTexts[t] = trimRight(rec.substr(b + 27, 7));
        s.playTypeDecimals[t] = FieldNumber(rec.substr(b + 34, 1));
      } else {
        placeAt(rec, static_cast<int>(b) + 1, s.playTypeNames[t].substr(0, 25));
        placeAt(rec, static_cast<int>(b) + 26, s.playTypeReservedNumbers[t].substr(0, 2));
        placeAt(rec, static_cast<int>(b) + 28, s.playTypeReservedTexts[t].substr(0, 7));
        placeAt(rec, static_cast<int>(b) + 35, std::to_string(s.playTypeDecimals[t]).substr(0, 1));
      }
    }
    if (mode != 1) define.write(n, rec);
  }
  if (mode != 1) define.commit();
}

void LoadFranchiseNames(RecordStore& store, LeagueState& s) {
  s.franchiseCount = 0;
  s.franchiseList.clear();
  for (auto& n : s.franchiseNames) n.clear();
  s.franchiseNames[0] = std::string(20, ' ');
  // Indexed by franchise number, 1 to 16; slot 0 is unused.
  bool seen[17] = {};
  {
    // The inner block ends the life of both file objects before the files are closed by slot
    // below.
    constexpr FranchiseIndex byNumber = FranchiseIndex::Number;
    FranchiseFile franchises(store, byNumber);
    DivisionFile divisions(store);
    FranchiseRecord franchise;
    DivisionRecord division;
    // The division file holds "01".."16"; its record of a franchise number follows the names.
    auto markDivision = [&](int number, const std::string* name) {
      Found d = divisions.find(DivisionIndex::Franchise, division_key::Franchise(store, number));
      // A number without a division record is passed over; none is added.
      if (!d.found || !divisions.read(d.record, division)) return;
      if (name) division.franchiseName = *name;
      // A null name marks the number as out of use and leaves the franchise name in the record as
      // it was.
      division.inUse = name ? "1" : "0";
      // A failed write shows the store's own box; the names in memory are right regardless.
      [[maybe_unused]] const bool kept = divisions.update(d.record, division);
    };
    // A franchise that could not be read (the store said so) ends the loading; no division
    // record is marked from a list known to be short.
    const ReadFaultWatch faults(store);
    // The limit of 16 keeps the count within the slots used for names. A fault stops the walk, and
    // the names read so far remain.
    for (Found f = franchises.ok() ? franchises.first(byNumber) : Found{};
         f.found && s.franchiseCount < 16 && !faults.met(); f = franchises.next(byNumber)) {
      if (!franchises.read(f.record, franchise)) continue;
      const int number = franchise.numberValue();
      ++s.franchiseCount;
      // The slot is the running count in number order, while the division record is found by the
      // franchise's own number.
      s.franchiseNames[static_cast<size_t>(s.franchiseCount)] = franchise.name;
      s.franchiseList += franchise.name + "!";
      if (!divisions.ok() || number < 1 || number > 16) continue;
      markDivision(number, &franchise.name);
      seen[number] = true;
    }
    // Numbers above the count are out of use; so is any number the franchise file skips.
    for (int n = 1; divisions.ok() && !faults.met() && n <= 16; ++n)
      if (!seen[n]) markDivision(n, nullptr);
  }
  store.closeFile(slot::DivisionFile);
  store.closeFile(slot::FranchiseFile);
  // Each name was followed by "!", so the last one goes: two names give "A!B". An empty list has
  // nothing to remove.
  if (!s.franchiseList.empty()) s.franchiseList.pop_back();
}

// Returns a message for the first setting out of range, in the order of the table, or an empty
// text when none is.
std::string SettingsFault(const LeagueState& s) {
  using namespace define_record;
  struct Range {
    int record;
    const char* what;
    std::string text;  // as read, for the message
    int value, low, high;
  };
  // A season of no weeks still has its first week.
  const int lastWeek = std::max(1, s.seasonLength);
  const Range ranges[] = {
      {DivisionSettings, "season length", std::to_string(s.seasonLength), s.seasonLength, 0, 26},
      {CurrentWeek, "current week", trimBlanks(s.currentWeekText), s.currentWeek(), 1, lastWeek},
      {LatestWeek, "latest week", std::to_string(s.latestWeek), s.latestWeek, 1, lastWeek},
      {DivisionSettings, "division mode", std::to_string(s.divisionMode), s.divisionMode, 0, 2},
      {DivisionSettings, "playoff weeks", std::to_string(s.playoffWeeks), s.playoffWeeks, 0, 9},
      {DivisionSettings, "first playoff week", std::to_string(s.firstPlayoffWeek), s.firstPlayoffWeek, 0, 26},
      {DivisionSettings, "last playoff week", std::to_string(s.lastPlayoffWeek), s.lastPlayoffWeek, 0, 26},
      {Output, "printer kind", std::to_string(s.printerKind), s.printerKind, 1, 2},
      {Output, "paper size", std::to_string(s.paperSize), s.paperSize, 1, 2},
      {Output, "lines per page", std::to_string(s.linesPerPage), s.linesPerPage, 20, 99},
      {Output, "output device", std::to_string(s.outputDevice), s.outputDevice, 1, 3},
  };
  for (const Range& r : ranges) {
    // A current week such as "-1" reads as no number: its text is what was wrong.
    const bool number = r.record != CurrentWeek || (!r.text.empty() && r.text.find_first_not_of("0123456789") == std::string::npos);
    if (number && r.value >= r.low && r.value <= r.high) continue;
    // Ten lines per page, for instance, ends the message with "lines per page 10 is not 20 to 99".
    return "DEFINE.DAT record " + std::to_string(r.record) + ": " + r.what + " " +
           (r.text.empty() ? "(blank)" : r.text) + " is not " + std::to_string(r.low) + " to " +
           std::to_string(r.high);
  }
  // The parsed numbers are thrown away; only whether the text is a date matters here.
  int y = 0, m = 0, d = 0;
  if (!ParseShortDate(s.seasonStartText, y, m, d))
    return "DEFINE.DAT record " + std::to_string(SeasonStart) + ": season start \"" + s.seasonStartText +
           "\" is no date";
  return "";
}

}  // namespace pn
