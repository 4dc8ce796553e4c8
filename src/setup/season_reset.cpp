// Option 12 (purge a week's play file) and option 13 (reset the season) of the setup menu.
#include <filesystem>

#include "league/league_files.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "league/work_file.h"
#include "platform/status.h"
#include "session/session.h"
#include "store/store_step.h"
#include "setup/setup_menu.h"
#include "ui/help.h"

namespace pn {
namespace {

// Replaces a slot's data and index files with empty ones (its free chain empty too); in the
// reset's step the new files take the old ones' names at its end. False, with the error box,
// when a file cannot be made.
bool RecreateFile(Session& s, int slotNo) {
  const CatalogueEntry& e = s.files[slotNo];
  s.store.removeFiles(slotNo);
  int st = 0;
  bool made = s.store.createDataFile(slotNo, true, st);
  for (int k = 1; made && k <= e.indexCount; ++k) made = s.store.createIndex(slotNo, k, true, st);
  s.store.closeFile(slotNo);
  if (made && !s.store.setFreeChainHead(slotNo, 0, st)) made = false;
  if (!made)
    s.ui.errorBox("Error " + std::to_string(quotedStatus(st)) + " Creating " + e.dataFileName() + diskFullLine(st), 2);
  return made;
}

// "TEMPPLAY": the play file's layout, no indexes; it holds week 1 while the play file is emptied.
CatalogueEntry TempPlayLayout(Session& s) {
  CatalogueEntry e = s.files[slot::PlayFile];
  e.name = "TEMPPLAY";
  e.indexCount = 0;
  e.freeChainPos = 0;
  return e;
}

bool YesNo(Session& s, const std::string& title, int topic, int& answer) {
  int current = 1;
  answer = s.ui.choiceBox(title, "Yes!No", 4, current, {topic});
  return answer != 0;
}

// False when the lineups could not be kept whole: the reset must not go on to empty the play
// file. The week's records become week 1's.
bool ResetWeekOneLineupsPass1(Session& s, WorkFile& temp, int lineupsWeek) {
  int st = 0;
  if (!temp.create(st)) return false;
  bool saved = true;
  const ReadFaultWatch faults(s.store);  // a lineup not read whole is not kept
  int box = s.ui.progressWindow("Saving Week 1 Lineups Pass 1 of 2", 3, false);
  constexpr PlayIndex k = PlayIndex::WeekPlayer;
  const std::string week1 = play_key::WeekPlayer(s.store, lineupsWeek);
  if (PlayFile plays(s.store, k); plays.ok()) {
    const int32_t total = std::max<int32_t>(1, plays.countWithPrefix(k, week1));
    int32_t done = 0;
    for (Found f = plays.seek(k, week1); f.key.compare(0, week1.size(), week1) == 0;
         f = plays.next(k)) {
      PlayRecord r;
      if (!plays.read(f.record, r)) {
        if (!plays.faulted()) continue;
        saved = false;
        break;
      }
      // The lineup is kept, the week's statistics are not.
      r.quantity = {};
      r.points = {};
      r.week = "01";
      Fields kept(static_cast<size_t>(s.store.entry(slot::PlayFile).fieldCount()) + 1);
      r.toFields(kept);
      int32_t rec = 0;
      if (!s.store.writeRecord(temp.slot(), rec, s.store.buildRecord(temp.slot(), kept), st)) {
        saved = false;
        break;
      }
      s.ui.advanceProgress(box, total, ++done);
    }
  } else {
    saved = false;
  }
  temp.close();
  s.ui.closeWindow(box);
  return saved && !faults.met();
}

// False when the lineups could not be put back whole (the store showed why).
bool ResetWeekOneLineupsPass2(Session& s, WorkFile& temp) {
  int st = 0;
  bool restored = true;
  int box = s.ui.progressWindow("Saving Week 1 Lineups Pass 2 of 2", 3, false);
  if (!temp.open(st) || !s.store.openFile(slot::PlayFile, true, st)) {
    restored = false;
  } else {
    PlayFile plays(s.store);
    const int32_t n = s.store.recordCount(temp.slot());
    for (int32_t r = 1; r <= n; ++r) {
      Fields fields;
      std::string text;
      if (!s.store.readRecordFields(temp.slot(), r, text, fields, st)) {
        if (!ReadFailed(st)) continue;
        restored = false;  // the lineups stay in the temporary file
        break;
      }
      if (text[0] == '~') continue;
      if (!plays.add(PlayRecord::fromFields(fields))) {
        restored = false;  // the store showed why; the lineups stay in the temporary file
        break;
      }
      s.ui.advanceProgress(box, n, r);
    }
  }
  s.store.closeFile(slot::PlayFile);
  temp.close();
  s.ui.closeWindow(box);
  return restored;
}

// Frees every player without a week-1 play record of the same name and position. False when a
// write failed (the store showed why).
bool ResetPlayerRoster(Session& s) {
  bool reset = true;
  int box = s.ui.progressWindow("Resetting Player Roster", 3, false);
  {
    PlayerFile players(s.store);
    PlayFile plays(s.store, PlayIndex::WeekPlayer);
    if (players.ok() && plays.ok()) {
      const int32_t total = std::max<int32_t>(1, players.recordCount());
      int32_t done = 0;
      // A player or look-up that could not be read ends the pass: he is not freed on a guess.
      const ReadFaultWatch faults(s.store);
      // Changing a record's keys while walking its index would move the walk: collect first.
      std::vector<int32_t> records;
      for (Found f = players.first(PlayerIndex::NamePosition); f.found;
           f = players.next(PlayerIndex::NamePosition))
        records.push_back(f.record);
      PlayerRecord player;
      for (int32_t r : records) {
        if (faults.met()) break;
        s.ui.advanceProgress(box, total, ++done);
        if (!players.read(r, player)) continue;
        // The position as stored: his week-1 record copied it from here.
        const std::string key = play_key::WeekPlayer(s.store, 1, player.name, player.positionNumber);
        const bool kept = plays.find(PlayIndex::WeekPlayer, key).found;
        if (faults.met()) break;
        if (kept) continue;
        player.drafted = "0";
        player.reserved6.clear();
        player.releasedFrom.clear();
        player.releaseWeek.clear();
        player.released = "N";
        if (!players.update(r, player)) {  // the store showed why
          reset = false;
          break;
        }
      }
    } else {
      reset = false;
    }
  }
  s.ui.closeWindow(box);
  return reset;
}

// The reset proper as one step: the new files are made under staged names and take the old
// ones' places, and the week play files go, at its end; until then the season is as it was.
bool ResetInOneStep(Session& s, WorkFile& temp, bool keepFranchises, int lineupsWeek) {
  LeagueState& L = s.league;
  StoreStep step(s.store);
  SaveCurrentWeek(s.define, L, "01");
  SaveLatestWeek(s.define, L, 1);

  int box = s.ui.progressWindow("Deleting Temporary Files", 3, false);
  for (int w = 1; w <= L.seasonLength; ++w) {
    DeleteWeekPlayFiles(s.store, w);
    s.ui.advanceProgress(box, L.seasonLength, w);
  }
  s.ui.closeWindow(box);

  if (!(keepFranchises || RecreateFile(s, slot::FranchiseFile)) ||
      !RecreateFile(s, slot::RosterTransactionFile) || !RecreateFile(s, slot::PlayFile) ||
      !(lineupsWeek <= 0 || ResetWeekOneLineupsPass2(s, temp)) || !ResetPlayerRoster(s))
    return false;
  LoadFranchiseNames(s.store, L);
  return step.commit();
}

}  // namespace

bool ResetSeasonFiles(Session& s, bool keepFranchises, int lineupsWeek) {
  LeagueState& L = s.league;
  // Week 1 is kept first: when it cannot be, nothing of the season is reset yet. The work file
  // that holds it meanwhile is derived data, outside the step.
  WorkFile temp(s.store, TempPlayLayout(s));
  if (lineupsWeek > 0 && !ResetWeekOneLineupsPass1(s, temp, lineupsWeek)) {
    temp.remove();
    s.ui.errorBox("The Week One Lineups Could Not Be Saved!The Season Was Not Reset", 2);
    return false;
  }
  const LeagueState before = L;
  if (!ResetInOneStep(s, temp, keepFranchises, lineupsWeek)) {
    // Nothing was reset: the settings in memory go back to what the files hold.
    L = before;
    LoadFranchiseNames(s.store, L);
    temp.remove();
    s.ui.errorBox("The Season Was Not Reset", 2);
    return false;
  }
  temp.remove();
  return true;
}

bool ResetSeason(Session& s) {
  s.ui.errorBox("If you select this option you will LOSE!all player statistics for the season.!"
                "Only select this option if you want!to start your season over from the beginning.",
                3);
  int answer = 0;
  if (!YesNo(s, "Reset Season", help_topic::SetupReset, answer) || answer != 1) return false;
  s.reports.clearReportFiles(0);
  if (!YesNo(s, "Save Franchise Information", help_topic::SetupKeepFranchises, answer))
    return false;
  const bool keepFranchises = answer == 1;
  bool keepLineups = false;
  if (!keepFranchises) {
    ClearSeasonSchedule(s.define, s.league);
  } else {
    if (!YesNo(s, "Save Week One Lineups", help_topic::SetupKeepLineups, answer)) return false;
    keepLineups = answer == 1;
  }

  if (!ResetSeasonFiles(s, keepFranchises, keepLineups ? 1 : 0)) return false;
  s.ui.titleBlock("LEAGUE SET UP");
  return true;
}

}  // namespace pn
