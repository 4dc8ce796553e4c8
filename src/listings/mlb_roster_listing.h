#pragma once
// The MLB roster: the real-world players of the player file by position or by MLB team, printed
// from the setup menu (F2) and from the report menu (report 16).
#include <string>

namespace pn {

class Session;

// The report file of screen and disk output, and the team-order work file.
inline constexpr const char* kMlbRosterFile = "MLBRSTR.PRN";
inline constexpr const char* kMlbRosterWorkFile = "RSTRTEAM";

namespace mlb_roster {
constexpr int ByPosition = 1, ByTeam = 2;               // order
constexpr int IncludeDrafted = 1, UndraftedOnly = 2;    // include-drafted answer
constexpr int American = 1, National = 2, Both = 3;     // league answer
}  // namespace mlb_roster

struct MlbRosterRequest {
  int order = mlb_roster::ByPosition;
  int drafted = mlb_roster::UndraftedOnly;
  int league = mlb_roster::Both;
  int device = 2;                        // OutputDevice: 1 printer, 2 screen, 3 disk
  std::string fileName = kMlbRosterFile; // the report file of screen and disk output
  std::string weekText = "01";           // the report week: a player on a franchise in it is
                                         // drafted; the page heading's week
  // In/out: the team-order work file was built by this dialog already, so further copies of
  // the listing (and further team-order listings of the dialog) read it again.
  bool workFileBuilt = false;
};

// PrintMlbRoster: writes the listing. False when the user aborted it (Esc while printing, or
// while the team-order work file was built: then nothing is printed) or it could not be written.
bool PrintMlbRoster(Session& session, MlbRosterRequest& request);

}  // namespace pn
