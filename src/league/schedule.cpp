/*
 * Converts week texts to lists of franchise number pairs and back, fetches and stores them as
 * records of the define file, and edits one week through a temporary indexed file. A stored record
 * is trimmed into its slot of a season array; MatchupFile spreads such a text over one record per
 * match-up and joins the records into a text again. The custom schedule starts as a copy of the
 * system one, whose table is chosen by the number of non-empty franchise names. Each function here
 * that writes define records commits once, after its last write.
 */
#include "league/schedule.h"

#include <algorithm>
#include <cctype>

#include "league/settings.h"
#include "store/record_store.h"

namespace pn {
namespace {

constexpr int kMatchupLength = 4;

// Strips trailing blanks from both views, then compares without regard to case, so "Bears  "
// equals "BEARS". Leading blanks still count.
bool sameName(std::string_view a, std::string_view b) {
  while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
  while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
  // The sizes must be compared first: std::equal walks b for as long as a lasts and would run past
  // a shorter b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::toupper is undefined for a negative char, hence the cast for letters beyond
           // ASCII.
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

int seasonWeeks(const LeagueState& league) {
  // The bounds keep each week up to the result a valid index into a SeasonSchedule, which has
  // slots 0 to 26.
  return std::clamp(league.seasonLength, 0, schedule::kMaxWeeks);
}


}  // namespace

// ---- Week texts -----------------------------------------------------------------------------

std::vector<Matchup> WeekMatchups(std::string_view text) {
  std::vector<Matchup> out;
  for (size_t i = 0; i + kMatchupLength <= text.size(); i += kMatchupLength)
    out.push_back({std::max(twoDigitNumber(text, i), 0), std::max(twoDigitNumber(text, i + 2), 0)});
  return out;
}

std::string WeekText(const std::vector<Matchup>& matchups) {
  std::string text;
  // Two digits for each half keep the four-character step that the readers rely on: {5,7} and
  // {3,0} give "05070300".
  for (const Matchup& m : matchups) text += TwoDigits(m.first) + TwoDigits(m.second);
  return text;
}

std::string OpponentInWeek(std::string_view text, int franchise) {
  const std::string f = TwoDigits(franchise);
  // Only whole halves are compared, so franchise 5 ("05") is not found in "1051", where those
  // digits straddle two numbers.
  for (size_t i = 0; i + kMatchupLength <= text.size(); i += kMatchupLength) {
    std::string_view a = text.substr(i, 2), b = text.substr(i + 2, 2);
    if (a == f) return std::string(b);
    if (b == f) return std::string(a);
  }
  return "";
}

bool WeekIsBalanced(std::string_view text, int franchiseCount, bool playoff) {
  if (text.size() % kMatchupLength) return false;
  // Slot 0 is there so that a franchise number can be the index itself; a negative count still
  // leaves that one slot.
  std::vector<int> seen(static_cast<size_t>(std::max(franchiseCount, 0)) + 1, 0);
  for (size_t i = 0; i < text.size(); i += 2) {
    int f = twoDigitNumber(text, i);
    // This test has to come before the count below, because f indexes seen.
    if (f < 0 || f > franchiseCount) return false;
    // Zero is not counted, so a week may hold several byes.
    if (f > 0 && ++seen[static_cast<size_t>(f)] > 1) return false;
  }
  // With four franchises "0102" passes as a playoff week but fails as a regular one, since 3 and 4
  // do not play.
  if (!playoff)
    for (int f = 1; f <= franchiseCount; ++f)
      if (seen[static_cast<size_t>(f)] != 1) return false;
  return true;
}

// ---- Franchise names ------------------------------------------------------------------------

int CountFranchiseNames(const LeagueState& league) {
  int n = 0;
  for (int i = 1; i <= 16; ++i)
    n += !trimRight(league.franchiseNames[static_cast<size_t>(i)]).empty();
  return n;
}

std::string FranchiseNameOf(const LeagueState& league, int number) {
  if (number == 0) return schedule::kByeName;
  if (number < 1 || number > 16) return "";
  return trimRight(league.franchiseNames[static_cast<size_t>(number)]);
}

int FranchiseNumberOf(const LeagueState& league, std::string_view name) {
  // The bye is tried before the franchises, so a franchise that bears that name also comes back as
  // 0.
  if (sameName(name, schedule::kByeName)) return 0;
  // Without this test a blank name would match the first unnamed franchise slot. Of two equal
  // names the lower number wins.
  if (trimRight(std::string(name)).empty()) return -1;
  for (int i = 1; i <= 16; ++i)
    if (sameName(league.franchiseNames[static_cast<size_t>(i)], name)) return i;
  return -1;
}

// ---- Stored schedules -----------------------------------------------------------------------

int SystemScheduleRecord(int n, int week) {
  if (n < 4 || n > 16 || n % 2 || week < 1 || week > schedule::kMaxWeeks) return 0;
  // Tables follow each other by even franchise count, the one for 4 first. Eight franchises in
  // week 3 give 50 + 27 * (4 - 2) + 3 - 1 = 106.
  return schedule::kSystemFirstRecord + schedule::kSystemBlockRecords * (n / 2 - 2) + week - 1;
}

SeasonSchedule SystemSchedule(const DefineFile& define, int n, int weeks) {
  SeasonSchedule out{};
  weeks = std::clamp(weeks, 0, schedule::kMaxWeeks);
  for (int w = 1; w <= weeks; ++w) {
    // Two franchises have no stored table, as their only pairing is fixed. For a count without a
    // table the record number is 0, nothing is read and the week stays empty.
    if (n == 2)
      out[static_cast<size_t>(w)] = "0102";
    else if (int r = SystemScheduleRecord(n, w))
      out[static_cast<size_t>(w)] = trimRight(define.read(r));
  }
  return out;
}

SeasonSchedule LoadSeasonSchedule(const DefineFile& define, const LeagueState& league, bool custom) {
  const int weeks = seasonWeeks(league);
  if (!custom) return SystemSchedule(define, CountFranchiseNames(league), weeks);
  SeasonSchedule out{};
  for (int w = 1; w <= weeks; ++w)
    out[static_cast<size_t>(w)] = trimRight(define.read(schedule::kCustomFirstRecord + w - 1));
  return out;
}

bool CustomScheduleExists(const DefineFile& define) {
  return !trimRight(define.read(schedule::kCustomFirstRecord)).empty();
}

void ResetCustomSchedule(DefineFile& define, const LeagueState& league) {
  // The copy covers 26 weeks whatever the season length; weeks the system schedule leaves empty
  // overwrite the custom record too.
  SeasonSchedule system = SystemSchedule(define, CountFranchiseNames(league), schedule::kMaxWeeks);
  for (int w = 1; w <= schedule::kMaxWeeks; ++w)
    define.write(schedule::kCustomFirstRecord + w - 1, system[static_cast<size_t>(w)]);
  define.commit();
}

void EnsureCustomSchedule(DefineFile& define, const LeagueState& league) {
  // One week is enough to tell whether a system schedule exists, so only week 1 is asked for.
  if (CustomScheduleExists(define) ||
      SystemSchedule(define, CountFranchiseNames(league), 1)[1].empty())
    return;
  ResetCustomSchedule(define, league);
}

void ResetCustomWeek(DefineFile& define, const LeagueState& league, SeasonSchedule& weeks, int week) {
  if (week < 1 || week > schedule::kMaxWeeks) return;
  SeasonSchedule system = SystemSchedule(define, CountFranchiseNames(league), schedule::kMaxWeeks);
  // The caller's array and the stored record are changed together, so an editor that holds the
  // array need not load it again.
  weeks[static_cast<size_t>(week)] = system[static_cast<size_t>(week)];
  SaveCustomWeek(define, week, system[static_cast<size_t>(week)]);
}

void SaveCustomWeek(DefineFile& define, int week, const std::string& text) {
  // Week 26 is record 264. The check keeps a stray week number from overwriting records that
  // belong to something else, such as the playoff rounds from 270 on.
  if (week < 1 || week > schedule::kMaxWeeks) return;
  define.write(schedule::kCustomFirstRecord + week - 1, text);
  define.commit();
}

void ClearSeasonSchedule(DefineFile& define, const LeagueState& league) {
  // Weeks beyond the season keep their texts. Once week 1 is blank, CustomScheduleExists answers
  // false and EnsureCustomSchedule may copy the system schedule again.
  for (int w = 1; w <= seasonWeeks(league); ++w) define.write(schedule::kCustomFirstRecord + w - 1, "");
  define.commit();
}

// ---- Season weeks ---------------------------------------------------------------------------

int RegularSeasonLastWeek(const LeagueState& league) {
  const int last = league.firstPlayoffWeek - 1;
  // In a 17-week season a first playoff week of 15 gives 14. A first playoff week of 0 gives -1,
  // which is out of range, so the whole season counts as regular.
  return last >= 1 && last <= league.seasonLength - 1 ? last : league.seasonLength;
}

void SystemPlayoffWeeks(int seasonLength, int playoffWeeks, int& first, int& last) {
  if (playoffWeeks < 1 || playoffWeeks > 3 || seasonLength < 1) {
    first = last = 0;
    return;
  }
  // A season shorter than the playoffs has none (a first week of 0 means no playoffs).
  first = std::max(seasonLength - playoffWeeks + 1, 0);
  last = seasonLength;
}

// ---- The temporary match-up file ------------------------------------------------------------

namespace {
CatalogueEntry matchupLayout() {
  // The layout text gives the field widths in pairs of digits: 1, 20, 20, 2 and 2.
  CatalogueEntry e = WorkFileLayout("TEMPSCHD", "0120200202");
  AddWorkIndex(e, {{matchup_field::First, true}, {matchup_field::Second, true}});
  return e;
}
}  // namespace

MatchupFile::MatchupFile(RecordStore& store) : file_(store, matchupLayout()) {}

bool MatchupFile::load(const LeagueState& league, std::string_view text) {
  int st = 0;
  bool ok = file_.create(st);
  // Each match-up goes in with record 0, so save adds it. After the first failure the rest are
  // passed over, and the file is closed either way.
  for (const Matchup& m : WeekMatchups(text)) {
    int32_t record = 0;
    if (ok) ok = save(league, record, m);
  }
  file_.close();
  return ok;
}

bool MatchupFile::read(int32_t record, MatchupRecord& out) {
  Fields fields;
  std::string text;
  int st = 0;
  // On failure out keeps what it held before.
  if (!file_.store().readRecordFields(file_.slot(), record, text, fields, st)) return false;
  out.firstName = fields[matchup_field::FirstName];
  out.secondName = fields[matchup_field::SecondName];
  out.first = FieldNumber(fields[matchup_field::First]);
  out.second = FieldNumber(fields[matchup_field::Second]);
  return true;
}

std::vector<std::pair<int32_t, MatchupRecord>> MatchupFile::records() {
  std::vector<std::pair<int32_t, MatchupRecord>> out;
  RecordStore& store = file_.store();
  const int s = file_.slot(), k = static_cast<int>(MatchupIndex::Numbers);
  int st = 0;
  // Noted before the open below, so that a file the caller already had open is left open at the
  // end.
  const bool opened = !file_.isOpen();
  if (!file_.open(st)) return out;
  const ReadFaultWatch faults(store);  // a record that could not be read ends the list, short
  for (Found f = store.firstEntry(s, k); f.found && !faults.met(); f = store.nextEntry(s, k)) {
    MatchupRecord m;
    // A record that cannot be read without a store fault is left out and the walk goes on.
    if (read(f.record, m)) out.emplace_back(f.record, m);
  }
  if (opened) file_.close();
  return out;
}

std::string MatchupFile::text() {
  std::vector<Matchup> matchups;
  // The order comes from the index and not from the text loaded: "05070102" comes back as
  // "01020507".
  for (const auto& [record, m] : records()) matchups.push_back({m.first, m.second});
  return WeekText(matchups);
}

bool MatchupFile::save(const LeagueState& league, int32_t& record, const Matchup& m) {
  RecordStore& store = file_.store();
  const int s = file_.slot();
  // Six slots let the field numbers 2 to 5 serve as indexes; slots 0 and 1 stay empty.
  Fields fields(6);
  fields[matchup_field::FirstName] = FranchiseNameOf(league, m.first);
  fields[matchup_field::SecondName] = FranchiseNameOf(league, m.second);
  fields[matchup_field::First] = TwoDigits(m.first);
  fields[matchup_field::Second] = TwoDigits(m.second);
  int st = 0;
  if (record == 0) {
    std::string text;
    return store.addRecordWithKeys(s, fields, record, text, st);
  }
  std::string old;
  // The old record is needed for its keys: the update takes them along with the new fields,
  // because a changed franchise number moves the record in the index.
  if (!store.readRecord(s, record, old, st)) return false;
  return store.updateRecordWithKeys(s, fields, record, store.buildKeys(s, old), st);
}

bool MatchupFile::erase(int32_t record) {
  int st = 0;
  return file_.store().deleteRecordWithKeys(file_.slot(), record, st);
}

bool LoadMatchupFile(RecordStore& store, const LeagueState& league, std::string_view weekText) {
  return MatchupFile(store).load(league, weekText);
}

std::string MatchupFileText(RecordStore& store) { return MatchupFile(store).text(); }

bool SaveMatchup(RecordStore& store, const LeagueState& league, int32_t& record, const Matchup& m) {
  return MatchupFile(store).save(league, record, m);
}

bool DeleteMatchup(RecordStore& store, int32_t record) { return MatchupFile(store).erase(record); }

void RemoveMatchupFile(RecordStore& store) { MatchupFile(store).file().remove(); }

}  // namespace pn
