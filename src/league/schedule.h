#pragma once
// The season schedule: week schedule texts, where "DEFINE.DAT" keeps them, the schedule
// operations the scoring, standings and reports call, and the temporary match-up file
// ("TEMPSCHD") through which the schedule editors change one week.
//
// A week schedule text is the week's match-ups one after the other, each two two-digit franchise
// numbers ("0507" is franchise 5 against franchise 7); "00" is "Bye", no opponent that week.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "league/league_state.h"
#include "league/work_file.h"
#include "store/define_file.h"

namespace pn {

class RecordStore;

namespace schedule {
constexpr int kMaxWeeks = 26;                 // weeks of every system table and custom schedule
constexpr int kSystemFirstRecord = 50;        // the table for 4 franchises, week 1
constexpr int kSystemBlockRecords = 27;       // records from one table to the next
constexpr int kCustomFirstRecord = 239;       // ScheduleFirstRecord: custom week w in 239 + w - 1
constexpr int kPlayoffFirstRecord = 270;      // PlayoffFirstRecord: custom playoff round r
constexpr int kPlayoffRecords = 3;            // 270-272: the standard play-type names follow
constexpr const char* kByeName = "Bye";       // franchise number 0 in every franchise list
}  // namespace schedule

// Week texts 1..26 ([0] unused); a week beyond what was loaded is empty.
using SeasonSchedule = std::array<std::string, schedule::kMaxWeeks + 1>;

struct Matchup {
  int first = 0, second = 0;  // franchise numbers, 0 for "Bye"
  bool operator==(const Matchup&) const = default;
};

// ---- Week texts -----------------------------------------------------------------------------
// The match-ups of a week text, four characters at a time (an incomplete tail is dropped; a
// half that is not two digits reads as 0).
std::vector<Matchup> WeekMatchups(std::string_view weekText);
std::string WeekText(const std::vector<Matchup>& matchups);
// The other half of the first match-up that holds the franchise ("00" for a bye), or "" when
// the franchise does not appear in the week.
std::string OpponentInWeek(std::string_view weekText, int franchise);
// Regular week: every franchise 1..franchiseCount exactly once (and no other number but "00");
// playoff week: no franchise more than once, none above franchiseCount. A text that is not made
// of four-digit match-ups is never balanced.
bool WeekIsBalanced(std::string_view weekText, int franchiseCount, bool playoff);

// ---- Franchise names ------------------------------------------------------------------------
// The non-empty names of FranchiseNames 1..16.
int CountFranchiseNames(const LeagueState& league);
// "Bye" for 0, the franchise's name for 1..16 ("" beyond the named ones).
std::string FranchiseNameOf(const LeagueState& league, int number);
// The number of a franchise name (trailing blanks and letter case ignored), 0 for "Bye", -1
// when it is neither.
int FranchiseNumberOf(const LeagueState& league, std::string_view name);

// ---- Stored schedules -----------------------------------------------------------------------
// The record of week w of the system table for n franchises; 0 when there is no table (n odd,
// below 4 or above 16) or w is outside 1..26.
int SystemScheduleRecord(int franchises, int week);
// The system schedule of n franchises, weeks 1..weeks: "0102" every week for 2 franchises, the
// shipped table for 4..16, nothing for any other n.
SeasonSchedule SystemSchedule(const DefineFile& define, int franchises, int weeks);
// Weeks 1..SeasonLength of the league's schedule: the custom records when `custom`, otherwise
// the system schedule for the number of named franchises (nothing for an odd number). Texts
// come without trailing blanks.
SeasonSchedule LoadSeasonSchedule(const DefineFile& define, const LeagueState& league, bool custom);
// Whether a custom schedule has been written: record 239 (week 1) holds a text.
bool CustomScheduleExists(const DefineFile& define);
// Copies all 26 weeks of the system schedule into the custom records, also for a shorter season,
// so that a season lengthened later still has its weeks.
void ResetCustomSchedule(DefineFile& define, const LeagueState& league);
// Keeps a custom schedule available (on choosing custom schedules, on leaving the franchise menu
// and on opening the regular-season editor): ResetCustomSchedule when none exists, so a custom schedule always
// starts as a copy of the system one for the current number of franchises. When there is no
// system schedule to copy (an odd number of franchises) nothing is written: the reset would only
// blank the weeks saved by hand while week 1 is still empty.
void EnsureCustomSchedule(DefineFile& define, const LeagueState& league);
// Week w of the system schedule into weeks[w] and its custom record.
void ResetCustomWeek(DefineFile& define, const LeagueState& league, SeasonSchedule& weeks, int week);
void SaveCustomWeek(DefineFile& define, int week, const std::string& weekText);
// Blank custom records for weeks 1..SeasonLength (the season reset without its franchises).
void ClearSeasonSchedule(DefineFile& define, const LeagueState& league);

// ---- Season weeks ---------------------------------------------------------------------------
// The last regular-season week: FirstPlayoffWeek - 1 when that lies in 1..SeasonLength - 1,
// otherwise SeasonLength (so a one-week playoff in the last week leaves SeasonLength - 1).
int RegularSeasonLastWeek(const LeagueState& league);
// The playoff weeks that a playoff of 0-3 weeks at the end of the season takes (0 and 0 for
// none): 3 weeks of a 26-week season are weeks 24 to 26.
void SystemPlayoffWeeks(int seasonLength, int playoffWeeks, int& first, int& last);

// ---- The temporary match-up file ------------------------------------------------------------
// "TEMPSCHD", a work file: status (1), first and second franchise name (20 each), first and
// second franchise number (2 each); index 1 orders by the two numbers, so a week reads back in
// the order of its first franchises. The file stays on disk between the objects that open it
// until RemoveMatchupFile.
namespace matchup_field {
constexpr int FirstName = 2, SecondName = 3, First = 4, Second = 5;
}
enum class MatchupIndex { Numbers = 1 };

struct MatchupRecord {
  std::string firstName, secondName;
  int first = 0, second = 0;
};

class MatchupFile {
 public:
  explicit MatchupFile(RecordStore& store);
  WorkFile& file() { return file_; }
  // Creates the file anew, with its index, from a week text (names from FranchiseNames, 0 as
  // "Bye"); false when it could not be written (the store has reported why).
  bool load(const LeagueState& league, std::string_view weekText);
  // The match-ups in index order, with their record numbers.
  std::vector<std::pair<int32_t, MatchupRecord>> records();
  bool read(int32_t record, MatchupRecord& out);
  // The week text of the match-ups in index order.
  std::string text();
  // Adds a match-up (record 0: the new record's number comes back) or rewrites one, with its keys.
  bool save(const LeagueState& league, int32_t& record, const Matchup& m);
  bool erase(int32_t record);

 private:
  WorkFile file_;
};

// The same for one call each, on the file as it is on disk.
bool LoadMatchupFile(RecordStore& store, const LeagueState& league, std::string_view weekText);
std::string MatchupFileText(RecordStore& store);
bool SaveMatchup(RecordStore& store, const LeagueState& league, int32_t& record, const Matchup& m);
bool DeleteMatchup(RecordStore& store, int32_t record);
void RemoveMatchupFile(RecordStore& store);

}  // namespace pn
