/*
 * Collects the owners' labels in memory first, then prints them one or two across. Gathering them
 * first lets the second owner of a franchise share a row with the first owner of the next, and
 * gives the progress window its total.
 */
#include "listings/mailing_labels.h"

#include <array>
#include <vector>

#include "league/franchise_balance.h"
#include "league/league_files.h"
#include "session/session.h"
#include "ui/report_columns.h"

namespace pn {
namespace {

// A label, or two side by side.
const ReportColumns kLabels{{7, 0, Align::Left}, {47, 0, Align::Left}};

}  // namespace

bool PrintMailingLabels(Session& s, const ReportRunContext& r) {
  using Label = std::array<std::string, 3>;
  ReportWriter& w = s.reports;
  const bool twoColumns = r.answers.labelLayout == label_layout::TwoColumns;
  if (!w.beginReport(r.device, r.outputFile, twoColumns ? 80 : 40)) return false;
  const int box = s.ui.progressWindow("Printing Mailing Labels", 3, true);

  std::vector<Label> labels;
  {
    constexpr FranchiseIndex byNumber = FranchiseIndex::Number;
    FranchiseFile franchises(s.store, byNumber);
    FranchiseRecord f;
    for (Found e = franchises.first(byNumber); e.found && !w.aborted(); e = franchises.next(byNumber)) {
      if (!franchises.read(e.record, f)) continue;
      // A franchise adds up to two labels, one for each owner whose name is filled in.
      if (!f.owner1.empty()) labels.push_back({f.owner1, f.address1, f.city1});
      if (!f.owner2.empty()) labels.push_back({f.owner2, f.address2, f.city2});
    }
  }

  const size_t step = twoColumns ? 2 : 1;
  for (size_t i = 0; i < labels.size() && !w.aborted(); i += step) {
    // Two blank lines, three of text and one blank make six lines per label, so this count must
    // match the label stock.
    w.printColumn(1, "", true);
    w.printColumn(1, "", true);
    for (size_t line = 0; line < 3; ++line) {
      // With five labels in two columns, the last row has no partner and its left label ends the
      // line itself.
      const bool pair = twoColumns && i + 1 < labels.size();
      kLabels.print(w, 0, labels[i][line], 0, !pair);
      if (pair) kLabels.print(w, 1, labels[i + 1][line], 0, true);
    }
    w.printColumn(1, "", true);
    s.ui.advanceProgress(box, static_cast<long>(labels.size()), static_cast<long>(i + step));
  }
  s.ui.closeWindow(box);
  return w.endReport();
}

}  // namespace pn
