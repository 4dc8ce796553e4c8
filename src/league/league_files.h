#pragma once
// The typed league files: for each indexed league file a record with named fields (read from and
// written to the store's field texts here, and nowhere else), the names of its indexes, the
// builders of its keys, and a file object that keeps the data file and its indexes open for its
// lifetime, so a pass over many records pays for one open.
//
// Fields are kept as the texts the file holds (trailing blanks removed): a record read and
// written back unchanged gives the same bytes. Numbers are read with the accessors below.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "league/points.h"
#include "store/record_store.h"
#include "store/scoped_open.h"

namespace pn {

// ---- Index names ------------------------------------------------------------------------------

enum class PlayIndex {
  WeekFranchiseStatusName = 1,      // week + franchise + lineup status, then name
  WeekFranchiseStatusPosition = 2,  // week + franchise + lineup status, then position and name
  WeekFranchiseName = 3,            // week + franchise, then name
  WeekPlayer = 4,                   // week + name + position: one player in one week
  PlayerWeeks = 5,                  // position + name, then week: one player over the weeks
  WeekFranchisePosition = 6,        // week + franchise (right) + position (right) + name
  NamePositionWeek = 7,             // name + position + week: the ranking builds' order
};
enum class PlayerIndex {
  DraftedName = 1, DraftedPosition = 2, DraftedTeam = 3,
  LeagueDraftedName = 4, LeagueDraftedPosition = 5, LeagueDraftedTeam = 6,
  NamePosition = 7,  // unique
  ReleasedName = 8, ReleasedPosition = 9,
  Position = 10,
};
enum class TeamIndex { Name = 1, LeagueName = 2, Code = 3 };
enum class FranchiseIndex { Number = 1, Name = 2 };
enum class TransactionIndex { WeekTime = 1 };
enum class PointRuleIndex { PositionPlayType = 1, KindPositionPlayType = 2 };
enum class DivisionIndex { Franchise = 1, DivisionFranchise = 2 };
enum class WeekPlayIndex { NamePosition = 1, PositionName = 2, TeamName = 3, MatchName = 4, MatchPosition = 5 };

// The store's number of a named index, for calls that go to the store directly.
template <class E>
constexpr int IndexNumber(E k) {
  return static_cast<int>(k);
}

// ---- Records ----------------------------------------------------------------------------------

// The player master, PLAYERS (slot 2).
struct PlayerRecord {
  std::string flag;
  std::string name;          // "LAST, First", or the last name alone
  std::string positionCode;  // the position's two-character code
  std::string team;          // real-world team name, as in the team file
  std::string reserved5;
  std::string reserved6;     // emptied on release and by the season reset
  std::string drafted;       // "1" on a franchise, "0" free
  std::string reserved8;     // "00" in a record made by the player editor
  std::string reserved9;
  std::string positionNumber;  // "01".."18"
  std::string tag;             // random record tag, never read back
  std::string releasedFrom;    // franchise of the last release, two digits
  std::string released;        // "0" new, "N" drafted or freed, "Y" released
  std::string releaseWeek;     // week of the last release, two digits
  std::string league;          // "AL" or "NL"
  std::string teamCode;        // from the team file; empty when not there
  std::string value;           // dollar value as decimal text; empty or "0" for none

  int position() const;
  static PlayerRecord fromFields(const Fields& f);
  void toFields(Fields& f) const;
};

// One player in one week, PLAYFILE (slot 1).
struct PlayRecord {
  std::string flag;
  std::string name;
  std::string positionCode;
  std::string franchise;       // two digits; empty when the player is on no franchise
  std::string status;          // lineup status ("0", "1", "3"); empty once released
  std::string week;            // two digits
  std::string positionNumber;  // two digits
  std::string tag;
  std::string league;
  std::string teamCode;
  // Statistic quantity and points of play type t at [t] (1..28); [0] unused.
  std::array<std::string, kPlayTypes + 1> quantity{}, points{};

