// "RELEASE A PLAYER": a franchise's players beside the players released so far; Enter waives the
// highlighted player at once.
#include "league/league_files.h"
#include "league/roster.h"
#include "league/roster_moves.h"
#include "roster/lineup_notice.h"
#include "roster/roster_panes.h"
#include "roster/season_screens.h"
#include "session/session.h"

namespace pn {
namespace {
namespace topic {
constexpr int FranchiseMenu = 31, Roster = 32, Released = 33;
}
constexpr const char* kPrompt = "Enter Player Name to Find";
constexpr const char* kHelpLine = "F1=Help!ESC=Select Franchise!";
}  // namespace

void RunReleases(Session& s) {
  const RosterWork work{s.store, s.dialogs, s.league, s.system};
  ForEachChosenFranchise(s, "RELEASE A PLAYER", topic::FranchiseMenu, [&](int f) {
    // The prefix stops at the franchise and names no status, so starters and benched players are
    // listed together.
    RosterPane roster = PlayPane(
        FranchiseTitle(s, f, ""),
        play_key::WeekFranchiseStatusName(s.store, s.league.currentWeekText, f),
        IndexNumber(PlayIndex::WeekFranchiseStatusName),
        IndexNumber(PlayIndex::WeekFranchiseStatusPosition), kPrompt,
        {" ", kHelpLine, EnterLabel("=Waive Player!F9=Sort Order!F10=Search")}, topic::Roster);
    // The released players of the player file: released flag "Y", by name or by position.
    RosterPane released;
    // This window reads the player file, not the play file, so its record numbers mean nothing to
    // ReleasePlayer or to the read of a play record below.
    released.slot = slot::PlayerFile;
    released.title = "Players on Release";
    released.heading = "Player!PN";
    released.fields = "0203";
    released.widths = "2002";
    released.prefix = released.startKey = "Y";
    // The first order has a prompt, so F10 asks for a name; the second has none, so F10 offers the
    // position list.
    released.orders = {{IndexNumber(PlayerIndex::ReleasedName), kPrompt, true},
                       {IndexNumber(PlayerIndex::ReleasedPosition), ""}};
    released.keyLines = {" ", kHelpLine,
                         std::string("F9=Sort Order!F10=Search!") + kLeftSymbol + "=Fran Window"};
    released.helpTopic = topic::Released;
    RosterPanes panes(s, roster, released);
    RunPanes(panes, [&](int side, const PaneResult& r) {
      // Enter counts in the franchise window alone: a record number from the right window belongs
      // to another file.
      if (side != 0 || r.key != key::Enter || r.record == 0) return;
      // The play record is read before the release, so that the status and position tested
      // afterwards are the ones the player had while still on the franchise.
      PlayRecord play;
      if (!PlayFile(s.store).read(r.record, play)) return;
      // The release runs first and its result decides: a refused or failed one gives no warning,
      // nor does the release of a player who was not starting.
      if (ReleasePlayer(work, f, r.record) && play.status == lineup_status::Starting)
        SayLineupShort(s, f, play.position());
    });
  });
}

}  // namespace pn
