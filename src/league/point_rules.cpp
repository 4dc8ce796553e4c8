/*
 * Reads scoring rules through one index and turns a statistic's value into points. Rules go from
 * text records to numbers in PointRuleOf, are listed in index order, and are scored by
 * EvaluatePointRules, which tries ranges and increments in the order the scoring method sets.
 * PointsForStatistic reads the rules from the store at each call, while PointRuleBook keeps them
 * in memory and has no rules to give until load has run.
 */
#include "league/point_rules.h"

#include "league/settings.h"
#include "store/define_file.h"

namespace pn {
namespace {
constexpr PointRuleIndex kByKind = PointRuleIndex::KindPositionPlayType;

bool startsWith(const std::string& key, const std::string& prefix) {
  return key.size() >= prefix.size() && key.compare(0, prefix.size(), prefix) == 0;
}

// Walks index 2 from the prefix, reading each rule whose key begins with it. False when a rule
// or the index could not be read: the rules visited are not all there are.
template <typename Visit>
bool walkRules(PointRuleFile& file, const std::string& prefix, Visit visit) {
  PointRuleRecord record;
  // An empty prefix starts at the first key and matches every key, so the whole index is walked.
  Found f = prefix.empty() ? file.first(kByKind) : file.seek(kByKind, prefix);
  for (; f.found && startsWith(f.key, prefix); f = file.next(kByKind)) {
    // A record that cannot be read without a fault being raised is passed over; a fault ends the
    // walk.
    if (file.read(f.record, record))
      visit(PointRuleOf(record));
    else if (file.faulted())
      return false;
  }
  return !f.fault();
}

std::vector<PointRule> readRules(PointRuleFile& file, int kind, int position, int playType) {
  std::vector<PointRule> rules;
  walkRules(file, PointRuleKey(kind, position, playType),
            [&](const PointRule& r) { rules.push_back(r); });
  return rules;
}
}  // namespace

// The key stops at the first part that is 0, which makes it a prefix for all rules below it: kind
// 1, position 3, play type 12 give "10312", without a play type "103", and without a position "1"
// whatever the play type.
std::string PointRuleKey(int kind, int position, int playType) {
  std::string key = std::to_string(kind);
  if (position > 0) key += TwoDigits(position);
  if (position > 0 && playType > 0) key += TwoDigits(playType);
  return key;
}

int PointRuleDecimals(int playType) {
  switch (playType) {
    case 1: return 1;
    case 9: return 2;
    case 15: return 3;
    default: return 0;
  }
}

PointRule PointRuleOf(const PointRuleRecord& record) {
  PointRule r;
  r.kind = FieldNumber(record.kind);
  r.position = FieldNumber(record.position);
  r.playType = FieldNumber(record.playType);
  r.lower = Currency::fromText(record.lower);
  r.upper = Currency::fromText(record.upper);
  r.points = FieldNumber(record.points);
  r.quantity = Currency::fromText(record.quantity);
  return r;
}

PointsResult RangePoints(const std::vector<PointRule>& ranges, Currency value) {
  // Both bounds belong to the range, and the first match wins: with ranges 1 to 5 and 5 to 9, a
  // value of 5 takes the points of whichever is listed first.
  for (const PointRule& r : ranges)
    if (r.lower <= value && value <= r.upper) return {r.points, true};
  return {};
}

// Adds up the rules the value reaches, each for the part of its span that is covered, both ends
// counted. With 3 points per 2 from 1 to 10 and 10 points per 5 from 11 to 20, a value of 15 gives
// 10 / 2 * 3 = 15 and 5 / 5 * 10 = 10, together 25.
PointsResult IncrementPoints(const std::vector<PointRule>& increments, Currency value) {
  const Currency one = Currency::fromInt(1);
  int64_t total = 0;
  bool applied = false;
  for (const PointRule& r : increments) {
    // Relies on the rules being in ascending order of lower bound: the first one above the value
    // ends the sum.
    if (r.lower > value) break;
    const Currency span = value >= r.upper ? r.upper - r.lower + one : value - r.lower + one;
    // Avoids a division by zero; a rule skipped here does not count as applied, so the other kind
    // of rule may still be tried.
    if (r.quantity.isZero()) continue;
    const Currency ratio = span / r.quantity;
    // Each rule's product is made whole before it is added, so fractions from separate rules never
    // add up to a point.
    total += (ratio * r.points).whole();
    applied = true;
  }
  return {static_cast<int>(total), applied};
}

PointsResult EvaluatePointRules(int scoringMethod, const std::vector<PointRule>& ranges,
                                const std::vector<PointRule>& increments, Currency value) {
  const bool incrementsFirst = scoringMethod == 2;
  PointsResult r =
      incrementsFirst ? IncrementPoints(increments, value) : RangePoints(ranges, value);
  // Tests whether a rule applied, not the points: a matching rule worth 0 points settles the
  // statistic.
  if (r.found) return r;
  return incrementsFirst ? RangePoints(ranges, value) : IncrementPoints(increments, value);
}

std::vector<PointRule> ReadPointRules(RecordStore& store, int kind, int position, int playType) {
  PointRuleFile file(store, kByKind);
  if (!file.ok()) return {};
  return readRules(file, kind, position, playType);
}

PointsResult PointsForStatistic(RecordStore& store, int scoringMethod, int position, int playType,
                                Currency value) {
  PointRuleFile file(store, kByKind);
  if (!file.ok()) return {};
  return EvaluatePointRules(scoringMethod, readRules(file, rule_kind::Range, position, playType),
                            readRules(file, rule_kind::Increment, position, playType), value);
}

namespace {
// Guards the index into the book's table; the upper limits are exclusive, and 0 is accepted.
bool inBook(int kind, int position, int playType, int positions, int playTypes) {
  return (kind == rule_kind::Range || kind == rule_kind::Increment) && position >= 0 && position < positions &&
         playType >= 0 && playType < playTypes;
}
}  // namespace

bool PointRuleBook::load(RecordStore& store) {
  // Starts from empty lists, so loading again replaces the old rules. After a false result the
  // book may hold only part of them.
  rules_.assign(2 * kPositions * kPlayTypes, {});
  PointRuleFile file(store, kByKind);
  if (!file.ok()) return false;
  return walkRules(file, "", [&](const PointRule& r) {
    if (inBook(r.kind, r.position, r.playType, kPositions, kPlayTypes))
      rules_[slot(r.kind, r.position, r.playType)].push_back(r);
  });
}

// The reference points into the book and is good until the next load; without rules it is a shared
// empty list.
const std::vector<PointRule>& PointRuleBook::rules(int kind, int position, int playType) const {
  static const std::vector<PointRule> none;
  if (rules_.empty() || !inBook(kind, position, playType, kPositions, kPlayTypes)) return none;
  return rules_[slot(kind, position, playType)];
}

PointsResult PointRuleBook::points(int scoringMethod, int position, int playType,
                                   Currency value) const {
  return EvaluatePointRules(scoringMethod, rules(rule_kind::Range, position, playType),
                            rules(rule_kind::Increment, position, playType), value);
}

// Mode 0 only reads the flag; mode 1 sets it and any other mode clears it, committing at once and
// returning the new state.
bool PointsChangedFlagAccess(DefineFile& define, int mode) {
  if (mode == 0) return FieldNumber(define.value(define_record::PointsChanged, 1, 1)) != 0;
  define.write(define_record::PointsChanged, mode == 1 ? "1" : "0");
  define.commit();
  return mode == 1;
}

}  // namespace pn
