#include "session/league_open.h"

#include "league/divisions.h"
#include "league/settings.h"
#include "platform/screen.h"
#include "platform/script_keyboard.h"
#include "platform/status.h"
#include "session/session.h"

namespace pn {

bool OpenLeagueWithoutScreen(Session& s, std::string& message) {
  // As the start-up: a settings file cut short reads its missing records as blanks.
  if (loadCatalogue(s.path("PNXFDATA.DAT"), s.files) != status::Ok ||
      s.define.open(s.path("DEFINE.DAT"), true) != status::Ok ||
      s.define.recordCount() < DefineFile::kRecords) {
    message = "the league's system tables are corrupted";
    return false;
  }
  // The first start of a league builds the indexes of the shipped files (with the screen).
  for (int slotNo = 1; slotNo < slot::Count; ++slotNo) {
    const CatalogueEntry& e = s.files[slotNo];
    if (slotNo == slot::WorkFile || slotNo == slot::WeekPlayFile || slotNo == slot::Define) continue;
    for (int k = 1; k <= e.indexCount; ++k)
      if (!s.fileExists(e.indexFileName(k))) {
        message = "the league's indexes are not built yet (" + e.indexFileName(k) +
                  "); start pennantry on the league once first";
        return false;
      }
  }
  LeagueState& L = s.league;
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
