#include "listings/position_report.h"

#include "listings/listing_frame.h"
#include "platform/text.h"
#include "session/session.h"

namespace pn {

bool PositionReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  ListingFrame f(s, c, {"PLAYER POSITION REPORT", 80, c.weekText, 2},
                 "Printing Player Position Report", [&] { s.reports.printColumn(1, "", true); s.reports.printColumn(1, "", true); });
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  f.pages.start();
  w.printColumn(1, "----- System Defined Positions ------");
  w.printColumn(44, "------ User Defined Positions ------", true);
  w.printColumn(1, "Code  Description      #Draft  #Start");
  w.printColumn(44, "Code  Description      #Draft #Start", true);
  w.printColumn(1, std::string(79, '-'), true);
  auto position = [&](int p, int at) {
    const size_t i = static_cast<size_t>(p);
    w.printColumn(at, L.positionCodes[i]);
    w.printColumn(at + (at == 1 ? 6 : 5), L.positionNames[i]);
    w.printRight(at + (at == 1 ? 26 : 25), std::to_string(L.positionDraftCounts[i]), 2);
    w.printRight(at + (at == 1 ? 33 : 32), std::to_string(L.positionStartCounts[i]), 2);
  };
  auto coded = [&](int p) { return !isBlank(L.positionCodes[static_cast<size_t>(p)]); };
  for (int p = 1; p <= 8; ++p) {
    position(p, 1);
    if (coded(p + 8)) position(p + 8, 45);
    EndLine(w);
  }
  for (int p = 17; p <= 18; ++p)
    if (coded(p)) {
      position(p, 45);
      EndLine(w);
    }
  int drafted[2] = {0, 0}, starting[2] = {0, 0};
  for (int p = 1; p <= 18; ++p) {
    drafted[p > 8] += L.positionDraftCounts[static_cast<size_t>(p)];
    starting[p > 8] += L.positionStartCounts[static_cast<size_t>(p)];
  }
  f.blank();
  w.printColumn(7, "Totals");
  w.printRight(26, std::to_string(drafted[0]), 3);
  w.printRight(33, std::to_string(starting[0]), 3);
  w.printColumn(50, "Totals");
  w.printRight(69, std::to_string(drafted[1]), 3);
  w.printRight(76, std::to_string(starting[1]), 3, true);
  return f.finish();
}

}  // namespace pn
