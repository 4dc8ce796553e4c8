#pragma once
// The season statistics work files: the franchise history (FRANHIST), the drafted and the
// non-drafted statistic details (DRFTSTAT, NDRFSTAT). One layout serves the three: a player's
// name, position, league and team, his kind (pitcher or batter), a status, a franchise and his
// 28 statistic sums as texts.
#include <array>
#include <string>
#include <vector>

#include "league/points.h"
#include "league/work_file.h"

namespace pn {

inline constexpr const char* kFranchiseHistoryFile = "FRANHIST";
inline constexpr const char* kDraftedStatFile = "DRFTSTAT";
inline constexpr const char* kNonDraftedStatFile = "NDRFSTAT";

enum class StatIndex {
  FranchiseKindStatus = 1,  // franchise, kind, status, name, position
  FranchiseName = 2,        // franchise, name, position
  PositionName = 3,         // position, name
};

CatalogueEntry StatWorkLayout(const std::string& name);

// One record of a statistics work file.
struct StatRecord {
  std::string name;
  std::string position;  // two digits
  std::string league;    // "AL", "NL" or empty
  std::string team;      // real-world team name
  std::string kind;      // "1" pitcher, "2" batter
  std::string status;    // FRANHIST: "1" current, "2" released; blank in the others
  std::string franchise;  // two digits; empty in NDRFSTAT
  std::array<std::string, kPlayTypes + 1> stat{};  // by play type 1..28

  // The kind of a position number: pitchers are position 1.
  static std::string KindOf(int position) { return position == 1 ? "1" : "2"; }
  static StatRecord fromFields(const Fields& f);
  void toFields(Fields& f) const;
};

// The numeric values of a record's statistics.
PlayAmounts StatAmounts(const std::array<std::string, kPlayTypes + 1>& texts);
// The text of a statistic sum with the decimals of its play type (0..4).
std::string StatText(Currency value, int decimals);

// A statistics work file open on a slot of its own, with typed reads and writes.
class StatFile {
 public:
  // Every visit that prints one of these files builds it again first, so no run trusts what an
  // earlier one left: its closes leave the writes to the system instead of syncing each file.
  StatFile(RecordStore& store, const std::string& name) : store_(store), work_(store, StatWorkLayout(name)) {
    store_.deferSyncs(slot(), true);
  }
  WorkFile& work() { return work_; }
  int slot() const { return work_.slot(); }
  bool read(int32_t record, StatRecord& out);
  [[nodiscard]] bool add(const StatRecord& r);
  // Adds the records in their order, their data in one write.
  [[nodiscard]] bool add(const std::vector<StatRecord>& records);
  // Rewrites the data of a record whose keys stay the same.
  [[nodiscard]] bool rewrite(int32_t record, const StatRecord& r);
  Found first(StatIndex k) { return store_.firstEntry(slot(), n(k)); }
  Found next(StatIndex k) { return store_.nextEntry(slot(), n(k)); }
  Found seek(StatIndex k, const std::string& key) { return store_.seekKey(slot(), n(k), key); }
  Found find(StatIndex k, const std::string& key) { return store_.findKey(slot(), n(k), key); }
  int32_t countWithPrefix(StatIndex k, const std::string& prefix) {
    return store_.countWithPrefix(slot(), prefix, n(k));
  }
  int32_t recordCount() { return store_.recordCount(slot()); }
  // A key (or prefix) of one of the indexes from its parts, justified as the index says.
  std::string key(StatIndex k, const std::vector<std::string>& parts) const;

 private:
  static int n(StatIndex k) { return static_cast<int>(k); }
  Fields fill(const StatRecord& r) const;
  RecordStore& store_;
  WorkFile work_;
  Fields fields_;
  std::string text_;
};

}  // namespace pn
