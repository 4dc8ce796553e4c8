/*
 * Keeps the league's division names and season settings in the define file, and tells which
 * franchises belong to each division. DivisionSettingsAccess moves the settings between the file
 * and LeagueState. DivisionMembers then goes by the division mode held there: mode 1 takes the
 * fixed split of SystemDivisionMembers, mode 2 reads the division file, and others have no
 * divisions. Members come as one string per division, two characters for each franchise, with
 * division 1 at index 0, while divisionNames counts from 1.
 */
#include "league/divisions.h"

#include <algorithm>

#include "league/league_files.h"
#include "league/settings.h"
#include "store/record_store.h"

namespace pn {

// Mode 1 loads the settings and mode 2 saves them. The limits in between apply to every mode, so
// saving also corrects the values in memory.
void DivisionSettingsAccess(DefineFile& define, LeagueState& s, int mode) {
  using namespace define_record;
  if (mode == 1) {
    int k = 0;
    s.divisionNames.fill("");
    for (int r = 0; r < 2; ++r) {
      std::string rec = define.read(DivisionNames + r);
      for (int i = 0; i < 4; ++i) {
        // Eight names lie in two records of four 20-column fields. Blank fields are closed up on
        // loading: names in fields 1 and 3 become divisions 1 and 2.
        std::string name = trimRight(rec.substr(static_cast<size_t>(i * 20), 20));
        if (!name.empty()) s.divisionNames[static_cast<size_t>(++k)] = name;
      }
    }
    std::string rec = define.read(DivisionSettings);
    s.divisionMode = FieldNumber(rec.substr(0, 1));
    s.playoffWeeks = s.divisionMode == 1 ? FieldNumber(rec.substr(1, 2)) : 0;
    s.customSchedule = rec[3] == '1';
    s.firstPlayoffWeek = FieldNumber(rec.substr(4, 2));
    s.lastPlayoffWeek = FieldNumber(rec.substr(6, 2));
    // Blank columns (a league that never set it) mean the standard 26 weeks; "00" is kept.
    const std::string length = rec.substr(8, 2);
    s.seasonLength = length == "  " ? 26 : FieldNumber(length);
  }
  // Playoff weeks cannot lie past the season's end: with a season of 14 weeks, a last playoff week
  // of 16 becomes 14. The season length must therefore be read first.
  s.firstPlayoffWeek = std::min(s.firstPlayoffWeek, s.seasonLength);
  s.lastPlayoffWeek = std::min(s.lastPlayoffWeek, s.seasonLength);
  if (s.divisionMode != 1) s.playoffWeeks = 0;
  if (mode != 2) return;
  for (int r = 0; r < 2; ++r) {
    std::string rec(DefineFile::kTextLength, ' ');
    for (int i = 0; i < 4; ++i)
      placeAt(rec, i * 20 + 1, s.divisionNames[static_cast<size_t>(r * 4 + i + 1)].substr(0, 20));
    define.write(DivisionNames + r, rec);
  }
  // The columns must match the reading above; placeAt counts them from 1 and substr from 0, so
  // column 9 here is offset 8 there.
  std::string rec(DefineFile::kTextLength, ' ');
  placeAt(rec, 1, s.divisionMode == 1 ? "1" + std::to_string(s.playoffWeeks).substr(0, 1)
                                      : (s.divisionMode == 2 ? "2" : "00"));
  placeAt(rec, 4, s.customSchedule ? "1" : "0");
  placeAt(rec, 5, TwoDigits(s.firstPlayoffWeek));
  placeAt(rec, 7, TwoDigits(s.lastPlayoffWeek));
  placeAt(rec, 9, TwoDigits(s.seasonLength));
  define.write(DivisionSettings, rec);
  define.commit();
}

// Gives lists for even counts from 8 to 16 and none for others. Franchises are dealt out in turn
// to two, three or four divisions; with 14 the last one goes to the third division, making 5, 4
// and 5.
std::vector<std::string> SystemDivisionMembers(int n) {
  if (n < 8 || n > 16 || n % 2 != 0) return {};
  std::vector<std::vector<int>> lists;
  switch (n) {
    case 8: lists = {{1, 3, 5, 7}, {2, 4, 6, 8}}; break;
    case 10: lists = {{1, 3, 5, 7, 9}, {2, 4, 6, 8, 10}}; break;
    case 12: lists = {{1, 4, 7, 10}, {2, 5, 8, 11}, {3, 6, 9, 12}}; break;
    case 14: lists = {{1, 4, 7, 10, 13}, {2, 5, 8, 11}, {3, 6, 9, 12, 14}}; break;
    default: lists = {{1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11, 15}, {4, 8, 12, 16}}; break;
  }
  std::vector<std::string> out;
  for (const auto& l : lists) {
    std::string text;
    for (int f : l) text += TwoDigits(f);
    out.push_back(text);
  }
  return out;
}

std::vector<std::string> DivisionMembers(RecordStore& store, const LeagueState& s) {
  if (s.divisionMode == 1) {
    int n = 0;
    // Only the number of named franchises counts, so the split relies on them being numbered from
    // 1 without gaps.
    for (int i = 1; i <= 16; ++i) n += !trimRight(s.franchiseNames[static_cast<size_t>(i)]).empty();
    return SystemDivisionMembers(n);
  }
  if (s.divisionMode != 2) return {};
  std::vector<std::string> lists;
  constexpr DivisionIndex k = DivisionIndex::Franchise;
  DivisionFile divisions(store);
  if (!divisions.ok()) return {};
  DivisionRecord d;
  for (Found f = divisions.first(k); f.found; f = divisions.next(k)) {
    // A single unreadable record is passed over; a fault of the file ends the loop, and the lists
    // gathered so far are returned.
    if (!divisions.read(f.record, d)) {
      if (divisions.faulted()) break;  // its users watch the store's read faults
      continue;
    }
    const int division = FieldNumber(d.division);
    // Numbers beyond the franchise count ("0") are no members.
    if (division < 1 || division > 8 || d.inUse == "0") continue;
    // Grows to the highest division met, so divisions without members before it stay as empty
    // strings: a lone member of division 3 gives three entries.
    if (static_cast<int>(lists.size()) < division) lists.resize(static_cast<size_t>(division));
    lists[static_cast<size_t>(division - 1)] += TwoDigits(FieldNumber(d.franchise));
  }
  return lists;
}

}  // namespace pn
