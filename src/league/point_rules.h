#pragma once
// The point-assignment rules (file "POINTS", catalogue slot 11): their record layout and keys,
// the evaluation that turns a week's statistic value into points, and the rules-changed flag in
// "DEFINE.DAT".
//
// Every look-up goes through index 2, whose key is rule kind (1) + position number (2) +
// play-type number (2) + lower bound / start value (7, right-justified): the rules of one kind,
// position and play type come back in ascending bounds, and the evaluation relies on that order.
#include <string>
#include <vector>

#include "league/currency.h"
#include "league/league_files.h"
#include "store/record_store.h"

namespace pn {

class DefineFile;

namespace point_field {
constexpr int Flag = 1, PositionCode = 2, PlayTypeName = 3, Lower = 4, Upper = 5, Points = 6,
              Position = 7, PlayType = 8, Tag = 9, Kind = 10, Quantity = 11;
}

namespace rule_kind {
constexpr int Range = 1, Increment = 2;
}

constexpr int kPointRulesIndex = IndexNumber(PointRuleIndex::KindPositionPlayType);

// The index-2 key prefix: the kind, then (when not 0) the position and the play type as two
// digits ("1", "102", "10215").
std::string PointRuleKey(int kind, int position = 0, int playType = 0);

// Decimals with which a rule's bounds and quantity are written: innings pitched 1, earned run
// average 2, batting average 3, every other play type none.
int PointRuleDecimals(int playType);
// Increment rules may not use innings pitched, earned run average or batting average.
inline bool IncrementAllowed(int playType) {
  return playType != 1 && playType != 9 && playType != 15;
}

// One rule as the evaluation sees it.
struct PointRule {
  int kind = rule_kind::Range;
  int position = 0;
  int playType = 0;
  Currency lower;  // lower bound or start value
  Currency upper;  // upper bound or end value
  int points = 0;
  Currency quantity;  // increment rules only
};

// The rule of a point-assignment record.
PointRule PointRuleOf(const PointRuleRecord& record);

struct PointsResult {
  int points = 0;
  bool found = false;
};

// The evaluation over the rules of one position and play type, each list in index-2 order.
// Ranges: the first rule with lower <= value <= upper gives its points. Increments: rules up to
// the first whose start lies above the value each add the whole part (towards zero) of
// span / quantity (rounded to four places) x points; a rule with quantity 0 adds nothing and does
// not count as applied.
PointsResult RangePoints(const std::vector<PointRule>& ranges, Currency value);
PointsResult IncrementPoints(const std::vector<PointRule>& increments, Currency value);
// ScoringMethod 2 tries the increments first and the ranges when none applied; any other method
// the other way round.
PointsResult EvaluatePointRules(int scoringMethod, const std::vector<PointRule>& ranges,
                                const std::vector<PointRule>& increments, Currency value);

// The rules of one kind, position and play type read through index 2.
std::vector<PointRule> ReadPointRules(RecordStore& store, int kind, int position, int playType);

// Points for a position's statistic value in a play type, from the rule file. The data file and
// index 2 are opened for the call when they are not open (a pass over many records opens them
// first, or loads a PointRuleBook).
PointsResult PointsForStatistic(RecordStore& store, int scoringMethod, int position, int playType,
                                Currency value);

// Every rule of the file in memory, for passes that score many records: the same evaluation as
// PointsForStatistic without a file read per look-up.
class PointRuleBook {
 public:
  // Reads the whole file through index 2; false when the file could not be opened or read.
  bool load(RecordStore& store);
  PointsResult points(int scoringMethod, int position, int playType, Currency value) const;

 private:
  const std::vector<PointRule>& rules(int kind, int position, int playType) const;
  // By kind, position (two digits) and play type: a scoring pass looks up two lists for every
  // play type of every record. A rule outside those ranges could never be looked up.
  static constexpr int kPositions = 100, kPlayTypes = 29;
  static size_t slot(int kind, int position, int playType) {
    return (static_cast<size_t>(kind - 1) * kPositions + static_cast<size_t>(position)) * kPlayTypes +
           static_cast<size_t>(playType);
  }
  std::vector<std::vector<PointRule>> rules_;
};

// "DEFINE.DAT" record 17: mode 0 reads (true when column 1 is a non-zero number), 1 writes "1",
// 2 writes "0".
bool PointsChangedFlagAccess(DefineFile& define, int mode);

}  // namespace pn