  int position() const;
  int franchiseNumber() const;  // 0 on no franchise
  int weekNumber() const;
  static PlayRecord fromFields(const Fields& f);
  void toFields(Fields& f) const;
};

// A real-world team, TEAMS (slot 7).
struct TeamRecord {
  std::string flag, code, name, league;
  static TeamRecord fromFields(const Fields& f);
  void toFields(Fields& f) const;
};

// A franchise, FRANCHIS (slot 8).
struct FranchiseRecord {
  std::string flag;
  std::string number;  // stored without a leading zero ("1".."16")
  std::string name, dues;
  std::string owner1, address1, city1, home1, work1, fax1;
  std::string owner2, address2, city2, home2, work2, fax2;
  std::string allowance;

  int numberValue() const;
  static FranchiseRecord fromFields(const Fields& f);
  void toFields(Fields& f) const;
};

// One roster move, TRANSACT (slot 9).
struct TransactionRecord {
  std::string flag;
  std::string week;             // without a leading zero
  std::string action;           // roster_action code
  std::string name;
  std::string position;         // two digits
  std::string secondFranchise;  // a trade: the receiving franchise; empty otherwise
  std::string franchise;
  std::string team;
  std::string date;             // day number of the move
  std::string time;             // seconds since midnight
  std::string league;
  static TransactionRecord fromFields(const Fields& f);
  void toFields(Fields& f) const;
};

// A point-assignment rule, POINTS (slot 11).
struct PointRuleRecord {
  std::string flag, positionCode, playTypeName, lower, upper, points, position, playType, tag,
      kind, quantity;
  static PointRuleRecord fromFields(const Fields& f);
  void toFields(Fields& f) const;
};

// The division membership of one franchise number, DIVISION (slot 12).
struct DivisionRecord {
  std::string flag;
  std::string division;       // 1-8; empty when not assigned
  std::string franchise;      // two digits
  std::string divisionName;   // copy of the assigned division's name
  std::string franchiseName;  // copy, refreshed by the franchise-list loader
  std::string inUse;          // "1" when the franchise exists, "0" beyond the count
  std::string reserved7;
  static DivisionRecord fromFields(const Fields& f);
  void toFields(Fields& f) const;
};

// One player's statistics of a week as delivered, the week play file (slot 10).
struct WeekPlayRecord {
  std::string flag;
  std::string team;               // real-world team name
  std::string name;
  std::string deliveredPosition;  // position number as delivered (the scoring uses it)
  std::string deliveredCode;      // position code as delivered
  std::string league;
  std::string franchise;
  std::string teamCode;
  std::string teamSortKey;        // index 3's first part
  std::string positionNumber;     // two digits (the key field)
  std::string positionCode;
  std::string matched;            // "N" not in the player file, "Y" matched or added
  std::array<std::string, kPlayTypes + 1> quantity{}, points{};  // by play type, [0] unused
  static WeekPlayRecord fromFields(const Fields& f);
  void toFields(Fields& f) const;
};

// ---- Key builders -----------------------------------------------------------------------------

// A key (or the leading part of one) of index k of a slot from the texts of its first key parts,
// each justified in its part's length as the part's kind says: a text part left-justified and
// cut, a number part right-justified. Fewer texts than parts give a key prefix.
std::string IndexKey(const RecordStore& store, int slot, int k, const std::vector<std::string>& parts);
std::string IndexKey(const RecordStore& store, int slot, int k, std::initializer_list<std::string_view> parts);

// Each builds the key of one index from its parts in key order; parts left out at the end give a
// key prefix, for a walk over every key that begins with it. The parts are justified as the
// catalogue's key parts say. A franchise of 0 is the blank franchise of a player on none.

template <class T>
using KeyPart = std::optional<T>;
// A number part: an int is written with two digits, a text as stored (a field read from a file).
struct KeyNumber {
  KeyNumber(int n);
  KeyNumber(std::string storedText) : text(std::move(storedText)) {}
  KeyNumber(const char* storedText) : text(storedText) {}
  std::string text;
  bool zero = false;
};

namespace play_key {
std::string WeekFranchiseStatusName(const RecordStore& store, KeyNumber week, KeyPart<KeyNumber> franchise = {},
                                    KeyPart<std::string> status = {},
                                    KeyPart<std::string> name = {});
std::string WeekFranchiseStatusPosition(const RecordStore& store, KeyNumber week,
                                        KeyPart<KeyNumber> franchise = {},
                                        KeyPart<std::string> status = {},
                                        KeyPart<KeyNumber> position = {},
                                        KeyPart<std::string> name = {});
std::string WeekFranchiseName(const RecordStore& store, KeyNumber week, KeyPart<KeyNumber> franchise = {},
                              KeyPart<std::string> name = {});
std::string WeekPlayer(const RecordStore& store, KeyNumber week, KeyPart<std::string> name = {},
                       KeyPart<KeyNumber> position = {});
std::string PlayerWeeks(const RecordStore& store, KeyNumber position, KeyPart<std::string> name = {},
                        KeyPart<KeyNumber> week = {});
std::string WeekFranchisePosition(const RecordStore& store, KeyNumber week, KeyPart<KeyNumber> franchise = {},
                                  KeyPart<KeyNumber> position = {}, KeyPart<std::string> name = {});
std::string NamePositionWeek(const RecordStore& store, const std::string& name,
                             KeyPart<KeyNumber> position = {}, KeyPart<KeyNumber> week = {});
}  // namespace play_key

namespace player_key {
std::string NamePosition(const RecordStore& store, const std::string& name,
                         KeyPart<KeyNumber> position = {});
}
namespace team_key {
std::string Name(const RecordStore& store, const std::string& teamName);
std::string Code(const RecordStore& store, const std::string& teamCode);
}
namespace franchise_key {
std::string Number(const RecordStore& store, int number);
std::string Name(const RecordStore& store, const std::string& name);
}
namespace division_key {
std::string Franchise(const RecordStore& store, int franchise);
}

// ---- File objects -----------------------------------------------------------------------------

// A file of one slot kept open (data file and every index) while the object lives; what was open
// before stays open after it. Records go in and out as the record type R; every write keeps the
// indexes in step.
template <class R, class Index, int Slot>
class LeagueFile {
 public:
  static constexpr int kSlot = Slot;
  using Record = R;
  explicit LeagueFile(RecordStore& store) : store_(store), open_(store, Slot) {}
  // Opens the data file and that one index only (a single look-up on a closed file).
  LeagueFile(RecordStore& store, Index only) : store_(store), open_(store, Slot, n(only)) {}
  // False when the file or one of its indexes could not be opened (the store has said why).
  bool ok() const { return open_.ok(); }
  RecordStore& store() { return store_; }

