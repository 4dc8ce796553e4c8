/*
 * Translates between the store's numbered field texts and named record structs, and builds the
 * index keys by which those records are found. On a read, LeagueFile passes the fields to a
 * record's fromFields; on a write, it clears its field list and has toFields fill it again, so
 * both sides must agree on every number. The key functions collect their parts in index order and
 * end in one shared routine, which pads each part to the width in the store's catalogue. The team
 * look-ups at the end join the two halves: build a key, find the entry, read the record.
 */
#include "league/league_files.h"

#include <algorithm>

#include "league/week_play.h"
#include "platform/text.h"

namespace pn {
namespace {

// Fields are numbered from 1, and element 0 is not used by the records here. A number outside the
// list yields a shared empty string, so a short field list reads as blank fields. The reference
// stays valid only as long as the list is unchanged.
const std::string& get(const Fields& f, int i) {
  static const std::string kEmpty;
  return i >= 0 && static_cast<size_t>(i) < f.size() ? f[static_cast<size_t>(i)] : kEmpty;
}
// Grows the list when the number lies past its end, leaving the skipped elements empty. The number
// must not be negative, as it is converted to an unsigned size.
void put(Fields& f, int i, const std::string& v) {
  if (static_cast<size_t>(i) >= f.size()) f.resize(static_cast<size_t>(i) + 1);
  f[static_cast<size_t>(i)] = v;
}

// A key from the parts given, up to the first one left out.
class KeyBuilder {
 public:
  // Keeps a reference to the store, so a builder must not outlive it; here each one lives for a
  // single expression.
  KeyBuilder(const RecordStore& store, int slot, int index) : store_(store), slot_(slot), index_(index) {}
  // Once a part is left out, later ones are ignored even if given: week 7, no franchise and a name
  // gives a key of the week alone. Skipping just the gap would put the name into the franchise's
  // place. An empty text is not a left-out part: it takes its place as blanks.
  KeyBuilder& text(const KeyPart<std::string>& part) {
    if (!stopped_ && part) parts_.push_back(*part);
    stopped_ = stopped_ || !part;
    return *this;
  }
  // A franchise of 0 is blank.
  KeyBuilder& number(const KeyPart<KeyNumber>& part, bool zeroIsBlank = false) {
    // The zero mark is set only for a number given as an int. With zeroIsBlank an int 0 becomes
    // blank, while a stored text "00" goes into the key as it stands.
    if (!part) return text(std::nullopt);
    return text(zeroIsBlank && part->zero ? std::string() : part->text);
  }
  std::string key() const { return IndexKey(store_, slot_, index_, parts_); }

