/*
 * Carries out the roster moves, each inside one StoreStep: read the records, change the play
 * records and where needed the player record, log one transaction, commit. A return before the
 * commit abandons the step, so the store keeps no half-made move. In-memory tallies change only
 * after a successful commit, which keeps them in line with the files. Position limits produce a
 * warning and never stop a move. ReadFaultWatch separates a record that is absent, which is often
 * acceptable, from one that could not be read, which ends the move.
 */
#include "league/roster_moves.h"

#include <algorithm>

#include "league/currency.h"
#include "league/franchise_balance.h"
#include "league/league_files.h"
#include "league/players.h"
#include "league/settings.h"
#include "platform/text.h"
#include "store/scoped_open.h"
#include "store/store_step.h"

namespace pn {
namespace {
constexpr int kQuestionColours = 4;
constexpr int kBusyColours = 3;

// The length test comes first because the substring start would otherwise underflow for names
// shorter than three characters.
bool endsInMan(const std::string& name) {
  return name.size() >= 3 && upper(std::string_view(name).substr(name.size() - 3)) == "MAN";
}

// The draft warning's plural: "man" becomes "men", anything else takes an "s".
std::string draftPlural(const std::string& name) {
  // "Baseman" gives "Basemen" and "Pitcher" gives "Pitchers". The new ending is lower case
  // whatever the name uses, so "BASEMAN" gives "BASEmen".
  return endsInMan(name) ? name.substr(0, name.size() - 3) + "men" : name + "s";
}

// A number as the money message writes it: a leading blank unless it is negative.
std::string signedText(int64_t n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// Guards the tally accessors, whose at() throws beyond the arrays. Slot 0 exists in both
// directions but is not counted. A player outside these ranges is still moved, just not tallied.
bool inTally(int position, int franchise) {
  return position >= 1 && position <= RosterTallies::kPositions && franchise >= 1 &&
         franchise <= RosterTallies::kFranchises;
}

std::string positionName(const LeagueState& league, int position) {
  return position >= 1 && position < static_cast<int>(league.positionNames.size())
             ? trimRight(league.positionNames[static_cast<size_t>(position)])
             : "";
}

// The array covers positions 1 to 18, while the tallies go to 20. Positions 19 and 20 therefore
// get a limit of 0, and their first player already exceeds it.
int countOf(const std::array<int, 19>& counts, int position) {
  return position >= 1 && position < static_cast<int>(counts.size())
             ? counts[static_cast<size_t>(position)]
             : 0;
}

// A move logged from the player's play record: the team named by its team code, its league.
// False when the team file could not be read (the store said so): the move is not made. The
// moves look it up before they write.
bool fromPlay(RecordStore& store, int action, const PlayRecord& r, int franchise, Transaction& move) {
  // Has to exist before the team lookup: the name alone does not tell whether the team file could
  // be read.
  const ReadFaultWatch faults(store);
  TeamFile teams(store, TeamIndex::Code);
  move = Transaction{action, r.name, r.position(), 0, franchise, teams.nameForCode(r.teamCode), r.league};
  return !faults.met();
}

// A live player-file record (a deleted one reads as nothing).
bool readPlayer(PlayerFile& players, int32_t record, PlayerRecord& out) {
  // lastText belongs to the record just read, so the deletion mark in its first character must be
  // tested before another read.
  return players.read(record, out) && !players.lastText().empty() && players.lastText()[0] != '~';
}

// The disabled-list moves: a status from the current week on, and the transaction.
bool setDisabled(RosterWork work, int franchise, int32_t playRecord, const char* status, int action) {
  StoreStep step(work.store);
  PlayFile plays(work.store);
  TransactionFile log(work.store);
  PlayRecord r;
  Transaction move;
  if (!plays.ok() || !log.ok() || !plays.read(playRecord, r) || !fromPlay(work.store, action, r, franchise, move))
    return false;
  // The status change may stop partway through the weeks. The chain then skips both log and
  // commit, and the weeks already written are dropped with the step.
  return SetStatusFromWeek(work.store, work.league, r.name, r.position(), franchise,
                           work.league.currentWeek(), status) &&
         WriteTransaction(work.store, work.league, work.system, move) && step.commit();
}

}  // namespace

// With "Outfielder", m = 2 and excess = 1 the text says "Only 2 Outfielders" and then "1
// Outfielder more than Allowed". Each half picks singular or plural from its own number, and a
// limit of zero reads "No Outfielders".
std::string DraftLimitWarning(const std::string& positionNameText, int m, int excess) {
  const std::string name = trimRight(positionNameText);
  const bool plural = m > 1 || m == 0;
  const std::string first = m == 0 ? "No " + draftPlural(name)
                                   : "Only " + std::to_string(m) + " " +
                                         (plural ? draftPlural(name) : name);
  return first + " may be Drafted in Accordance with League Rules.!" + "You have Drafted " +
         std::to_string(excess) + " " + (excess > 1 ? draftPlural(name) : name) +
         " more than Allowed.";
}

// Worded apart from the draft warning and without its "men" rule. With "Catcher", m = 1 and excess
// = 2 it says "Only 1 Catcher", then "2 Catchers more than Allowed".
std::string LineupLimitWarning(const std::string& positionNameText, int m, int excess) {
  const std::string name = trimRight(positionNameText);
  const std::string plural = m > 1 || m == 0 ? name + "s" : name;
  const std::string first = m == 0 ? "No " + plural : "Only " + std::to_string(m) + " " + plural;
  return first + " may Start in Accordance with League Rules.!" + "You Have Started " +
         std::to_string(excess) + " " + (excess > 1 ? name + "s" : name) + " more than Allowed.";
}

// Only builds the text and shows nothing. DraftPlayer does not look at money, so a caller that
// enforces the budget must ask here first.
std::string DraftMoneyRefusal(RecordStore& store, const LeagueState& league, int franchise,
                              const PlayerRecord& player) {
  if (!league.usePlayerValues) return "";
  const int64_t value = WholeDollars(player.value).whole();
  const int64_t balance = FRANBAL(store, league.currentWeekText, franchise).balance().whole();
  // Both sides are whole dollars, the same numbers the message prints. A player worth exactly the
  // balance can be drafted: 50 against 50 passes, 51 is refused.
  if (value <= balance) return "";
  return "This player is worth" + signedText(value) + " dollars.!" + "You have" +
         signedText(balance) + " dollars to spend.!" +
         "You don't have enough money to draft this player.";
}

bool DraftPlayer(RosterWork work, RosterTallies& tallies, int franchise, int32_t playerRecord) {
  RecordStore& store = work.store;
  StoreStep step(store);  // the flag, the play records and the transaction: all or none
  PlayerFile players(store);
  // PutOnFranchise opens the play file for itself; opening it here as well lets a failure show
  // before the drafted flag is written.
  ScopedOpen plays(store, slot::PlayFile);
  TransactionFile log(store);
  if (!players.ok() || !plays.ok() || !log.ok()) return false;
  PlayerRecord player;
  if (!readPlayer(players, playerRecord, player)) return false;
  player.drafted = "1";
  player.released = "N";
  // The flag is written before the play records, so a later failure relies on the uncommitted step
  // to take it back.
  if (!players.update(playerRecord, player)) return false;

  const int p = player.position();
  if (inTally(p, franchise)) {
    const int m = countOf(work.league.positionDraftCounts, p);
    // Counts this player in before he is stored: with 2 tallied and a limit of 2, after is 3 and
    // the excess 1.
    const int after = tallies.position(p, franchise) + 1;
    // Despite the setting's name, "2" is the value with which warnings are shown.
    if (work.league.suppressWarnings == "2" && after > m)
      work.dialogs.errorBox(DraftLimitWarning(positionName(work.league, p), m, after - m), 3);
  }

  const Transaction move{roster_action::Drafted, player.name, p, 0, franchise, player.team,
                         player.league};
  if (!PutOnFranchise(store, work.league, work.system, player, franchise) ||
      !WriteTransaction(store, work.league, work.system, move) || !step.commit())
    return false;
  // Counted only now, since a failed write or commit has already returned and must leave the
  // screen's numbers alone.
  if (inTally(p, franchise)) {
    ++tallies.position(p, franchise);
    ++tallies.franchise(franchise);
  }
  return true;
}

// Looks at the player's records whatever franchise they name. False can also mean that a week
// could not be read, so the caller needs its own ReadFaultWatch, started before the call.
bool PlayerHasScored(RecordStore& store, const LeagueState& league, const std::string& name,
                     int position) {
  PlayFile plays(store, PlayIndex::WeekPlayer);
  const WeekRange weeks = AffectedWeeks(league);
  PlayRecord r;
  // Compares the amount and not the text, so a stored zero is no score while any other amount is,
  // a negative one included.
  auto counts = [](const std::string& text) { return !Currency::fromText(text).isZero(); };
  // A week that could not be read ends the look (its caller watches the store's read faults).
  const ReadFaultWatch faults(store);
  for (int w = weeks.first; w <= weeks.last && !faults.met(); ++w) {
    const Found f = plays.find(PlayIndex::WeekPlayer, play_key::WeekPlayer(store, w, name, position));
    if (!f.found || !plays.read(f.record, r)) continue;
    // Every statistic and every points field, hitting as well as pitching.
    if (std::any_of(r.quantity.begin(), r.quantity.end(), counts) ||
        std::any_of(r.points.begin(), r.points.end(), counts))
      return true;
  }
  return false;
}

bool PlayerHasPlayRecords(RecordStore& store, const std::string& name, int position) {
  PlayFile plays(store, PlayIndex::PlayerWeeks);
  const std::string prefix = play_key::PlayerWeeks(store, position, name);
  // A seek can land on the key of another player when this one has no records, so the key found
  // must still begin with the position and name sought.
  const Found f = plays.seek(PlayIndex::PlayerWeeks, prefix);
  return f.found && f.key.compare(0, prefix.size(), prefix) == 0;
}

bool UndraftPlayer(RosterWork work, RosterTallies& tallies, int franchise, const std::string& name,
                   int position) {
  RecordStore& store = work.store;
  PlayerFile players(store);
  PlayFile plays(store);
  TransactionFile log(store);
  if (!players.ok() || !plays.ok() || !log.ok()) return false;
  // A record that could not be read stops the move (the store said so), whatever was done.
  const ReadFaultWatch faults(store);
  // The first choice, "Yes", is answer 1; any other answer keeps the player. The question comes
  // before the step is opened, so no step stays open while the user decides.
  if (PlayerHasScored(store, work.league, name, position) &&
      work.dialogs.choiceBox("Player Has Scored Points - Remove From Team", "Yes!No",
                             kQuestionColours, 2) != 1)
    return false;
  // An unreadable week makes PlayerHasScored return false and would skip the question, so the move
  // must not go on from there.
  if (faults.met()) return false;

  const int busy = work.dialogs.messageBox("Resetting Player Information", kBusyColours, true);
  StoreStep step(store);  // the franchise's weeks, the flag and the transaction: all or none
  // The play record holds the franchise as two digits; franchise 3 has to be compared as "03".
  const std::string own = TwoDigits(franchise);
  bool elsewhere = false;
  PlayRecord r;
  for (int w = work.league.currentWeek(); w <= work.league.latestWeek; ++w) {
    const Found f = plays.find(PlayIndex::WeekPlayer, play_key::WeekPlayer(store, w, name, position));
    if (!f.found || !plays.read(f.record, r)) {
      // A week without a record is passed over; only a read fault ends the move. The busy window
      // has to be closed by hand on every way out from here on.
      if (!faults.met()) continue;
      if (busy) work.dialogs.closeWindow(busy);
      return false;
    }
    if (r.franchise != own) {
      elsewhere = true;  // another franchise holds him that week: his drafted flag stays
      continue;
    }
    r.franchise.clear();
    // The status goes back to bench here, whereas a release empties it together with the
    // franchise.
    r.status = lineup_status::Bench;
    if (!plays.update(f.record, r)) {  // the store showed why
      if (busy) work.dialogs.closeWindow(busy);
      return false;
    }
  }

  // Team and league stay blank unless the player file supplies them below. A player missing there
  // is still taken off and logged.
  Transaction move{roster_action::Cut, name, position, 0, franchise, "", ""};
  const Found p = players.find(PlayerIndex::NamePosition, player_key::NamePosition(store, name, position));
  PlayerRecord player;
  const bool known = p.found && readPlayer(players, p.record, player);
  // A lookup that failed looks like an unknown player; without this test the cut would be logged
  // and committed with the drafted flag unchanged.
  if (faults.met()) {
    if (busy) work.dialogs.closeWindow(busy);
    return false;
  }
  if (known) {
    move.team = player.team;
    move.league = player.league;
    if (!elsewhere) {
      player.drafted = "0";
      if (!players.update(p.record, player)) {  // the store showed why
        if (busy) work.dialogs.closeWindow(busy);
        return false;
      }
    }
  }
  const bool done = WriteTransaction(store, work.league, work.system, move) && step.commit();
  if (done && inTally(position, franchise)) {
    --tallies.position(position, franchise);
    --tallies.franchise(franchise);
  }
  if (busy) work.dialogs.closeWindow(busy);
  return done;
}

bool StartPlayer(RosterWork work, RosterTallies& tallies, int franchise, int32_t playRecord) {
  StoreStep step(work.store);
  PlayFile plays(work.store);
  PlayRecord r;
  Transaction move;
  // Reads the team name before anything is written, so an unreadable team file stops the move with
  // the record untouched.
  if (!plays.ok() || !plays.read(playRecord, r) ||
      !fromPlay(work.store, roster_action::OffTheBench, r, franchise, move))
    return false;
  const int p = r.position();
  if (inTally(p, franchise)) {
    const int m = countOf(work.league.positionStartCounts, p);
    // On this screen the tally holds starters, not everyone on the roster, and is measured against
    // the start count. The record's present status is not looked at, so the caller must pass a
    // player who is not starting yet, or he is counted twice.
    const int after = tallies.position(p, franchise) + 1;
    if (work.league.suppressWarnings == "2" && after > m)
      work.dialogs.errorBox(LineupLimitWarning(positionName(work.league, p), m, after - m), 2);
  }
  r.status = lineup_status::Starting;
  if (!plays.update(playRecord, r) || !WriteTransaction(work.store, work.league, work.system, move) ||
      !step.commit())
    return false;
  if (inTally(p, franchise)) ++tallies.position(p, franchise);
  return true;
}

bool BenchPlayer(RosterWork work, RosterTallies& tallies, int franchise, int32_t playRecord) {
  StoreStep step(work.store);
  PlayFile plays(work.store);
  PlayRecord r;
  Transaction move;
  if (!plays.ok() || !plays.read(playRecord, r) || !fromPlay(work.store, roster_action::Benched, r, franchise, move))
    return false;
  // No limit applies to the bench, so there is no warning. As with starting, the status before is
  // not checked and the tally drops by one in any case.
  r.status = lineup_status::Bench;
  if (!plays.update(playRecord, r) || !WriteTransaction(work.store, work.league, work.system, move) ||
      !step.commit())
    return false;
  if (inTally(r.position(), franchise)) --tallies.position(r.position(), franchise);
  return true;
}

bool TradePlayer(RosterWork work, const std::string& name, int position, int from, int to) {
  RecordStore& store = work.store;
  PlayerFile players(store);
  ScopedOpen plays(store, slot::PlayFile);
  TransactionFile log(store);
  if (!players.ok() || !plays.ok() || !log.ok()) return false;
  const Found p =
      players.find(PlayerIndex::NamePosition, player_key::NamePosition(store, name, position));
  PlayerRecord player;
  // An unreadable record ends in the same message as a missing one. The busy window and the step
  // are not open yet, so a plain return is enough.
  if (!p.found || !readPlayer(players, p.record, player)) {
    work.dialogs.errorBox("Can't find " + name + " in the line up", 2);
    return false;
  }
  const int busy = work.dialogs.messageBox("TRADING " + name, kBusyColours, true);
  StoreStep step(store);  // both franchises' weeks and the transaction: all or none
  // He arrives benched in every affected week, whatever he was on the other franchise.
  const Transaction move{roster_action::Traded, player.name, player.position(), to, from,
                         player.team, player.league};
  // Only the receiving franchise is needed to move him, because his existing records are
  // overwritten; the giving one goes just into the log, as the transaction's main franchise. His
  // drafted flag stays, since he is still on a roster. No tallies are passed in, so any the caller
  // holds remain as they were.
  const bool ok = PutOnFranchise(store, work.league, work.system, player, to) &&
                  WriteTransaction(store, work.league, work.system, move) && step.commit();
  if (busy) work.dialogs.closeWindow(busy);
  return ok;
}

bool ReleasePlayer(RosterWork work, int franchise, int32_t playRecord) {
  RecordStore& store = work.store;
  StoreStep step(store);  // his weeks, his player record and the transaction: all or none
  PlayerFile players(store);
  PlayFile plays(store);
  TransactionFile log(store);
  PlayRecord r;
  Transaction move;
  // The play record is copied before its weeks are emptied; name and position are still needed
  // afterwards to find the player record.
  if (!players.ok() || !plays.ok() || !log.ok() || !plays.read(playRecord, r) ||
      !fromPlay(store, roster_action::Waived, r, franchise, move))
    return false;
  const ReadFaultWatch faults(store);  // a read that failed stops the move there
  // The empty status makes SetStatusFromWeek clear the franchise too. A false result is kept in
  // ok, and the final chain then prevents the log entry and the commit.
  bool ok = SetStatusFromWeek(store, work.league, r.name, r.position(), franchise,
                              work.league.currentWeek(), "");
  const Found p = players.find(PlayerIndex::NamePosition,
                               player_key::NamePosition(store, r.name, r.position()));
  PlayerRecord player;
  const bool known = p.found && readPlayer(players, p.record, player);
  // Tells an unreadable player record from an absent one. An absent one does not prevent the
  // release: his weeks are emptied and the move logged without the release marks.
  if (faults.met()) return false;
  if (known) {
    player.reserved6.clear();
    player.drafted = "0";
    player.releasedFrom = TwoDigits(franchise);
    player.released = "Y";
    player.releaseWeek = work.league.currentWeekText;
    // Here ok stands first, so the player record is not written once a week has failed.
    ok = ok && players.update(p.record, player);
  }
  return ok && WriteTransaction(store, work.league, work.system, move) && step.commit();
}

bool PutOnDisabledList(RosterWork work, int franchise, int32_t playRecord) {
  return setDisabled(work, franchise, playRecord, lineup_status::Disabled, roster_action::PlacedOnDl);
}

// He returns to the bench even if he was starting before he went on the list, because the earlier
// status is not kept.
bool ActivatePlayer(RosterWork work, int franchise, int32_t playRecord) {
  return setDisabled(work, franchise, playRecord, lineup_status::Bench, roster_action::TakenOffDl);
}

}  // namespace pn