  Found first(Index k) { return store_.firstEntry(Slot, n(k)); }
  Found last(Index k) { return store_.lastEntry(Slot, n(k)); }
  Found next(Index k) { return store_.nextEntry(Slot, n(k)); }
  Found previous(Index k) { return store_.previousEntry(Slot, n(k)); }
  // The entry of exactly that key (or the first beginning with a shorter key).
  Found find(Index k, const std::string& key) { return store_.findKey(Slot, n(k), key); }
  // The entry of that key, or the first above it, or the last.
  Found seek(Index k, const std::string& key) { return store_.seekKey(Slot, n(k), key); }
  int32_t countWithPrefix(Index k, const std::string& prefix) {
    return store_.countWithPrefix(Slot, prefix, n(k));
  }
  int32_t recordCount() { return store_.recordCount(Slot); }

  // The store's read contract (RecordStore::readRecord): true with the record, a deleted one
  // too (lastText() begins with "~"); false for no such record, or a fault (faulted()).
  bool read(int32_t record, R& out) {
    if (!store_.readRecordFields(Slot, record, text_, fields_, status_)) return false;
    out = R::fromFields(fields_);
    return true;
  }
  // The store's status of the last read.
  int lastStatus() const { return status_; }
  // The last read gave false because the record could not be read (the store has shown why),
  // not because there is none: the pass reading it stops as not completed.
  bool faulted() const { return ReadFailed(status_); }
  // The record text of the last read (the deletion flag is its first byte).
  const std::string& lastText() const { return text_; }
  [[nodiscard]] bool add(const R& r, int32_t& record) {
    fill(r);
    int st = 0;
    std::string text;
    return store_.addRecordWithKeys(Slot, fields_, record, text, st);
  }
  [[nodiscard]] bool add(const R& r) {
    int32_t record = 0;
    return add(r, record);
  }
  // Rewrites a record; the keys it had are replaced by the new ones.
  [[nodiscard]] bool update(int32_t record, const R& r) {
    int st = 0;
    std::string old;
    if (!store_.readRecord(Slot, record, old, st)) return false;
    Keys oldKeys = store_.buildKeys(Slot, old);
    fill(r);
    return store_.updateRecordWithKeys(Slot, fields_, record, oldKeys, st);
  }
  // The same, with the keys the record had (from the text of its last read) given.
  [[nodiscard]] bool update(int32_t record, const R& r, const Keys& oldKeys) {
    int st = 0;
    fill(r);
    return store_.updateRecordWithKeys(Slot, fields_, record, oldKeys, st);
  }
  // The key the record has (or would have) in index k.
  std::string keyOf(const R& r, Index k) {
    fill(r);
    return store_.buildKeys(Slot, store_.buildRecord(Slot, fields_))[static_cast<size_t>(n(k))];
  }
  // Rewrites the data of a record whose change no key holds; the indexes are not touched.
  [[nodiscard]] bool writeData(int32_t record, const R& r) {
    fill(r);
    int st = 0;
    return store_.writeRecordFields(Slot, record, fields_, st);
  }
  [[nodiscard]] bool erase(int32_t record) {
    int st = 0;
    return store_.deleteRecordWithKeys(Slot, record, st);
  }

