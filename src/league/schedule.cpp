#include "league/schedule.h"

#include <algorithm>
#include <cctype>

#include "league/settings.h"
#include "store/record_store.h"

namespace pn {
namespace {

constexpr int kMatchupLength = 4;

bool sameName(std::string_view a, std::string_view b) {
  while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
  while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

int seasonWeeks(const LeagueState& league) {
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
  for (const Matchup& m : matchups) text += TwoDigits(m.first) + TwoDigits(m.second);
  return text;
}

std::string OpponentInWeek(std::string_view text, int franchise) {
  const std::string f = TwoDigits(franchise);
  for (size_t i = 0; i + kMatchupLength <= text.size(); i += kMatchupLength) {
    std::string_view a = text.substr(i, 2), b = text.substr(i + 2, 2);
    if (a == f) return std::string(b);
    if (b == f) return std::string(a);
  }
  return "";
}

bool WeekIsBalanced(std::string_view text, int franchiseCount, bool playoff) {
  if (text.size() % kMatchupLength) return false;
  std::vector<int> seen(static_cast<size_t>(std::max(franchiseCount, 0)) + 1, 0);
  for (size_t i = 0; i < text.size(); i += 2) {
    int f = twoDigitNumber(text, i);
    if (f < 0 || f > franchiseCount) return false;
    if (f > 0 && ++seen[static_cast<size_t>(f)] > 1) return false;
  }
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
  if (sameName(name, schedule::kByeName)) return 0;
  if (trimRight(std::string(name)).empty()) return -1;
  for (int i = 1; i <= 16; ++i)
    if (sameName(league.franchiseNames[static_cast<size_t>(i)], name)) return i;
  return -1;
}

// ---- Stored schedules -----------------------------------------------------------------------

int SystemScheduleRecord(int n, int week) {
  if (n < 4 || n > 16 || n % 2 || week < 1 || week > schedule::kMaxWeeks) return 0;
  return schedule::kSystemFirstRecord + schedule::kSystemBlockRecords * (n / 2 - 2) + week - 1;
}

SeasonSchedule SystemSchedule(const DefineFile& define, int n, int weeks) {
  SeasonSchedule out{};
  weeks = std::clamp(weeks, 0, schedule::kMaxWeeks);
  for (int w = 1; w <= weeks; ++w) {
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
  SeasonSchedule system = SystemSchedule(define, CountFranchiseNames(league), schedule::kMaxWeeks);
  for (int w = 1; w <= schedule::kMaxWeeks; ++w)
    define.write(schedule::kCustomFirstRecord + w - 1, system[static_cast<size_t>(w)]);
  define.flush();
}

void EnsureCustomSchedule(DefineFile& define, const LeagueState& league) {
  if (CustomScheduleExists(define) ||
      SystemSchedule(define, CountFranchiseNames(league), 1)[1].empty())
    return;
  ResetCustomSchedule(define, league);
}

void ResetCustomWeek(DefineFile& define, const LeagueState& league, SeasonSchedule& weeks, int week) {
  if (week < 1 || week > schedule::kMaxWeeks) return;
  SeasonSchedule system = SystemSchedule(define, CountFranchiseNames(league), schedule::kMaxWeeks);
  weeks[static_cast<size_t>(week)] = system[static_cast<size_t>(week)];
  SaveCustomWeek(define, week, system[static_cast<size_t>(week)]);
}

void SaveCustomWeek(DefineFile& define, int week, const std::string& text) {
  if (week < 1 || week > schedule::kMaxWeeks) return;
  define.write(schedule::kCustomFirstRecord + week - 1, text);
  define.flush();
}

void ClearSeasonSchedule(DefineFile& define, const LeagueState& league) {
  for (int w = 1; w <= seasonWeeks(league); ++w) define.write(schedule::kCustomFirstRecord + w - 1, "");
  define.flush();
}

// ---- Season weeks ---------------------------------------------------------------------------

int RegularSeasonLastWeek(const LeagueState& league) {
  const int last = league.firstPlayoffWeek - 1;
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

void DefineMatchupFile(RecordStore& store) {
  store.closeFile(slot::WorkFile);
  CatalogueEntry e;
  e.name = "TEMPSCHD";
  e.setFieldWidths("0120200202");
  e.recordLength = 45;
  e.indexCount = 1;
  IndexDef& ix = e.indexes[0];
  for (int field : {matchup_field::First, matchup_field::Second}) {
    KeySegment& seg = ix.segments[static_cast<size_t>(ix.segmentCount++)];
    seg.start = e.starts[static_cast<size_t>(field)] - 1;
    seg.length = e.widths[static_cast<size_t>(field)];
    seg.kind = '2';
    ix.keyLength += seg.length;
  }
  e.freeChainPos = 0;
  store.table()[slot::WorkFile] = e;
}

bool LoadMatchupFile(RecordStore& store, const LeagueState& league, std::string_view text) {
  DefineMatchupFile(store);
  store.deleteWorkFile();
  int st = 0;
  bool ok = store.createDataFile(slot::WorkFile, false, st) &&
            store.createIndex(slot::WorkFile, 1, false, st);
  for (const Matchup& m : WeekMatchups(text)) {
    int32_t record = 0;
    if (ok) ok = SaveMatchup(store, league, record, m);
  }
  store.closeFile(slot::WorkFile);
  return ok;
}

std::string MatchupFileText(RecordStore& store) {
  std::vector<Matchup> matchups;
  int st = 0;
  bool opened = !store.entry(slot::WorkFile).dataOpen;
  if (!store.openFile(slot::WorkFile, false, st)) return "";
  for (Found f = store.firstEntry(slot::WorkFile, 1); f.found; f = store.nextEntry(slot::WorkFile, 1)) {
    Fields fields;
    std::string text;
    if (!store.readRecordFields(slot::WorkFile, f.record, text, fields, st)) continue;
    matchups.push_back(
        {FieldNumber(fields[matchup_field::First]), FieldNumber(fields[matchup_field::Second])});
  }
  if (opened) store.closeFile(slot::WorkFile);
  return WeekText(matchups);
}

bool SaveMatchup(RecordStore& store, const LeagueState& league, int32_t& record, const Matchup& m) {
  Fields fields(6);
  fields[matchup_field::FirstName] = FranchiseNameOf(league, m.first);
  fields[matchup_field::SecondName] = FranchiseNameOf(league, m.second);
  fields[matchup_field::First] = TwoDigits(m.first);
  fields[matchup_field::Second] = TwoDigits(m.second);
  int st = 0;
  if (record == 0) {
    std::string text;
    return store.addRecordWithKeys(slot::WorkFile, fields, record, text, st);
  }
  std::string old;
  if (!store.readRecord(slot::WorkFile, record, old, st)) return false;
  return store.updateRecordWithKeys(slot::WorkFile, fields, record,
                                    store.buildKeys(slot::WorkFile, old), st);
}

bool DeleteMatchup(RecordStore& store, int32_t record) {
  int st = 0;
  return store.deleteRecordWithKeys(slot::WorkFile, record, st);
}

}  // namespace pn
