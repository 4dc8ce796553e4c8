/*
 * Opens the league's system tables in a fixed order and lets work run on them without a screen.
 * OpenLeagueTables finishes an interrupted change and reports what it found in a LeagueTables;
 * RebuildReplayedIndexes takes the replayed file names from there. OpenLeagueWithoutScreen runs
 * both, then fills the session's league state and turns a failure into one message.
 * RunWithoutScreen supplies the session for such work and closes its files whether the work
 * returns or stops at a box.
 */
#include "session/league_open.h"

#include <cerrno>
#include <ostream>

#include "league/divisions.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "platform/screen.h"
#include "platform/script_keyboard.h"
#include "platform/status.h"
#include "session/session.h"
#include "store/file_checks.h"
#include "store/step_journal.h"

namespace pn {

LeagueTables OpenLeagueTables(Session& s) {
  LeagueTables t;
  const StepReplay replay = ReplaySteps(s.dir);
  if (replay.error != 0) {
    const int st = statusFromErrno(replay.error, status::WriteFault);
    t.result = LeagueTables::NotCompleted;
    t.failure = "A change to the league was interrupted and cannot be completed!Error " +
                std::to_string(quotedStatus(st)) + " Writing " + replay.failedFile + diskFullLine(st);
    return t;
  }
  // DEFINE.DAT is opened only once the catalogue has loaded. Either failure gives Corrupted with
  // an empty failure text, so the caller supplies the words.
  if (loadCatalogue(s.path("PNXFDATA.DAT"), s.files) != status::Ok ||
      s.define.open(s.path("DEFINE.DAT"), true) != status::Ok) {
    t.result = LeagueTables::Corrupted;
    return t;
  }
  // Set only after both tables opened, so a Corrupted result does not also report a completed
  // change.
  t.changeCompleted = replay.entries > 0;
  t.replayed = replay.files;
  return t;
}

void RebuildReplayedIndexes(Session& s, const LeagueTables& t) {
  for (int slotNo = 1; slotNo < slot::Count; ++slotNo) {
    const CatalogueEntry& e = s.files[slotNo];
    if (slotNo == slot::WorkFile || slotNo == slot::Define || slotNo == slot::WeekPlayFile || e.indexCount == 0)
      continue;
    if (t.replayed.count(e.dataFileName()) > 0)
      RebuildIndexes(s.store, s.dialogs, slotNo, slotDisplayName(s.files, slotNo));
  }
  // The week play files share one catalogue slot, which is why the loop above skips it: the slot
  // has to be pointed at each replayed week before that week's indexes are rebuilt.
  for (int week = 1; week <= 99; ++week)
    if (t.replayed.count(WeekPlayName(week) + ".DAT") > 0) {
      SetWeekPlayFile(s.store, week);
      RebuildIndexes(s.store, s.dialogs, slot::WeekPlayFile, slotDisplayName(s.files, slot::WeekPlayFile));
    }
  s.store.closeAll();
}

bool OpenLeagueWithoutScreen(Session& s, std::string& message, std::ostream* notes) {
  const LeagueTables tables = OpenLeagueTables(s);
  // As the start-up: a settings file cut short is corrupted.
  if (tables.result == LeagueTables::Opened && s.define.recordCount() < DefineFile::kRecords) {
    message = "the league's system tables are corrupted";
    return false;
  }
  if (tables.result != LeagueTables::Opened) {
    message.clear();
    if (tables.result == LeagueTables::Corrupted) message = "the league's system tables are corrupted";
    // The text was written for a box, where "!" ends a line. On one line "completed!Error" becomes
    // "completed: Error".
    for (char c : tables.failure) message += c == '!' ? std::string(": ") : std::string(1, c);
    return false;
  }
  if (tables.changeCompleted) {
    if (notes) {
      std::string text = kChangeCompleted;
      for (char& c : text)
        if (c == '!') c = ' ';
      *notes << text << "\n";
    }
    // Without `notes` only the announcement is left out; the rebuild is still needed before the
    // files are used.
    RebuildReplayedIndexes(s, tables);
  }
  // The first start of a league builds the indexes of the shipped files (with the screen).
  for (int slotNo = 1; slotNo < slot::Count; ++slotNo) {
    const CatalogueEntry& e = s.files[slotNo];
    if (slotNo == slot::WorkFile || slotNo == slot::WeekPlayFile || slotNo == slot::Define) continue;
    // Only the presence of the index files is tested, not their content. The first one missing
    // ends the opening and is named in the message.
    for (int k = 1; k <= e.indexCount; ++k)
      if (!s.fileExists(e.indexFileName(k))) {
        message = "the league's indexes are not built yet (" + e.indexFileName(k) +
                  "); start pennantry on the league once first";
        return false;
      }
  }
  LeagueState& L = s.league;
  // The loads below are not tested one by one, so the watch must stand before the first of them;
  // it is asked once at the end.
  const ReadFaultWatch faults(s.store);
  LoadLeagueSettings(s.define, L);
  DivisionSettingsAccess(s.define, L, 1);
  if (const std::string fault = SettingsFault(L); !fault.empty()) {
    message = "the league's system tables are corrupted: " + fault;
    return false;
  }
  L.todayText = TodayText(s.system);
  LoadFranchiseNames(s.store, L);
  PositionTableAccess(s.define, L, 1);
  PlayTypeTableAccess(s.define, L, 1);
  LoadPlayTypeNames(s.define, L);
  if (faults.met()) {
    message = "the league's settings or tables could not be read";
    return false;
  }
  return true;
}

int RunWithoutScreen(System& system, std::ostream& err, const std::string& stopped,
                     const std::function<int(Session&, std::string& message)>& work) {
  HeadlessScreen screen;
  ScriptKeyboard keyboard({});
  Session session(screen, keyboard, system, ".");
  std::string message;
  int rc = 1;
  try {
    rc = work(session, message);
    session.store.closeAll();
    session.define.close();
  } catch (const ScriptEnded&) {
    // A message box waited for a key that no one can type; the closing's boxes no longer wait.
    rc = 1;
    // Replaces whatever message the work had set before it was stopped.
    message = stopped;
    session.store.closeAll();
    session.define.close();
  }
  // Only a box that stopped the work is unanswered: each is named under the line that says so.
  for (const std::string& error : session.ui.unansweredErrors()) message += "\npennantry: " + error;
  if (rc != 0) err << "pennantry: " << message << "\n";
  return rc;
}

}  // namespace pn
