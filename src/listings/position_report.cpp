/*
 * Prints one table in two halves that share each printed line, system positions on the left and
 * user positions on the right. The left half is therefore written with its line left open, and the
 * right half or EndLine closes it. The counts come straight from the league state's position
 * arrays, which are indexed from 1, with 1 to 8 on the left and 9 to 18 on the right.
 */
#include "listings/position_report.h"

#include "listings/listing_frame.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/report_columns.h"

namespace pn {
namespace {

// The system-defined positions, and the user-defined ones beside them: code, description, the
// numbers drafted and started, their totals under them. Headings that do not stand over cells of
// their own end the tables.
const ReportColumns kSystemPositions{{1, 0, Align::Left, "Code"}, {7, 0, Align::Left, "Description"},
                                     {27, 2, Align::Right},        {34, 2, Align::Right},
                                     {24, 0, Align::Left, "#Draft"}, {32, 0, Align::Left, "#Start"}};
// The order of the first four cells must match the values position() passes and the indexes 1 to 3
// used for the totals.
const ReportColumns kUserPositions{{45, 0, Align::Left},          {50, 0, Align::Left, "Description"},
                                   {70, 2, Align::Right},         {77, 2, Align::Right},
                                   {44, 0, Align::Left, "Code"},  {67, 0, Align::Left, "#Draft #Start"}};

}  // namespace

bool PositionReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  ListingFrame f(s, c, {"PLAYER POSITION REPORT", 80, c.weekText, 2},
                 "Printing Player Position Report", [&] { s.reports.printColumn(1, "", true); s.reports.printColumn(1, "", true); });
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  f.pages.start();
  w.printColumn(1, "----- System Defined Positions ------");
  w.printColumn(44, "------ User Defined Positions ------", true);
  kSystemPositions.printHeading(w, 0, false);
  kUserPositions.printHeading(w);
  w.printColumn(1, std::string(79, '-'), true);
  // Leaves the line open, so the caller can put a second position beside it and must then call
  // EndLine.
  auto position = [&](int p, const ReportColumns& columns) {
    const size_t i = static_cast<size_t>(p);
    columns.printRow(w, {L.positionCodes[i], L.positionNames[i], std::to_string(L.positionDraftCounts[i]),
                         std::to_string(L.positionStartCounts[i])},
                     0, false);
  };
  auto coded = [&](int p) { return !isBlank(L.positionCodes[static_cast<size_t>(p)]); };
  // Position p shares its line with p + 8, so 1 stands beside 9 and 8 beside 16.
  for (int p = 1; p <= 8; ++p) {
    position(p, kSystemPositions);
    if (coded(p + 8)) position(p + 8, kUserPositions);
    EndLine(w);
  }
  // Positions 17 and 18 have no system position to stand beside, so they get lines of their own,
  // and only when coded.
  for (int p = 17; p <= 18; ++p)
    if (coded(p)) {
      position(p, kUserPositions);
      EndLine(w);
    }
  int drafted[2] = {0, 0}, starting[2] = {0, 0};
  for (int p = 1; p <= 18; ++p) {
    // The comparison serves as the index: 0 for positions 1 to 8, 1 for 9 to 18.
    drafted[p > 8] += L.positionDraftCounts[static_cast<size_t>(p)];
    starting[p > 8] += L.positionStartCounts[static_cast<size_t>(p)];
  }
  f.blank();
  for (int side = 0; side < 2; ++side) {
    const ReportColumns& columns = side == 0 ? kSystemPositions : kUserPositions;
    columns.print(w, 1, "Totals");
    columns.print(w, 2, std::to_string(drafted[side]));
    // Only the right side ends the line, which keeps both totals on one line.
    columns.print(w, 3, std::to_string(starting[side]), 0, side == 1);
  }
  return f.finish();
}

}  // namespace pn
