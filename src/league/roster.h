#pragma once
// The roster model: a franchise's roster is the week-by-week play records (PLAYFILE) that name it,
// every move is logged in the roster transaction file (TRANSACT), and the player master carries
// only a drafted flag. These are the record forms, the weeks a move covers, and the routines that
// the roster screens, the weekly update and the reports share.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "league/league_files.h"
#include "league/league_state.h"
#include "store/dialogs.h"
#include "store/record_store.h"

namespace pn {

class System;

// PlayFile fields (field 1 is the record flag); 11..66 hold the week's statistics and points.
namespace play_field {
constexpr int Name = 2, PositionCode = 3,
              Franchise = 4,       // two digits; empty when the player is on no franchise
              Status = 5,          // lineup status, see lineup_status
              Week = 6, PositionNumber = 7,
              Tag = 8,             // random record tag, never read back
              League = 9, TeamCode = 10,
              FirstQuantity = 11,  // quantities of play types 1 to 12 are fields 11..22
              Count = 66;
}

// PlayFile indexes as store index numbers (PlayIndex names them).
namespace play_index {
constexpr int WeekFranchiseStatusName = static_cast<int>(PlayIndex::WeekFranchiseStatusName),
              WeekFranchiseStatusPosition = static_cast<int>(PlayIndex::WeekFranchiseStatusPosition),
              WeekFranchiseName = static_cast<int>(PlayIndex::WeekFranchiseName),
              WeekPlayer = static_cast<int>(PlayIndex::WeekPlayer),
              PlayerWeeks = static_cast<int>(PlayIndex::PlayerWeeks),
              WeekFranchisePosition = static_cast<int>(PlayIndex::WeekFranchisePosition),
              NamePositionWeek = static_cast<int>(PlayIndex::NamePositionWeek);
}

// LineupStatus: on the roster, starting, on the disabled list; empty together with the franchise
// once the player was released.
namespace lineup_status {
inline constexpr const char* Bench = "0";
inline constexpr const char* Starting = "1";
inline constexpr const char* Disabled = "3";
}

// RosterTransactionFile fields.
namespace transaction_field {
constexpr int Week = 2, Action = 3, Name = 4, Position = 5, SecondFranchise = 6, Franchise = 7,
              Team = 8, Date = 9, Time = 10, League = 11;
}

// Action codes of the transaction log.
namespace roster_action {
constexpr int Drafted = 1, Cut = 2, Traded = 3, Waived = 4, OffTheBench = 5, Benched = 6,
              PlacedOnDl = 7, TakenOffDl = 8;
}
// The word the transaction report prints for an action (13 characters); blanks for none.
std::string ActionText(int action);

// Four random digits: INT(r * 86400 + 1) for r uniform in [0, 1), as "0000" + its text cut to the
// last four characters.
std::string RecordTag(System& system);

// The weeks a roster move made now applies to: the current week up to LatestWeek, not past the
// season. Empty (first > last) when the current week lies beyond them.
struct WeekRange {
  int first = 1, last = 0;
  bool empty() const { return first > last; }
};
WeekRange AffectedWeeks(const LeagueState& league);

// Blanks a play record text's statistics and points (fields 11 to 66, to the end of the record);
// false when they were blank already.
bool BlankPlayStatistics(const RecordStore& store, std::string& text);

// The play index-4 key of a player in a week: week (two digits), name, position.
std::string PlayRecordKey(const RecordStore& store, int week, const std::string& name, int position);
// The player's play record of the week, or not found.
Found FindPlayRecord(RecordStore& store, int week, const std::string& name, int position);

// CURRFRAN: the franchise field of the player's play record of the week as stored ("03"); empty
// when he has no record or the record names no franchise.
std::string CURRFRAN(RecordStore& store, int week, const std::string& name, int position);

// A new play record for the player in a week on a franchise, benched: statistics and points
// blank.
PlayRecord NewPlayRecord(const PlayerRecord& player, int week, int franchise, const std::string& tag);

// Puts the player on a franchise, benched, in every affected week: his
// record of a week is rewritten, or created when he has none (a draft, a trade into a franchise).
// False when a record could not be written (the store has reported it; the other weeks are done).
bool PutOnFranchise(RecordStore& store, const LeagueState& league, System& system,
                    const PlayerRecord& player, int franchise);

// The tallies of the roster screens, in memory only; position 1..20, franchise 1..16.
struct RosterTallies {
  static constexpr int kPositions = 20, kFranchises = 16;
  std::array<std::array<int, kFranchises + 1>, kPositions + 1> positions{};
  std::array<int, kFranchises + 1> franchises{};
  int& position(int p, int f) { return positions.at(static_cast<size_t>(p)).at(static_cast<size_t>(f)); }
  int& franchise(int f) { return franchises.at(static_cast<size_t>(f)); }
};

// LoadTallies ("Setting Up Franchise Teams"), draft mode: for every franchise the players of
// each position and in all in the current week. False when the play file could not be read.
bool LoadTallies(RecordStore& store, Dialogs& dialogs, const LeagueState& league,
                 RosterTallies& tallies);
// The lineup screen's tally of one franchise: its starters of each position in the current week.
// False when the play file could not be read (the store has said so): the tally is short.
bool LoadStarterTally(RecordStore& store, const LeagueState& league, int franchise,
                      RosterTallies& tallies);

// RSTRSTR: sets every player's drafted flag from the week's rosters ("1" when his play record of
// the week names a franchise, "0" otherwise). With progress shown, Esc asks "Abort Process"; false
// when the user aborted or a file could not be read (the players done so far keep their new
// flag; no flag is written after a failed read). beforeFirstWrite, when
// given, is asked once before the first flag is written; false stops the pass there.
bool RSTRSTR(RecordStore& store, Dialogs& dialogs, int week, bool showProgress,
             const std::function<bool()>& beforeFirstWrite = {});

// Sets the lineup status of the player's play records on the franchise from the first week to
// LatestWeek; an empty status also empties the franchise (a release). Weeks without his record on
// that franchise are skipped. False when a record could not be written.
bool SetStatusFromWeek(RecordStore& store, const LeagueState& league, const std::string& name,
                       int position, int franchise, int firstWeek, const std::string& status);

// One roster move as the transaction log keeps it.
struct Transaction {
  int action = 0;           // roster_action
  std::string name;
  int position = 0;
  int secondFranchise = 0;  // a trade: the franchise receiving the player; 0 otherwise
  int franchise = 0;        // the franchise making the move (for a trade, giving the player)
  std::string team;         // real-world team name
  std::string league;       // "AL" or "NL"
};

// WriteTransaction: appends the move, dated with the current week and the clock. The date is the
// day number of the system date (days from 30 December 1899), the time the seconds since
// midnight, so a week's moves sort in the order they were made.
bool WriteTransaction(RecordStore& store, const LeagueState& league, System& system,
                      const Transaction& move);

}  // namespace pn
