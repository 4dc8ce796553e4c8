#pragma once
// The league in the working directory opened as the start-up opens it, for the command-line
// operations that work without the screen.
#include <functional>
#include <ostream>
#include <set>
#include <string>

namespace pn {

class Session;
class System;

// How a start found the league's system tables.
struct LeagueTables {
  enum Result { Opened, Corrupted, NotCompleted } result = Opened;
  bool changeCompleted = false;  // a change cut off before was completed: say so
  std::set<std::string> replayed;  // the files its journal entries wrote
  std::string failure;           // NotCompleted: why, in the words of the error box
};
// What every start does first, under the league lock and before any data file is opened: a
// change of the store cut off by a kill or a power cut completed (its journal entries replayed),
// then the catalogue and "DEFINE.DAT" opened. NotCompleted leaves the journal for the next
// start: nothing may go on over half-written files.
LeagueTables OpenLeagueTables(Session& session);
// Then, once the start has said so: the indexes of the files the replay wrote rebuilt (the cut
// step may have left keys its data never got, or data its keys never got).
void RebuildReplayedIndexes(Session& session, const LeagueTables& tables);
// The message of a completed change ("!" separates its lines).
inline constexpr const char* kChangeCompleted = "A change to the league was interrupted.!It is completed now.";

// Catalogue, settings, divisions, franchise names, positions and play types loaded. False with
// the reason when the system tables cannot be read or the league never had its first start
// (its indexes are built then, on the screen). A change completed on the way is said on `notes`.
bool OpenLeagueWithoutScreen(Session& session, std::string& message, std::ostream* notes = nullptr);

// Runs `work` on a session of the working directory without the screen (no keys to type; every
// file closed afterwards) and returns its exit status. A message box that waits for a key ends it
// with status 1 and `stopped` as the message; a status other than 0 prints the message on `err`.
int RunWithoutScreen(System& system, std::ostream& err, const std::string& stopped,
                     const std::function<int(Session&, std::string& message)>& work);

}  // namespace pn
