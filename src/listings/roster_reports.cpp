#include "listings/roster_reports.h"

#include <algorithm>
#include <functional>

#include "league/league_files.h"
#include "league/points.h"
#include "league/schedule.h"
#include "listings/listing_frame.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

constexpr int kWidth = 132;

// What one group of franchises side by side is made of.
struct GroupLayout {
  std::vector<int> columns;  // where each franchise's column begins
  int centreWidth;           // the franchise name is centred in these many columns
  bool blankAfterNames;
  const char* heading;
};

// The franchises in groups, each group's rows a franchise's records of one play-file walk; a
// group starts a new page when it fits on one but not on what is left, and a page break
// inside a group repeats its heading.
class FranchiseGroups {
 public:
  FranchiseGroups(Session& s, ListingFrame& f, const GroupLayout& layout)
      : s_(s), f_(f), layout_(layout) {}

  using Rows = std::vector<PlayRecord>;
  using Row = std::function<void(int column, const PlayRecord&)>;
  using After = std::function<void(const std::vector<Rows>&)>;

  void print(PlayIndex index, const std::function<std::string(int franchise)>& prefix, const Row& row,
             const After& after = {}) {
    const LeagueState& L = s_.league;
    ReportWriter& w = f_.w;
    PlayFile plays(s_.store);
    const int size = static_cast<int>(layout_.columns.size());
    for (int first = 1; first <= L.franchiseCount && !w.aborted(); first += size) {
      std::vector<int> group;
      std::vector<Rows> rows;
      for (int k = 0; k < size && first + k <= L.franchiseCount; ++k) {
        group.push_back(first + k);
        rows.push_back(records(plays, index, prefix(first + k)));
      }
      size_t longest = 0;
      for (const Rows& r : rows) longest = std::max(longest, r.size());
      const int lines = static_cast<int>(longest) + 3;
      if (lines < L.linesPerPage && lines > f_.pages.linesLeft()) f_.pages.newPage();
      heading(group);
      for (size_t k = 0; k < longest && !w.aborted(); ++k) {
        if (w.lineCount() > L.linesPerPage) {
          f_.pages.newPage();
          heading(group);
        }
        for (size_t g = 0; g < rows.size(); ++g)
          if (k < rows[g].size()) row(layout_.columns[g], rows[g][k]);
        EndLine(w);
      }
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
      const int at = roundHalfEven(layout_.centreWidth - static_cast<int>(name.size()), 2) + 1;
      w.printColumn(layout_.columns[g] + std::max(at, 1) - 1, name);
    }
    EndLine(w);
    if (layout_.blankAfterNames) f_.blank();
    for (size_t g = 0; g < group.size(); ++g) w.printColumn(layout_.columns[g], layout_.heading);
    EndLine(w);
  }

  Session& s_;
  ListingFrame& f_;
  const GroupLayout& layout_;
};

}  // namespace

bool StartingRosterReport(Session& s, const ReportRunContext& c) {
  const int week = FieldNumber(c.weekText);
  ListingFrame f(s, c, {"WEEKLY STARTING ROSTER REPORT", kWidth, c.weekText, 2},
                 "Printing Starting Roster Report");
  if (!f.opened()) return f.finish();
  f.pages.start();
  const GroupLayout layout{{1, 34, 67, 102}, 28, false, "Player                PN   PTS"};
  FranchiseGroups groups(s, f, layout);
  auto points = [&](const PlayRecord& p) { return YTDPOINT(s.store, p.name, p.position(), week, week); };
  groups.print(
      PlayIndex::WeekFranchiseStatusPosition,
      [&](int franchise) { return play_key::WeekFranchiseStatusPosition(s.store, week, franchise, "1"); },
      [&](int at, const PlayRecord& p) {
        f.w.printColumn(at, leftJustify(p.name, 22) + leftJustify(p.positionCode, 3) +
                                rightJustify(std::to_string(points(p)), 5));
      },
      [&](const std::vector<FranchiseGroups::Rows>& rows) {
        constexpr int kTotals[] = {27, 60, 93, 128};
        for (size_t g = 0; g < rows.size(); ++g) {
          long total = 0;
          for (const PlayRecord& p : rows[g]) total += points(p);
          f.w.printRight(kTotals[g], std::to_string(total), 4);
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
  const GroupLayout layout{{1, 45, 89}, 41, true, "Player               Pn     MLB Team / Lg"};
  FranchiseGroups groups(s, f, layout);
  groups.print(
      PlayIndex::WeekFranchisePosition,
      [&](int franchise) { return play_key::WeekFranchisePosition(s.store, week, franchise); },
      [&](int at, const PlayRecord& p) {
        f.w.printColumn(at, p.name);
        f.w.printColumn(at + 21, p.positionCode);
        if (p.status == "3") f.w.printColumn(at + 24, "(I)");
        f.w.printColumn(at + 28, teams.nameForCode(p.teamCode));
        f.w.printColumn(at + 39, p.league);
      });
  return f.finish();
}

}  // namespace pn
