/*
 * Lets the user pick a real-world team or league and returns it as text for a form field. The team
 * window browses the team file, then reads the picked record again to get the name.
 */
#include "session/team_picker.h"

#include "league/players.h"
#include "session/session.h"
#include "ui/browse_window.h"

namespace pn {

std::string ChooseTeam(Session& s, bool draftLeagueOnly, int colourSet) {
  BrowseSpec b;
  b.slot = slot::TeamFile;
  const std::string& leagues = s.league.draftLeagues;
  // With one league, the browse starts at its key and keeps to entries sharing those two
  // characters. Other values give the whole file by name.
  if (draftLeagueOnly && (leagues == "A" || leagues == "N")) {
    b.index = team_index::LeagueName;
    b.startKey = leagues + "L";  // "AL" or "NL"
    b.prefixLength = 2;
  } else {
    b.index = team_index::Name;
  }
  b.title = "AVAILABLE TEAMS";
  b.fields = "020304";
  b.alignments = "111";
  b.orders = {DisplayOrder{"Team Name", b.index, 0, false, 10}};
  b.colourSet = colourSet;
  BrowseResult r = browseWindow(s.ui, s.store, b);
  if (r.key != key::Enter || r.record == 0) return "";
  std::string text;
  int st = 0;
  // A failed read gives the same empty result as Esc.
  if (!s.store.readRecord(slot::TeamFile, r.record, text, st)) return "";
  return s.store.fieldText(text, slot::TeamFile, team_field::Name);
}

std::string ChooseLeague(Session& s, int colourSet) {
  for (;;) {
    int current = 1;
    const int c = s.ui.choiceBox("Select League", "A  National!B  American", colourSet, current);
    if (c == 1) return "NL";
    if (c == 2) return "AL";
  }
}

}  // namespace pn
