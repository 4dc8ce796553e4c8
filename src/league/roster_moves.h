#pragma once
// The roster moves: drafting and de-selecting, starting and benching, trades, releases and the
// disabled list. Each covers its weeks of the roster model (a lineup change the current week
// only, every other move the current week to the latest), keeps the screen's tallies where it has
// them and logs one transaction. What a move shows (limit warnings, the scored-player question, busy windows) goes
// through Dialogs, so the screens and the demo generator share one routine.
#include <cstdint>
#include <string>

#include "league/league_files.h"
#include "league/league_state.h"
#include "league/roster.h"
#include "store/dialogs.h"
#include "store/record_store.h"

namespace pn {

class System;

// What every roster move works with.
struct RosterWork {
  RecordStore& store;
  Dialogs& dialogs;
  const LeagueState& league;
  System& system;
};

// The draft-limit warning: m is the position's draft count, excess the players drafted beyond it
// with this one. A name ending in "man" (any case) turns it into "men" where a plural is due.
std::string DraftLimitWarning(const std::string& positionName, int draftCount, int excess);

// The refusal shown when the franchise cannot afford the player in the
// current week; empty when it can, or when player values are not used.
std::string DraftMoneyRefusal(RecordStore& store, const LeagueState& league, int franchise,
                              const PlayerRecord& player);

// DraftPlayer: puts the player of a player-file record on the franchise, benched, from the current
// week to the latest: his drafted flag set, his play records of those weeks written (rewritten
// when they exist), the tallies counted up, a "DRAFTED" transaction logged. Over the position's
// draft count it warns (when warnings are shown) and drafts all the same. False when the player
// record could not be read or a write failed (the store has reported it).
bool DraftPlayer(RosterWork work, RosterTallies& tallies, int franchise, int32_t playerRecord);

// Whether any of the player's play records of the affected weeks holds a statistic or points.
bool PlayerHasScored(RecordStore& store, const LeagueState& league, const std::string& name,
                     int position);

// Whether the player has any play record at all, in any week.
bool PlayerHasPlayRecords(RecordStore& store, const std::string& name, int position);

// UndraftPlayer ("De-Select Player", "Reverse Pick"): takes the player off the franchise from the
// current week to the latest. A player who has scored is removed only after the user agrees. His
// drafted flag is cleared unless another franchise holds him in one of those weeks; the tallies
// are counted down and a "CUT" transaction logged. False when nothing was changed (the user kept
// him, or the files could not be opened); write failures are reported by the store.
bool UndraftPlayer(RosterWork work, RosterTallies& tallies, int franchise, const std::string& name,
                   int position);

// The lineup warning: m is the position's start count, excess the starters beyond it with this
// one. Plurals take an "s" only.
std::string LineupLimitWarning(const std::string& positionName, int startCount, int excess);

// Start and bench a player of the franchise: his play record of the current week only (a
// record number of the week's lineup), the starter tally counted, an "OFF THE BENCH" or
// "BENCHED" transaction. Starting past the position's start count warns (when warnings are
// shown) and starts him all the same.
bool StartPlayer(RosterWork work, RosterTallies& tallies, int franchise, int32_t playRecord);
bool BenchPlayer(RosterWork work, RosterTallies& tallies, int franchise, int32_t playRecord);

// TradePlayer: moves the player from franchise `from` to `to` from the current week to the
// latest; he arrives benched in each, and his record of a week without one is created. A player
// missing from the player file is not traded ("Can't find " + name + " in the line up").
bool TradePlayer(RosterWork work, const std::string& name, int position, int from, int to);

// Releases the player of a play record of the current week from the franchise: his records of
// that week and later lose franchise and status, his player record is marked released from the
// franchise in this week and no longer drafted, a "WAIVED" transaction is logged.
bool ReleasePlayer(RosterWork work, int franchise, int32_t playRecord);

// Puts the player of a play record of the current week on the disabled list, or takes him off
// it, from the current week to the latest.
bool PutOnDisabledList(RosterWork work, int franchise, int32_t playRecord);
bool ActivatePlayer(RosterWork work, int franchise, int32_t playRecord);

}  // namespace pn