 protected:
  static int n(Index k) { return static_cast<int>(k); }
  void fill(const R& r) {
    fields_.assign(static_cast<size_t>(store_.entry(Slot).fieldCount()) + 1, std::string());
    r.toFields(fields_);
  }

  RecordStore& store_;
  ScopedOpen open_;
  Fields fields_;
  std::string text_;
  int status_ = 0;
};

using PlayFile = LeagueFile<PlayRecord, PlayIndex, slot::PlayFile>;
using PlayerFile = LeagueFile<PlayerRecord, PlayerIndex, slot::PlayerFile>;
using FranchiseFile = LeagueFile<FranchiseRecord, FranchiseIndex, slot::FranchiseFile>;
using TransactionFile = LeagueFile<TransactionRecord, TransactionIndex, slot::RosterTransactionFile>;
using PointRuleFile = LeagueFile<PointRuleRecord, PointRuleIndex, slot::PointAssignmentFile>;
using DivisionFile = LeagueFile<DivisionRecord, DivisionIndex, slot::DivisionFile>;
using WeekPlayFile = LeagueFile<WeekPlayRecord, WeekPlayIndex, slot::WeekPlayFile>;

// The team file with its look-ups.
class TeamFile : public LeagueFile<TeamRecord, TeamIndex, slot::TeamFile> {
 public:
  using LeagueFile::LeagueFile;
  // The team code of the team named so; empty when there is none or the name is longer than a
  // team name can be (cut to the key it would match the team whose name it begins with).
  std::string codeForName(const std::string& teamName);
  bool hasName(const std::string& teamName);
  // The team name of a code; empty when no team has it.
  std::string nameForCode(const std::string& teamCode);

 private:
  Found findName(const std::string& teamName);
};

}  // namespace pn
