#include "listings/play_type_listing.h"

#include "league/settings.h"
#include "session/session.h"
#include "ui/report_page.h"

namespace pn {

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
  w.printColumn(6, "------    Pitchers    -------");
  w.printColumn(43, "-------    Hitters    -------", true);
  w.printColumn(1, "", true);
  for (int i = 1; i <= 14 && !w.aborted(); ++i) {
    w.printColumn(10, L.playTypeNames[static_cast<size_t>(i)]);
    w.printColumn(48, L.playTypeNames[static_cast<size_t>(i + 14)], true);
  }
  w.formFeed();
  const bool done = w.endReport();
  s.ui.closeWindow(busy);
  return done;
}

}  // namespace pn