 private:
  const RecordStore& store_;
  int slot_, index_;
  std::vector<std::string> parts_;
  bool stopped_ = false;
};

KeyBuilder playKey(const RecordStore& store, PlayIndex k) {
  return KeyBuilder(store, slot::PlayFile, static_cast<int>(k));
}

}  // namespace

// Remembers that the number was 0, because the text alone no longer tells an int 0 from a stored
// text of zeros.
KeyNumber::KeyNumber(int n) : text(TwoDigits(n)), zero(n == 0) {}

namespace {
// Shared body of both IndexKey overloads. It reads the parts as views of the caller's texts, which
// need to last only for the call, since the key is a copy.
template <typename Parts>
std::string indexKey(const RecordStore& store, int slot, int k, const Parts& parts) {
  const CatalogueEntry& e = store.entry(slot);
  // Index numbers count from 1. An unknown one gives an empty key.
  if (k < 1 || k > e.indexCount) return "";
  const IndexDef& d = e.indexes[static_cast<size_t>(k - 1)];
  // Built in place: the look-ups of the update run make thousands of keys.
  std::string key;
  // A negative length is taken as 0, since converting it to an unsigned size would ask for a huge
  // buffer.
  key.reserve(static_cast<size_t>(std::max(d.keyLength, 0)));
  int i = 0;
  for (std::string_view part : parts) {
    // Parts beyond the index's own are dropped. With fewer parts the loop just ends and nothing is
    // padded for the rest, which makes the result a prefix.
    if (i >= d.segmentCount) break;
    const KeySegment& seg = d.segments[static_cast<size_t>(i++)];
    const auto len = static_cast<size_t>(std::max(seg.length, 0));
    std::string_view text = part;
    const size_t end = text.find_last_not_of(' ');
    // Trailing blanks go first, then the text is cut to the part's length, keeping its leading
    // characters. The text is therefore never longer than len, and the padding subtractions below
    // cannot wrap around.
    text = end == std::string_view::npos ? std::string_view() : text.substr(0, std::min(end + 1, len));
    // Kind '2' is padded in front, other kinds behind: in a part of length 3, "7 " becomes two
    // blanks and "7", or "7" and two blanks. An all-blank text fills the part with blanks either
    // way.
    if (seg.kind == '2') key.append(len - text.size(), ' ');
    key.append(text);
    if (seg.kind != '2') key.append(len - text.size(), ' ');
  }
  return key;
}
}  // namespace

std::string IndexKey(const RecordStore& store, int slot, int k, const std::vector<std::string>& parts) {
  return indexKey(store, slot, k, parts);
}
// Takes views, so short fixed lists of parts need no vector of string copies.
std::string IndexKey(const RecordStore& store, int slot, int k, std::initializer_list<std::string_view> parts) {
  return indexKey(store, slot, k, parts);
}

// ---- Records ----------------------------------------------------------------------------------

int PlayerRecord::position() const { return FieldNumber(positionNumber); }

// The numbers are the field positions in the file and must match toFields below; a swapped pair
// would move data between fields on the next rewrite.
PlayerRecord PlayerRecord::fromFields(const Fields& f) {
  PlayerRecord r;
  r.flag = get(f, 1), r.name = get(f, 2), r.positionCode = get(f, 3), r.team = get(f, 4);
  r.reserved5 = get(f, 5), r.reserved6 = get(f, 6), r.drafted = get(f, 7), r.reserved8 = get(f, 8);
  r.reserved9 = get(f, 9), r.positionNumber = get(f, 10), r.tag = get(f, 11);
  r.releasedFrom = get(f, 12), r.released = get(f, 13), r.releaseWeek = get(f, 14);
  r.league = get(f, 15), r.teamCode = get(f, 16), r.value = get(f, 17);
  return r;
}

// LeagueFile empties every field before calling this, so a field left out here would be blanked
// whenever a record is updated.
void PlayerRecord::toFields(Fields& f) const {
  put(f, 1, flag), put(f, 2, name), put(f, 3, positionCode), put(f, 4, team);
  put(f, 5, reserved5), put(f, 6, reserved6), put(f, 7, drafted), put(f, 8, reserved8);
  put(f, 9, reserved9), put(f, 10, positionNumber), put(f, 11, tag), put(f, 12, releasedFrom);
  put(f, 13, released), put(f, 14, releaseWeek), put(f, 15, league), put(f, 16, teamCode);
  put(f, 17, value);
}

// Worked out from the text on each call, so it follows any change to the field and there is no
// second copy to keep in step.
int PlayRecord::position() const { return FieldNumber(positionNumber); }
int PlayRecord::franchiseNumber() const { return FieldNumber(franchise); }
int PlayRecord::weekNumber() const { return FieldNumber(week); }

PlayRecord PlayRecord::fromFields(const Fields& f) {
  PlayRecord r;
  r.flag = get(f, 1), r.name = get(f, 2), r.positionCode = get(f, 3), r.franchise = get(f, 4);
  r.status = get(f, 5), r.week = get(f, 6), r.positionNumber = get(f, 7), r.tag = get(f, 8);
  r.league = get(f, 9), r.teamCode = get(f, 10);
  // Play types run from 1 to kPlayTypes; element 0 of both arrays stays empty. The field numbers
  // come from the same two functions in toFields, which keeps reading and writing aligned.
  for (int t = 1; t <= kPlayTypes; ++t) {
    r.quantity[static_cast<size_t>(t)] = get(f, PlayFileQuantityField(t));
    r.points[static_cast<size_t>(t)] = get(f, PlayFilePointsField(t));
  }
  return r;
}

void PlayRecord::toFields(Fields& f) const {
  put(f, 1, flag), put(f, 2, name), put(f, 3, positionCode), put(f, 4, franchise);
  put(f, 5, status), put(f, 6, week), put(f, 7, positionNumber), put(f, 8, tag);
  put(f, 9, league), put(f, 10, teamCode);
  for (int t = 1; t <= kPlayTypes; ++t) {
    put(f, PlayFileQuantityField(t), quantity[static_cast<size_t>(t)]);
    put(f, PlayFilePointsField(t), points[static_cast<size_t>(t)]);
  }
}

TeamRecord TeamRecord::fromFields(const Fields& f) {
  // Filled by position, so the members must stay declared in the order flag, code, name, league.
  // All are strings, and a reordering would compile and silently shift the values.
  return TeamRecord{get(f, 1), get(f, 2), get(f, 3), get(f, 4)};
}

void TeamRecord::toFields(Fields& f) const {
  put(f, 1, flag), put(f, 2, code), put(f, 3, name), put(f, 4, league);
}

int FranchiseRecord::numberValue() const { return FieldNumber(number); }

FranchiseRecord FranchiseRecord::fromFields(const Fields& f) {
  FranchiseRecord r;
  r.flag = get(f, 1), r.number = get(f, 2), r.name = get(f, 3), r.dues = get(f, 4);
  r.owner1 = get(f, 5), r.address1 = get(f, 6), r.city1 = get(f, 7), r.home1 = get(f, 8);
  r.work1 = get(f, 9), r.fax1 = get(f, 10), r.owner2 = get(f, 11), r.address2 = get(f, 12);
  r.city2 = get(f, 13), r.home2 = get(f, 14), r.work2 = get(f, 15), r.fax2 = get(f, 16);
  r.allowance = get(f, 17);
  return r;
}

void FranchiseRecord::toFields(Fields& f) const {
  put(f, 1, flag), put(f, 2, number), put(f, 3, name), put(f, 4, dues), put(f, 5, owner1);
  put(f, 6, address1), put(f, 7, city1), put(f, 8, home1), put(f, 9, work1), put(f, 10, fax1);
  put(f, 11, owner2), put(f, 12, address2), put(f, 13, city2), put(f, 14, home2);
  put(f, 15, work2), put(f, 16, fax2), put(f, 17, allowance);
}

TransactionRecord TransactionRecord::fromFields(const Fields& f) {
  TransactionRecord r;
  r.flag = get(f, 1), r.week = get(f, 2), r.action = get(f, 3), r.name = get(f, 4);
  // The second franchise comes before the main one in the file: field 6, then field 7.
  r.position = get(f, 5), r.secondFranchise = get(f, 6), r.franchise = get(f, 7);
  r.team = get(f, 8), r.date = get(f, 9), r.time = get(f, 10), r.league = get(f, 11);
  return r;
}

void TransactionRecord::toFields(Fields& f) const {
  put(f, 1, flag), put(f, 2, week), put(f, 3, action), put(f, 4, name), put(f, 5, position);
  put(f, 6, secondFranchise), put(f, 7, franchise), put(f, 8, team), put(f, 9, date);
  put(f, 10, time), put(f, 11, league);
}

PointRuleRecord PointRuleRecord::fromFields(const Fields& f) {
  PointRuleRecord r;
  r.flag = get(f, 1), r.positionCode = get(f, 2), r.playTypeName = get(f, 3), r.lower = get(f, 4);
  r.upper = get(f, 5), r.points = get(f, 6), r.position = get(f, 7), r.playType = get(f, 8);
  r.tag = get(f, 9), r.kind = get(f, 10), r.quantity = get(f, 11);
  return r;
}

void PointRuleRecord::toFields(Fields& f) const {
  put(f, 1, flag), put(f, 2, positionCode), put(f, 3, playTypeName), put(f, 4, lower);
  put(f, 5, upper), put(f, 6, points), put(f, 7, position), put(f, 8, playType), put(f, 9, tag);
  put(f, 10, kind), put(f, 11, quantity);
}

DivisionRecord DivisionRecord::fromFields(const Fields& f) {
  // Also filled by position: the seven members must keep their declared order, which is the field
  // order.
  return DivisionRecord{get(f, 1), get(f, 2), get(f, 3), get(f, 4), get(f, 5), get(f, 6), get(f, 7)};
}

void DivisionRecord::toFields(Fields& f) const {
  put(f, 1, flag), put(f, 2, division), put(f, 3, franchise), put(f, 4, divisionName);
  put(f, 5, franchiseName), put(f, 6, inUse), put(f, 7, reserved7);
}

WeekPlayRecord WeekPlayRecord::fromFields(const Fields& f) {
  WeekPlayRecord r;
  r.flag = get(f, 1), r.team = get(f, 2), r.name = get(f, 3), r.deliveredPosition = get(f, 4);
  r.deliveredCode = get(f, 5), r.league = get(f, 6), r.franchise = get(f, 7);
  // The named fields sit at 1 to 8, 33 and 66 to 68; the play-type fields get their numbers from
  // the two functions in the loop.
  r.teamCode = get(f, 8), r.teamSortKey = get(f, 33), r.positionNumber = get(f, 66);
  r.positionCode = get(f, 67), r.matched = get(f, 68);
  for (int t = 1; t <= kPlayTypes; ++t) {
    r.quantity[static_cast<size_t>(t)] = get(f, WeekPlayQuantityField(t));
    r.points[static_cast<size_t>(t)] = get(f, WeekPlayPointsField(t));
  }
  return r;
}

void WeekPlayRecord::toFields(Fields& f) const {
  put(f, 1, flag), put(f, 2, team), put(f, 3, name), put(f, 4, deliveredPosition);
  put(f, 5, deliveredCode), put(f, 6, league), put(f, 7, franchise), put(f, 8, teamCode);
  put(f, 33, teamSortKey), put(f, 66, positionNumber), put(f, 67, positionCode);
  put(f, 68, matched);
  for (int t = 1; t <= kPlayTypes; ++t) {
    put(f, WeekPlayQuantityField(t), quantity[static_cast<size_t>(t)]);
    put(f, WeekPlayPointsField(t), points[static_cast<size_t>(t)]);
  }
}

// ---- Key builders -----------------------------------------------------------------------------

namespace play_key {
// Franchise 0 asks for players on no franchise, while leaving the franchise out asks for the whole
// week. The two differ in the key: the week followed by a blank franchise part, or the week alone.
std::string WeekFranchiseStatusName(const RecordStore& store, KeyNumber week, KeyPart<KeyNumber> franchise,
                                    KeyPart<std::string> status, KeyPart<std::string> name) {
  return playKey(store, PlayIndex::WeekFranchiseStatusName)
      .number(week).number(franchise, true).text(status).text(name).key();
}
// Only the franchise treats 0 as blank; a position of 0 keeps its digits.
std::string WeekFranchiseStatusPosition(const RecordStore& store, KeyNumber week, KeyPart<KeyNumber> franchise,
                                        KeyPart<std::string> status, KeyPart<KeyNumber> position,
                                        KeyPart<std::string> name) {
  return playKey(store, PlayIndex::WeekFranchiseStatusPosition)
      .number(week).number(franchise, true).text(status).number(position).text(name).key();
}
std::string WeekFranchiseName(const RecordStore& store, KeyNumber week, KeyPart<KeyNumber> franchise,
                              KeyPart<std::string> name) {
  return playKey(store, PlayIndex::WeekFranchiseName)
      .number(week).number(franchise, true).text(name).key();
}
// A given name is padded to its part's full length, so a walk over week and name does not run on
// into longer names that begin the same way.
std::string WeekPlayer(const RecordStore& store, KeyNumber week, KeyPart<std::string> name,
                       KeyPart<KeyNumber> position) {
  return playKey(store, PlayIndex::WeekPlayer).number(week).text(name).number(position).key();
}
std::string PlayerWeeks(const RecordStore& store, KeyNumber position, KeyPart<std::string> name,
                        KeyPart<KeyNumber> week) {
  return playKey(store, PlayIndex::PlayerWeeks).number(position).text(name).number(week).key();
}
std::string WeekFranchisePosition(const RecordStore& store, KeyNumber week, KeyPart<KeyNumber> franchise,
                                  KeyPart<KeyNumber> position, KeyPart<std::string> name) {
  return playKey(store, PlayIndex::WeekFranchisePosition)
      .number(week).number(franchise, true).number(position).text(name).key();
}
std::string NamePositionWeek(const RecordStore& store, const std::string& name,
                             KeyPart<KeyNumber> position, KeyPart<KeyNumber> week) {
  return playKey(store, PlayIndex::NamePositionWeek).text(name).number(position).number(week).key();
}
}  // namespace play_key

namespace player_key {
// Without a position the key is a prefix that covers the name at every position.
std::string NamePosition(const RecordStore& store, const std::string& name, KeyPart<KeyNumber> position) {
  return KeyBuilder(store, slot::PlayerFile, static_cast<int>(PlayerIndex::NamePosition))
      .text(name).number(position).key();
}
}  // namespace player_key

namespace team_key {
std::string Name(const RecordStore& store, const std::string& teamName) {
  return IndexKey(store, slot::TeamFile, static_cast<int>(TeamIndex::Name), {teamName});
}
std::string Code(const RecordStore& store, const std::string& teamCode) {
  return IndexKey(store, slot::TeamFile, static_cast<int>(TeamIndex::Code), {teamCode});
}
}  // namespace team_key

namespace franchise_key {
// Franchise records hold the number without a leading zero, so the key is made from "7"; "07"
// would not match.
std::string Number(const RecordStore& store, int number) {
  return IndexKey(store, slot::FranchiseFile, static_cast<int>(FranchiseIndex::Number),
                  {std::to_string(number)});
}
std::string Name(const RecordStore& store, const std::string& name) {
  return IndexKey(store, slot::FranchiseFile, static_cast<int>(FranchiseIndex::Name), {name});
}
}  // namespace franchise_key

namespace division_key {
// Division records hold the franchise with two digits, so here 7 must become "07", unlike in the
// franchise file's key.
std::string Franchise(const RecordStore& store, int franchise) {
  return IndexKey(store, slot::DivisionFile, static_cast<int>(DivisionIndex::Franchise),
                  {TwoDigits(franchise)});
}
}  // namespace division_key

// ---- The team file ----------------------------------------------------------------------------

Found TeamFile::findName(const std::string& teamName) {
  const std::string name = trimRight(teamName);
  // The key is built before the checks because its length shows how long a name can be. If the
  // part were 4 long, "BEARS" would be cut to "BEAR" and find a team of that name; the size test
  // turns this into not found. An empty name would search for an all-blank key, so it is refused
  // too.
  const std::string key = team_key::Name(store_, name);
  if (name.empty() || name.size() > key.size()) return Found{};
  return find(TeamIndex::Name, key);
}

// Looks only in the index and reads no record, so it can be true for a team whose codeForName is
// empty.
bool TeamFile::hasName(const std::string& teamName) { return findName(teamName).found; }

std::string TeamFile::codeForName(const std::string& teamName) {
  Found f = findName(teamName);
  TeamRecord team;
  // An unknown name, a failed read and a team stored without a code all give the same empty
  // result.
  if (!f.found || !read(f.record, team)) return "";
  return team.code;
}

std::string TeamFile::nameForCode(const std::string& teamCode) {
  // A blank code would make an all-blank key, which could find a team stored without a code.
  if (trimRight(teamCode).empty()) return "";
  // Searches the Code index, whereas the name look-ups use Name; an object opened on a single
  // index must be opened on the one its look-up needs.
  Found f = find(TeamIndex::Code, team_key::Code(store_, teamCode));
  TeamRecord team;
  if (!f.found || !read(f.record, team)) return "";
  return team.name;
}

}  // namespace pn
