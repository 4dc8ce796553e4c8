// Option 12 (purge a week's play file) and option 13 (reset the season) of the setup menu.
#include <filesystem>

#include "league/schedule.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "session/session.h"
#include "setup/setup_menu.h"

namespace pn {
namespace {

void RemoveFile(Session& s, const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(s.path(name), ec);
}

// Deletes a slot's data and index files and creates them empty (its free chain empty too).
void RecreateFile(Session& s, int slotNo) {
  s.store.closeFile(slotNo);
  const CatalogueEntry& e = s.files[slotNo];
  RemoveFile(s, e.dataFileName());
  for (int k = 1; k <= e.indexCount; ++k) RemoveFile(s, e.indexFileName(k));
  int st = 0;
  s.store.createDataFile(slotNo, true, st);
  for (int k = 1; k <= e.indexCount; ++k) s.store.createIndex(slotNo, k, true, st);
  s.store.closeFile(slotNo);
  if (e.freeChainPos > 0) s.store.setFreeChainHead(slotNo, 0);
}

// The work-file slot set up as "TEMPPLAY": the play file's layout, no indexes.
void DefineTempPlay(Session& s) {
  CatalogueEntry e = s.files[slot::PlayFile];
  e.name = "TEMPPLAY";
  e.indexCount = 0;
  e.freeChainPos = 0;
  e.dataOpen = false;
  e.indexOpen.fill(false);
  s.files[slot::WorkFile] = e;
}

bool YesNo(Session& s, const std::string& title, int& answer) {
  int current = 1;
  answer = s.ui.choiceBox(title, "Yes!No", 4, current);
  return answer != 0;
}

void ResetWeekOneLineupsPass1(Session& s) {
  DefineTempPlay(s);
  s.store.deleteWorkFile();
  int st = 0;
  if (!s.store.createDataFile(slot::WorkFile, true, st)) return;
  int box = s.ui.progressWindow("Saving Week 1 Lineups Pass 1 of 2", 3, false);
  if (s.store.openDataFile(slot::PlayFile, true, st) && s.store.openIndex(slot::PlayFile, 4, true, st)) {
    const int32_t total = std::max<int32_t>(1, s.store.countWithPrefix(slot::PlayFile, "01", 4));
    int32_t done = 0;
    for (Found f = s.store.seekKey(slot::PlayFile, 4, "01"); f.key.compare(0, 2, "01") == 0;
         f = s.store.nextEntry(slot::PlayFile, 4)) {
      Fields fields;
      std::string text;
      if (!s.store.readRecordFields(slot::PlayFile, f.record, text, fields, st)) continue;
      Fields kept(fields.size());
      for (size_t i = 1; i <= 10 && i < fields.size(); ++i) kept[i] = fields[i];
      int32_t rec = 0;
      s.store.writeRecord(slot::WorkFile, rec, s.store.buildRecord(slot::WorkFile, kept), st);
      s.ui.advanceProgress(box, total, ++done);
    }
  }
  s.store.closeFile(slot::PlayFile);
  s.store.closeDataFile(slot::WorkFile, st);
  s.ui.closeWindow(box);
}

void ResetWeekOneLineupsPass2(Session& s) {
  int st = 0;
  int box = s.ui.progressWindow("Saving Week 1 Lineups Pass 2 of 2", 3, false);
  if (s.store.openDataFile(slot::WorkFile, true, st) && s.store.openFile(slot::PlayFile, true, st)) {
    const int32_t n = s.store.recordCount(slot::WorkFile);
    for (int32_t r = 1; r <= n; ++r) {
      Fields fields;
      std::string text;
      if (!s.store.readRecordFields(slot::WorkFile, r, text, fields, st) || text[0] == '~') continue;
      int32_t rec = 0;
      std::string added;
      s.store.addRecordWithKeys(slot::PlayFile, fields, rec, added, st);
      s.ui.advanceProgress(box, n, r);
    }
  }
  s.store.closeFile(slot::PlayFile);
  s.store.deleteWorkFile();
  s.ui.closeWindow(box);
}

// Frees every player without a week-1 play record of the same name and position.
void ResetPlayerRoster(Session& s) {
  int st = 0;
  int box = s.ui.progressWindow("Resetting Player Roster", 3, false);
  if (s.store.openFile(slot::PlayerFile, true, st) && s.store.openDataFile(slot::PlayFile, true, st) &&
      s.store.openIndex(slot::PlayFile, 4, true, st)) {
    const int32_t total = std::max<int32_t>(1, s.store.recordCount(slot::PlayerFile));
    int32_t done = 0;
    // Changing a record's keys while walking index 7 would move the walk: collect first.
    std::vector<int32_t> records;
    for (Found f = s.store.firstEntry(slot::PlayerFile, 7); f.found; f = s.store.nextEntry(slot::PlayerFile, 7))
      records.push_back(f.record);
    for (int32_t r : records) {
      Fields fields;
      std::string text;
      s.ui.advanceProgress(box, total, ++done);
      if (!s.store.readRecordFields(slot::PlayerFile, r, text, fields, st)) continue;
      std::string name = fields[2].substr(0, 20);
      name.resize(20, ' ');
      std::string pos = fields[10];
      if (pos.size() < 2) pos.insert(0, 2 - pos.size(), ' ');
      if (s.store.findKey(slot::PlayFile, 4, "01" + name + pos).found) continue;
      Keys old = s.store.buildKeys(slot::PlayerFile, text);
      fields[7] = "0";
      for (int f : {6, 12, 14}) fields[static_cast<size_t>(f)].clear();
      fields[13] = "N";
      s.store.updateRecordWithKeys(slot::PlayerFile, fields, r, old, st);
    }
  }
  s.store.closeFile(slot::PlayFile);
  s.store.closeFile(slot::PlayerFile);
  s.ui.closeWindow(box);
}

}  // namespace

bool ResetSeason(Session& s) {
  LeagueState& L = s.league;
  s.ui.errorBox("If you select this option you will LOSE!all player statistics for the season.!"
                "Only select this option if you want!to start your season over from the beginning.",
                3);
  int answer = 0;
  if (!YesNo(s, "Reset Season", answer) || answer != 1) return false;
  s.reports.clearReportFiles(0);
  if (!YesNo(s, "Save Franchise Information", answer)) return false;
  const bool keepFranchises = answer == 1;
  bool keepLineups = false;
  if (!keepFranchises) {
    ClearSeasonSchedule(s.define, s.league);
  } else {
    if (!YesNo(s, "Save Week One Lineups", answer)) return false;
    keepLineups = answer == 1;
  }

  SaveCurrentWeek(s.define, L, "01");
  SaveLatestWeek(s.define, L, 1);

  int box = s.ui.progressWindow("Deleting Temporary Files", 3, false);
  for (int w = 1; w <= L.seasonLength; ++w) {
    DeleteWeekPlayFiles(s.store, w);
    s.ui.advanceProgress(box, L.seasonLength, w);
  }
  s.ui.closeWindow(box);

  if (keepLineups) ResetWeekOneLineupsPass1(s);
  if (!keepFranchises) RecreateFile(s, slot::FranchiseFile);
  RecreateFile(s, slot::RosterTransactionFile);
  RecreateFile(s, slot::PlayFile);
  if (keepLineups) ResetWeekOneLineupsPass2(s);
  ResetPlayerRoster(s);
  LoadFranchiseNames(s.store, L);
  s.ui.titleBlock("LEAGUE SET UP");
  return true;
}

}  // namespace pn
