#include "session/session.h"
#include "shell/shell.h"
#include "store/file_checks.h"

namespace pn {

void FileIndexing(Session& s) {
  struct Choice {
    const char* option;
    int slot;
    const char* display;
  };
  static const Choice choices[] = {
      {"A!Player File", slot::PlayerFile, "PLAYER FILE"},
      {"B!Play File", slot::PlayFile, "PLAY FILE"},
      {"C!Franchise File", slot::FranchiseFile, "FRANCHISE FILE"},
      {"D!Team File", slot::TeamFile, "TEAM FILE"},
      {"E!Roster Transaction File", slot::RosterTransactionFile, "ROSTER TRANSACTION FILE"},
      {"F!Point Assignment File", slot::PointAssignmentFile, "POINT ASSIGNMENT FILE"},
      {"G!Division File", slot::DivisionFile, "DIVISION FILE"},
      {"H!Help File", slot::HelpFile, "HELP FILE"},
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
    if (choice < 1 || choice > 8) return;
    const Choice& c = choices[choice - 1];
    Reindex(s.store, s.dialogs, c.slot, c.display, true);
  }
}

}  // namespace pn
