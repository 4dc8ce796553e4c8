/*
 * Fits one browse of the player file to its callers' titles and column headings, and puts the key
 * line area back before it hands over the chosen record.
 */
#include "scoring/player_choice.h"

#include "league/players.h"
#include "session/session.h"
#include "ui/browse_window.h"
#include "ui/ui_text.h"

namespace pn {

int32_t ChoosePlayer(Session& s, const std::string& title, const std::string& heading,
                     const std::string& keyLine) {
  // A closing "!" leaves an empty last piece that is no column: "Player!PN!" counts 2, which takes
  // "0203" from the field list.
  const size_t columns = splitBang(heading).size() - (heading.ends_with("!") ? 1 : 0);
  BrowseSpec b;
  b.slot = slot::PlayerFile;
  b.index = player_index::NamePosition;
  b.title = title;
  b.heading = heading;
  // Name, position code, team, league: as many as the heading names.
  b.fields = std::string("02030415").substr(0, 2 * columns);
  b.alignments = std::string(columns, '1');
  b.orders = {DisplayOrder{"Player Name", player_index::NamePosition, 20, false, 20, PlayerNameAsStored}};
  b.colourSet = 4;
  const ScreenRect keys = s.ui.screen().save(23, 1, 25, 80);
  s.ui.keyLines(" ", " ", keyLine);
  const BrowseResult r = browseWindow(s.ui, s.store, b);
  s.ui.screen().restore(keys);
  return r.key == key::Enter ? r.record : 0;
}

}  // namespace pn
