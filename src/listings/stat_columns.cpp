/*
 * Lays out and prints the statistics rows that several reports share, and the franchise block
 * above them. StatColumns builds the columns; a row is then written in two calls on one line,
 * PrintStatPlayer first, which leaves the line open, and PrintStatHalf, which ends it. Texts are
 * matched to columns by position alone, so the column order must stay that of the play types.
 */
#include "listings/stat_columns.h"

#include "league/league_files.h"
#include "league/schedule.h"
#include "listings/listing_frame.h"
#include "session/session.h"
#include "ui/report_text.h"

namespace pn {
namespace {

// Index of the first statistic among the columns, so it must change if a column is added before
// it.
constexpr size_t kFirstStatistic = 3;  // after the name, team and league

// A user-defined play type's name cut or padded to 5, ending its column.
std::string UserHeading(const LeagueState& L, int t) {
  return leftJustify(L.playTypeNames[static_cast<size_t>(t)], 5);
}

}  // namespace

ReportColumns StatColumns(const LeagueState& L, bool pitching, StatLayout layout) {
  std::vector<ReportColumn> c = {{1, 0, Align::Left, "Player Name"},
                                 {22, 0, Align::Left, pitching ? "MLB Team /  Lg" : "MLB Team / Lg"},
                                 {34, 0, Align::Left}};
  if (!pitching) {
    const char* names[] = {"AVG", "AB", "1B", "2B", "3B", "HR", "GS", "SB", "Walks", "RBI", "RS", "E"};
    // Five characters and a blank per column: AVG stands at 38, E at 104, and the two user-defined
    // types follow at 110 and 116.
    for (int i = 0; i < 12; ++i) c.push_back({38 + 6 * i, 5, Align::Right, names[i]});
    c.push_back({110, 5, Align::Right, UserHeading(L, 27)});
    c.push_back({116, 5, Align::Right, UserHeading(L, 28)});
    return ReportColumns(std::move(c));
  }
  // IP in 7, seven counts in 5, ERA in 6, five counts in 5.
  const int start = layout == StatLayout::FranchiseHistory ? 38 : 37;
  c.push_back({start, 7, Align::Right, "IP"});
  const char* counts[] = {"K", "BB", "SV", "W", "L", "HA", "SO"};
  for (int i = 0; i < 7; ++i) c.push_back({start + 8 + 6 * i, 5, Align::Right, counts[i]});
  c.push_back({start + 50, 6, Align::Right, "ERA"});
  const char* more[] = {"CG", "ER", "NH"};
  for (int i = 0; i < 3; ++i) c.push_back({start + 57 + 6 * i, 5, Align::Right, more[i]});
  c.push_back({start + 75, 5, Align::Right, UserHeading(L, 13)});
  c.push_back({start + 81, 5, Align::Right, UserHeading(L, 14)});
  return ReportColumns(std::move(c));
}

void PrintStatPlayer(ReportWriter& w, const ReportColumns& columns, const std::string& name,
                     const std::string& team, const std::string& league) {
  columns.printRow(w, {name, team, league}, 0, false);
}

void PrintStatHalf(ReportWriter& w, const ReportColumns& columns, const StatHalfTexts& texts) {
  for (size_t i = 0; i < texts.size(); ++i)
    columns.print(w, kFirstStatistic + i, texts[i], 0, i + 1 == texts.size());
}

void PrintFranchiseBlock(Session& s, ReportWriter& w, int franchise, bool labelsWhenMissing) {
  FranchiseFile file(s.store, FranchiseIndex::Number);
  FranchiseRecord r;
  const Found e = file.find(FranchiseIndex::Number, franchise_key::Number(s.store, franchise));
  const bool found = e.found && file.read(e.record, r);
  // Clears anything a failed read may have left, so the labels below print without values.
  if (!found) r = FranchiseRecord{};
  auto both = [](const std::string& one, const std::string& two) {
    return two.empty() ? one : one + ", " + two;
  };
  // The name comes from the league state, so it prints even without a record.
  w.printColumn(1, "Franchise.: " + FranchiseNameOf(s.league, franchise), true);
  if (!found && !labelsWhenMissing) return;
  w.printColumn(1, "Owners....: " + both(r.owner1, r.owner2), true);
  w.printColumn(1, "Home Phone: " + both(r.home1, r.home2), true);
  w.printColumn(1, "Work Phone: " + both(r.work1, r.work2), true);
  w.printColumn(1, "Fax Phone.: " + both(r.fax1, r.fax2), true);
}

}  // namespace pn
