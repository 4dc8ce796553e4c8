#include "listings/roster_reports.h"

#include <algorithm>
#include <functional>

#include "league/league_files.h"
#include "league/points.h"
#include "league/schedule.h"
#include "listings/listing_frame.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/report_columns.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

constexpr int kWidth = 132;

// What one group of franchises side by side is made of.
struct GroupLayout {
  std::vector<int> offsets;  // where each franchise's block begins, less one
  int centreWidth;           // the franchise name is centred in these many columns
  bool blankAfterNames;
  const ReportColumns& columns;  // a franchise's block
  // Report 7 rounds the name's whole column, block offset included (halves to even), so an odd
  // offset and an even one round a half column differently; report 17 rounds the centring alone.
  bool roundWithOffset = false;
};

// Report 7's block: each starter with his points of the week, their total under them.
const ReportColumns kStarters{{1, 22, Align::Fixed, "Player"}, {23, 3, Align::Fixed, "PN"},
                              {26, 5, Align::Right, "PTS"}};
constexpr size_t kStarterPoints = 2;
// Report 17's block: the roster, a disabled player marked "(I)".
const ReportColumns kRoster{{1, 0, Align::Left, "Player"}, {22, 0, Align::Left, "Pn"}, {25, 0, Align::Left},
                            {29, 0, Align::Left, "MLB Team / Lg"}, {40, 0, Align::Left}};
constexpr size_t kRosterMark = 2;

// The franchises in groups, each group's rows a franchise's records of one play-file walk; a
// group is kept on one page when it fits, and a page break inside a group repeats its heading.
class FranchiseGroups {
 public:
  FranchiseGroups(Session& s, ListingFrame& f, const GroupLayout& layout)
      : s_(s), f_(f), layout_(layout) {}

  using Rows = std::vector<PlayRecord>;
  using Row = std::function<void(int offset, const PlayRecord&)>;
  using After = std::function<void(const std::vector<Rows>&)>;

  void print(PlayIndex index, const std::function<std::string(int franchise)>& prefix, const Row& row,
             const After& after = {}) {
    const LeagueState& L = s_.league;
    ReportWriter& w = f_.w;
    PlayFile plays(s_.store);
    const int size = static_cast<int>(layout_.offsets.size());
    for (int first = 1; first <= L.franchiseCount && !w.aborted(); first += size) {
      std::vector<int> group;
      std::vector<Rows> rows;
      std::vector<size_t> lengths;
      for (int k = 0; k < size && first + k <= L.franchiseCount; ++k) {
        group.push_back(first + k);
        rows.push_back(records(plays, index, prefix(first + k)));
        lengths.push_back(rows.back().size());
      }
      f_.pages.keepTogether(static_cast<int>(*std::max_element(lengths.begin(), lengths.end())) + 3);
      heading(group);
      f_.pages.sideBySide(lengths, [&] { heading(group); },
                          [&](size_t g, size_t k) { row(layout_.offsets[g], rows[g][k]); });
      if (after) after(rows);
      f_.progress(group.back(), L.franchiseCount);
    }
  }

 private:
  Rows records(PlayFile& plays, PlayIndex index, const std::string& prefix) {
    Rows out;
    PlayRecord p;
    for (Found e = plays.seek(index, prefix); e.found && e.key.compare(0, prefix.size(), prefix) == 0;
         e = plays.next(index))
      if (plays.read(e.record, p)) out.push_back(p);
    return out;
  }
  void heading(const std::vector<int>& group) {
    ReportWriter& w = f_.w;
    f_.blank(2);
    for (size_t g = 0; g < group.size(); ++g) {
      const std::string name = "** " + FranchiseNameOf(s_.league, group[g]) + " **";
      const int spare = layout_.centreWidth - static_cast<int>(name.size());
      const int offset = layout_.offsets[g];
      const int at = layout_.roundWithOffset ? roundHalfEven(spare + 2 * (offset + 1), 2)
                                             : offset + roundHalfEven(spare, 2) + 1;
      w.printColumn(std::max(at, offset + 1), name);
    }
    EndLine(w);
    if (layout_.blankAfterNames) f_.blank();
    for (size_t g = 0; g < group.size(); ++g) layout_.columns.printHeading(w, layout_.offsets[g], false);
    EndLine(w);
  }

  Session& s_;
  ListingFrame& f_;
  // Held by reference, so the layout must outlive this object.
  const GroupLayout& layout_;
};

}  // namespace

bool StartingRosterReport(Session& s, const ReportRunContext& c) {
  const int week = FieldNumber(c.weekText);
  ListingFrame f(s, c, {"WEEKLY STARTING ROSTER REPORT", kWidth, c.weekText, 2},
                 "Printing Starting Roster Report");
  if (!f.opened()) return f.finish();
  f.pages.start();
  const GroupLayout layout{{0, 33, 66, 101}, 28, false, kStarters, true};
  FranchiseGroups groups(s, f, layout);
  auto points = [&](const PlayRecord& p) { return YTDPOINT(s.store, p.name, p.position(), week, week); };
  groups.print(
      PlayIndex::WeekFranchiseStatusPosition,
      [&](int franchise) { return play_key::WeekFranchiseStatusPosition(s.store, week, franchise, "1"); },
      [&](int offset, const PlayRecord& p) {
        kStarters.printRow(f.w, {p.name, p.positionCode, std::to_string(points(p))}, offset, false);
      },
      [&](const std::vector<FranchiseGroups::Rows>& rows) {
        for (size_t g = 0; g < rows.size(); ++g) {
          long total = 0;
          for (const PlayRecord& p : rows[g]) total += points(p);
          kStarters.print(f.w, kStarterPoints, std::to_string(total), layout.offsets[g]);
        }
        EndLine(f.w);
      });
  return f.finish();
}

bool FranchiseRostersReport(Session& s, const ReportRunContext& c) {
  const int week = FieldNumber(c.weekText);
  ListingFrame f(s, c, {"FRANCHISE ROSTER", kWidth, c.weekText, 1},
                 "Printing Franchise Roster Report");
  if (!f.opened()) return f.finish();
  f.pages.start();
  TeamFile teams(s.store);
  const GroupLayout layout{{0, 44, 88}, 41, true, kRoster};
  FranchiseGroups groups(s, f, layout);
  groups.print(
      PlayIndex::WeekFranchisePosition,
      [&](int franchise) { return play_key::WeekFranchisePosition(s.store, week, franchise); },
      [&](int offset, const PlayRecord& p) {
        kRoster.printRow(f.w, {p.name, p.positionCode}, offset, false);
        if (p.status == "3") kRoster.print(f.w, kRosterMark, "(I)", offset);
        kRoster.print(f.w, kRosterMark + 1, teams.nameForCode(p.teamCode), offset);
        kRoster.print(f.w, kRosterMark + 2, p.league, offset);
      });
  return f.finish();
}

}  // namespace pn
