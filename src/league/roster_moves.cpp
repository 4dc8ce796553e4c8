#include "league/roster_moves.h"

#include <cctype>

#include "league/currency.h"
#include "league/franchise_balance.h"
#include "league/players.h"
#include "league/settings.h"
#include "store/scoped_open.h"

namespace pn {
namespace {
constexpr int kQuestionColours = 4;
constexpr int kBusyColours = 3;

std::string withoutTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool endsInMan(const std::string& name) {
  if (name.size() < 3) return false;
  std::string tail = name.substr(name.size() - 3);
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail == "MAN";
}

// The draft warning's plural: "man" becomes "men", anything else takes an "s".
std::string draftPlural(const std::string& name) {
  return endsInMan(name) ? name.substr(0, name.size() - 3) + "men" : name + "s";
}

// A number as the money message writes it: a leading blank unless it is negative.
std::string signedText(int64_t n) { return (n >= 0 ? " " : "") + std::to_string(n); }

bool inTally(int position, int franchise) {
  return position >= 1 && position <= RosterTallies::kPositions && franchise >= 1 &&
         franchise <= RosterTallies::kFranchises;
}

std::string positionName(const LeagueState& league, int position) {
  return position >= 1 && position < static_cast<int>(league.positionNames.size())
             ? withoutTrailingBlanks(league.positionNames[static_cast<size_t>(position)])
             : "";
}

int draftCount(const LeagueState& league, int position) {
  return position >= 1 && position < static_cast<int>(league.positionDraftCounts.size())
             ? league.positionDraftCounts[static_cast<size_t>(position)]
             : 0;
}

bool readPlayer(RecordStore& store, int32_t record, std::string& text, Fields& fields) {
  int st = 0;
  return store.readRecordFields(slot::PlayerFile, record, text, fields, st) && !text.empty() &&
         text[0] != '~' && fields.size() > static_cast<size_t>(player_field::Value);
}

// Sets the player's drafted flag (and the released flag, when given) with its index entries.
bool writeDrafted(RecordStore& store, int32_t record, const std::string& text, Fields& fields,
                  const char* drafted, const char* released) {
  fields[player_field::Drafted] = drafted;
  if (released) fields[player_field::Released] = released;
  int st = 0;
  return store.updateRecordWithKeys(slot::PlayerFile, fields, record,
                                    store.buildKeys(slot::PlayerFile, text), st);
}
}  // namespace

std::string DraftLimitWarning(const std::string& positionNameText, int m, int excess) {
  const std::string name = withoutTrailingBlanks(positionNameText);
  const bool plural = m > 1 || m == 0;
  const std::string first = m == 0 ? "No " + draftPlural(name)
                                   : "Only " + std::to_string(m) + " " +
                                         (plural ? draftPlural(name) : name);
  return first + " may be Drafted in Accordance with League Rules.!" + "You have Drafted " +
         std::to_string(excess) + " " + (excess > 1 ? draftPlural(name) : name) +
         " more than Allowed.";
}

std::string DraftMoneyRefusal(RecordStore& store, const LeagueState& league, int franchise,
                              const Fields& player) {
  if (!league.usePlayerValues) return "";
  const std::string valueText =
      player.size() > static_cast<size_t>(player_field::Value) ? player[player_field::Value] : "";
  const int64_t value = WholeDollars(valueText).whole();
  const int64_t balance = FRANBAL(store, league.currentWeekText, franchise).balance().whole();
  if (value <= balance) return "";
  return "This player is worth" + signedText(value) + " dollars.!" + "You have" +
         signedText(balance) + " dollars to spend.!" +
         "You don't have enough money to draft this player.";
}

bool DraftPlayer(RosterWork work, RosterTallies& tallies, int franchise, int32_t playerRecord) {
  RecordStore& store = work.store;
  ScopedOpen players(store, slot::PlayerFile);
  ScopedOpen plays(store, slot::PlayFile);
  ScopedOpen log(store, slot::RosterTransactionFile);
  if (!players.ok() || !plays.ok() || !log.ok()) return false;
  std::string text;
  Fields player;
  if (!readPlayer(store, playerRecord, text, player)) return false;
  if (!writeDrafted(store, playerRecord, text, player, "1", "N")) return false;

  const int p = FieldNumber(player[player_field::PositionNumber]);
  if (inTally(p, franchise)) {
    const int m = draftCount(work.league, p);
    const int after = tallies.position(p, franchise) + 1;
    if (work.league.suppressWarnings == "2" && after > m)
      work.dialogs.errorBox(DraftLimitWarning(positionName(work.league, p), m, after - m), 3);
    ++tallies.position(p, franchise);
    ++tallies.franchise(franchise);
  }

  bool ok = PutOnFranchise(store, work.league, work.system, player, franchise);
  const Transaction move{roster_action::Drafted, player[player_field::Name], p, 0, franchise,
                         player[player_field::Team], player[player_field::League]};
  return WriteTransaction(store, work.league, work.system, move) && ok;
}

bool PlayerHasScored(RecordStore& store, const LeagueState& league, const std::string& name,
                     int position) {
  ScopedOpen plays(store, slot::PlayFile);
  const WeekRange weeks = AffectedWeeks(league);
  std::string text;
  Fields fields;
  int st = 0;
  for (int w = weeks.first; w <= weeks.last; ++w) {
    const Found f = FindPlayRecord(store, w, name, position);
    if (!f.found || !store.readRecordFields(slot::PlayFile, f.record, text, fields, st)) continue;
    // Every statistic and every points field, hitting as well as pitching.
    for (size_t i = play_field::FirstQuantity; i < fields.size(); ++i)
      if (!Currency::fromText(fields[i]).isZero()) return true;
  }
  return false;
}

bool PlayerHasPlayRecords(RecordStore& store, const std::string& name, int position) {
  const std::string prefix =
      IndexKey(store, slot::PlayFile, play_index::PlayerWeeks, {TwoDigits(position), name});
  const Found f = store.seekKey(slot::PlayFile, play_index::PlayerWeeks, prefix);
  return f.found && f.key.compare(0, prefix.size(), prefix) == 0;
}

bool UndraftPlayer(RosterWork work, RosterTallies& tallies, int franchise, const std::string& name,
                   int position) {
  RecordStore& store = work.store;
  ScopedOpen players(store, slot::PlayerFile);
  ScopedOpen plays(store, slot::PlayFile);
  ScopedOpen log(store, slot::RosterTransactionFile);
  if (!players.ok() || !plays.ok() || !log.ok()) return false;
  if (PlayerHasScored(store, work.league, name, position) &&
      work.dialogs.choiceBox("Player Has Scored Points - Remove From Team", "Yes!No",
                             kQuestionColours, 2) != 1)
    return false;

  const int busy = work.dialogs.messageBox("Resetting Player Information", kBusyColours, true);
  const std::string own = TwoDigits(franchise);
  bool elsewhere = false;
  std::string text;
  Fields fields;
  int st = 0;
  for (int w = work.league.currentWeek(); w <= work.league.latestWeek; ++w) {
    const Found f = FindPlayRecord(store, w, name, position);
    if (!f.found) continue;
    if (!store.readRecordFields(slot::PlayFile, f.record, text, fields, st)) continue;
    if (fields[play_field::Franchise] != own) {
      elsewhere = true;  // another franchise holds him that week: his drafted flag stays
      continue;
    }
    fields[play_field::Franchise].clear();
    fields[play_field::Status] = lineup_status::Bench;
    store.updateRecordWithKeys(slot::PlayFile, fields, f.record,
                               store.buildKeys(slot::PlayFile, text), st);
  }

  Transaction move{roster_action::Cut, name, position, 0, franchise, "", ""};
  const Found p = FindPlayer(store, name, position);
  Fields player;
  if (p.found && readPlayer(store, p.record, text, player)) {
    move.team = player[player_field::Team];
    move.league = player[player_field::League];
    if (!elsewhere) writeDrafted(store, p.record, text, player, "0", nullptr);
  }
  if (inTally(position, franchise)) {
    --tallies.position(position, franchise);
    --tallies.franchise(franchise);
  }
  WriteTransaction(store, work.league, work.system, move);
  if (busy) work.dialogs.closeWindow(busy);
  return true;
}

}  // namespace pn
