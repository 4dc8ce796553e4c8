/*
 * Shows a menu of eight league files and rebuilds the indexes of the one picked, then shows the
 * menu again with the default option as it was. A choice outside the eight, such as the main menu
 * entry, ends the loop.
 */
#include "session/session.h"
#include "shell/shell.h"
#include "store/file_checks.h"

namespace pn {

void FileIndexing(Session& s) {
  struct Choice {
    const char* option;
    int slot;
  };
  static const Choice choices[] = {
      {"A!Player File", slot::PlayerFile},
      {"B!Play File", slot::PlayFile},
      {"C!Franchise File", slot::FranchiseFile},
      {"D!Team File", slot::TeamFile},
      {"E!Roster Transaction File", slot::RosterTransactionFile},
      {"F!Point Assignment File", slot::PointAssignmentFile},
      {"G!Division File", slot::DivisionFile},
      {"H!Help File", slot::HelpFile},
  };
  std::vector<std::string> options;
  for (const Choice& c : choices) options.push_back(c.option);
  options.push_back("X!MAIN MENU");

  s.league.helpContext = "FILEINDX";
  s.ui.titleBlock("FILE INDEXING");
  s.ui.keyLines(" ", " ", " ");
  int current = 1;
  for (;;) {
    int choice = s.ui.optionMenu("Select Option", options, 2, 1, 4, current, "", "F1=Help!!");
    // The ninth line is the way out. A row added to the table moves it down, so the 8 here must
    // grow too.
    if (choice < 1 || choice > 8) return;
    const Choice& c = choices[choice - 1];
    if (s.refuseChange()) continue;  // a rebuild rewrites the file's free records too
    Reindex(s.store, s.dialogs, c.slot, slotDisplayName(s.files, c.slot), true);
  }
}

}  // namespace pn
