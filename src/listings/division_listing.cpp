/*
 * Prints the league's divisions two to a band, an odd-numbered one on the left and the next on the
 * right, with their member names below. Member lists arrive as strings of two-digit franchise
 * numbers and are turned into names band by band. Once the report has begun, an abort only stops
 * the loops: the form feed, the window close and endReport still run, and endReport gives the
 * result.
 */
#include "listings/division_listing.h"

#include <algorithm>
#include <vector>

#include "league/divisions.h"
#include "league/settings.h"
#include "session/session.h"
#include "ui/report_columns.h"
#include "ui/report_page.h"
#include "ui/report_text.h"

namespace pn {
namespace {

// Two divisions side by side: each name in 20, its members under it.
const ReportColumns kPair{{11, 0, Align::Left}, {46, 0, Align::Left}};

// The member names of a division list of two-digit franchise numbers.
std::vector<std::string> MemberNames(const LeagueState& L, const std::string& list) {
  std::vector<std::string> names;
  for (size_t i = 0; i + 1 < list.size(); i += 2) {
    const int n = FieldNumber(list.substr(i, 2));
    // A number outside 1 to 16 becomes an empty name that still takes a line: "0317" gives
    // franchise 3's name and a blank.
    names.push_back(n >= 1 && n <= 16 ? L.franchiseNames[static_cast<size_t>(n)] : "");
  }
  return names;
}

}  // namespace

bool PrintDivisionSetup(Session& s, const ReportRunContext& r) {
  const LeagueState& L = s.league;
  ReportWriter& w = s.reports;
  const int busy = s.ui.messageBox("Printing Division Setup Report", 3, true);
  if (!w.beginReport(r.device, r.outputFile, 80)) {
    s.ui.closeWindow(busy);
    return false;
  }
  ReportPage(w, {"DIVISION SETUP", 80, r.weekText, 2}, L.linesPerPage).start();
  w.printColumn(1, "", true);

  const std::vector<std::string> lists = DivisionMembers(s.store, L);
  // The named divisions, and system-defined ones that were left without a name.
  int count = 0;
  while (count < 8 && !L.divisionNames[static_cast<size_t>(count + 1)].empty()) ++count;
  // Three leading names with four member lists give 4, so a division without a name still prints.
  count = std::min(8, std::max(count, static_cast<int>(lists.size())));
  if (L.divisionMode == 0) count = 0;
  auto members = [&](int d) {
    return d <= count && d <= static_cast<int>(lists.size())
               ? MemberNames(L, lists[static_cast<size_t>(d - 1)])
               : std::vector<std::string>{};
  };
  for (int d = 1; d <= count && !w.aborted(); d += 2) {
    const bool right = d + 1 <= count;
    kPair.print(w, 0, leftJustify(L.divisionNames[static_cast<size_t>(d)], 20), 0, !right);
    if (right) kPair.print(w, 1, leftJustify(L.divisionNames[static_cast<size_t>(d + 1)], 20), 0, true);
    const std::vector<std::string> a = members(d), b = members(d + 1);
    for (size_t i = 0; i < std::max(a.size(), b.size()) && !w.aborted(); ++i) {
      // The last cell of a row ends it: with four members left and three right, the left cell
      // closes the fourth line.
      if (i < a.size()) kPair.print(w, 0, a[i], 0, i >= b.size());
      if (i < b.size()) kPair.print(w, 1, b[i], 0, true);
    }
    w.printColumn(1, "", true);
  }
  w.formFeed();
  s.ui.closeWindow(busy);
  return w.endReport();
}

}  // namespace pn
