/*
 * Prints the play-type names from the league state as a single page of two columns, after the
 * play-type table access has run. A message box stays up meanwhile and is closed on both ways out.
 */
#include "listings/play_type_listing.h"

#include "league/settings.h"
#include "session/session.h"
#include "ui/report_columns.h"
#include "ui/report_page.h"

namespace pn {
namespace {

// The pitching play types beside the hitting ones. The headings stand apart from the names.
const ReportColumns kPlayTypes{{10, 0, Align::Left}, {48, 0, Align::Left},
                               {6, 0, Align::Left, "------    Pitchers    -------"},
                               {43, 0, Align::Left, "-------    Hitters    -------"}};

}  // namespace

bool PrintPlayTypeReport(Session& s, const ReportRunContext& r) {
  LeagueState& L = s.league;
  PlayTypeTableAccess(s.define, L, 1);
  ReportWriter& w = s.reports;
  const int busy = s.ui.messageBox("Printing Play Type Report", 3, true);
  if (!w.beginReport(r.device, r.outputFile, 80)) {
    s.ui.closeWindow(busy);
    return false;
  }
  ReportPage(w, {"PLAY TYPE REPORT", 80, r.weekText, 2}, L.linesPerPage).start();
  w.printColumn(1, "", true);
  w.printColumn(1, "", true);
  kPlayTypes.printHeading(w);
  w.printColumn(1, "", true);
  // Row 1 pairs type 1 with type 15, and row 14 pairs type 14 with type 28.
  for (int i = 1; i <= 14 && !w.aborted(); ++i)
    kPlayTypes.printRow(w, {L.playTypeNames[static_cast<size_t>(i)], L.playTypeNames[static_cast<size_t>(i + 14)]});
  w.formFeed();
  const bool done = w.endReport();
  s.ui.closeWindow(busy);
  return done;
}

}  // namespace pn
