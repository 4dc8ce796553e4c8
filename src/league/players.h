#pragma once
// The player master (PLAYERS) and the real-world team file (TEAMS): their field layouts, the
// key builders of their look-ups, and the look-ups that several areas share.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_set>

#include "league/league_files.h"
#include "store/record_store.h"

namespace pn {

// PlayerFile fields (field 1 is the record flag).
namespace player_field {
constexpr int Name = 2,            // "LAST, First", or the last name alone
    PositionCode = 3,              // the position's two-character code
    Team = 4,                      // real-world team name, as in the team file
    Reserved6 = 6,                 // emptied on release and by the season reset
    Drafted = 7,                   // "1" on a franchise, "0" free
    Reserved8 = 8,                 // "00" in a record made by the player editor
    PositionNumber = 10,           // "01".."18"
    Tag = 11,                      // random record tag, never read back
    ReleasedFrom = 12,             // franchise of the last release, two digits
    Released = 13,                 // "0" new, "N" drafted or freed, "Y" released
    ReleaseWeek = 14,              // week of the last release, two digits
    League = 15,                   // "AL" or "NL"
    TeamCode = 16,                 // team code from the team file; empty when not there
    Value = 17;                    // dollar value as decimal text; empty or "0" for none
}

// PlayerFile indexes as store index numbers (PlayerIndex names them).
namespace player_index {
constexpr int DraftedName = static_cast<int>(PlayerIndex::DraftedName),
              DraftedPosition = static_cast<int>(PlayerIndex::DraftedPosition),
              DraftedTeam = static_cast<int>(PlayerIndex::DraftedTeam),
              LeagueDraftedName = static_cast<int>(PlayerIndex::LeagueDraftedName),
              LeagueDraftedPosition = static_cast<int>(PlayerIndex::LeagueDraftedPosition),
              LeagueDraftedTeam = static_cast<int>(PlayerIndex::LeagueDraftedTeam),
              NamePosition = static_cast<int>(PlayerIndex::NamePosition),
              Released = static_cast<int>(PlayerIndex::ReleasedName),
              ReleasedPosition = static_cast<int>(PlayerIndex::ReleasedPosition),
              Position = static_cast<int>(PlayerIndex::Position);
}

// TeamFile fields and indexes.
namespace team_field {
constexpr int Code = 2, Name = 3, League = 4;
}
namespace team_index {
constexpr int Name = static_cast<int>(TeamIndex::Name),
              LeagueName = static_cast<int>(TeamIndex::LeagueName),
              Code = static_cast<int>(TeamIndex::Code);
}

// The player file's index-7 key: the name left-justified, the position right-justified.
std::string PlayerKey(const RecordStore& store, const std::string& name, int position);
// The player of that name and position (index 7, exact), or not found.
Found FindPlayer(RecordStore& store, const std::string& name, int position);

// The name field's width: a longer name is cut to it.
inline constexpr size_t kPlayerNameWidth = 20;

// "LAST, First" from the two parts, or the last name alone without a first name; cut to the
// name field's 20 characters.
std::string PlayerName(const std::string& lastName, const std::string& firstName);
// The parts of a stored name: the text before the first comma, and after the comma and the one
// blank that follows it; without a comma the whole name is the last name.
void SplitPlayerName(const std::string& name, std::string& lastName, std::string& firstName);
// A first name as names are stored: a capital, then small letters (by the code page's letters:
// "émile" gives "Émile").
std::string CapitalisedFirstName(std::string_view name);
// A typed name in the form names are stored in: the last name in capitals, a first name after the
// comma capitalised ("monroe, BILL" gives "MONROE, Bill"; "müller" "MÜLLER"), so searches find
// names typed in any letter case.
std::string PlayerNameAsStored(std::string_view typed);

// The team code of the team named so (team index 1, the name left-justified in its key); empty
// when there is no such team or the name is longer than a team name can be.
std::string TeamCodeForName(RecordStore& store, const std::string& teamName);
bool TeamNameIsValid(RecordStore& store, const std::string& teamName);
// The team name of a team code (team index 3); empty when no team has it.
std::string TeamNameForCode(RecordStore& store, const std::string& teamCode);

// Whether the player is on a franchise in the week: his play record of the week exists (play
// index 4) and its franchise field is not empty. A record of a scoring free agent does not count.
bool PlayerDraftedInWeek(RecordStore& store, int week, const std::string& name, int position);

// The same answer for a pass that asks it of every player: the week's play records are read in
// one walk of play index 4 when it is made, and each question is then answered in memory. A walk
// that could not be read to its end is known by the store's read faults (ReadFaultWatch).
class DraftedInWeek {
 public:
  DraftedInWeek(RecordStore& store, int week);
  bool contains(const std::string& name, int position) const;

 private:
  RecordStore& store_;
  int week_;
  std::unordered_set<std::string> keys_;  // index-4 keys whose first record has a franchise
};

}  // namespace pn
