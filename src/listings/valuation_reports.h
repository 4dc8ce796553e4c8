#pragma once
// The player valuation reports: each franchise's players of the ending week with their dollar
// values, two franchises side by side (report 24), and the free agents by name or by position in
// order of value, two to a line (report 25, from the value ranking PLYRVALU.RPT).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "listings/report_context.h"

namespace pn {

class Session;

inline constexpr const char* kValueRankingFile = "PLYRVALU.RPT";
inline constexpr int kRankingRecords = 1000;  // per position number 1..9

// One record of the ranking: the name blank-padded to 20 (zero bytes when unused), the value.
struct ValueRank {
  std::array<char, 20> name{};
  int32_t value = 0;
};
// A position's block ordered by value, highest first, equal values by their name bytes.
void OrderValueRanking(std::vector<ValueRank>& block);

// BuildValueRanking: the nine position blocks of the file. False when aborted, or refused (with
// a message naming the position) when a position holds more players than a block's records.
bool BuildValueRanking(Session& session, const std::string& fileName, int blockRecords = kRankingRecords);

bool DraftedValuationReport(Session& session, const ReportRunContext& context);
bool NonDraftedValuationReport(Session& session, const ReportRunContext& context);

}  // namespace pn
