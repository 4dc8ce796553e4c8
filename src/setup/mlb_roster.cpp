/*
 * Asks three questions in turn, where an answer of 0 to one ends the dialog with nothing printed,
 * then packs the answers with the session's output device and week into one request for
 * PrintMlbRoster. What follows depends on the device: repeated copies for the printer, the viewer
 * for the screen, nothing more otherwise.
 */
#include "setup/mlb_roster.h"

#include "listings/mlb_roster_listing.h"
#include "listings/report_output.h"
#include "session/session.h"
#include "ui/file_viewer.h"

namespace pn {
namespace {
constexpr int kChoiceColours = 4;
}  // namespace

void MlbRosterDialog(Session& s) {
  LeagueState& L = s.league;
  int current = mlb_roster::UndraftedOnly;
  const int drafted = s.ui.choiceBox("Include Drafted Players", "Yes!No", kChoiceColours, current);
  if (drafted == 0) return;
  // The draft's league setting preselects the answer: "A" offers American, "N" National, other
  // values both.
  current = L.draftLeagues == "A" ? mlb_roster::American
             : L.draftLeagues == "N" ? mlb_roster::National
                                     : mlb_roster::Both;
  const int league = s.ui.choiceBox("Select League to Print",
                                    "A  American League!B  National League!C  Both Leagues",
                                    kChoiceColours, current);
  if (league == 0) return;
  current = mlb_roster::ByPosition;
  const int order = s.ui.choiceBox("Select Sort Order", "A  Position!B  MLB Team", kChoiceColours,
                                   current);
  if (order == 0) return;

  MlbRosterRequest request;
  request.order = order;
  request.drafted = drafted;
  request.league = league;
  request.device = L.outputDevice;
  request.fileName = kMlbRosterFile;
  request.weekText = L.currentWeekText;
  if (request.device == output::Printer) {
    // 0 copies skips the loop, and a failed copy stops the ones after it.
    for (int copies = HowManyCopies(s); copies > 0; --copies)
      if (!PrintMlbRoster(s, request)) break;
    return;
  }
  if (PrintMlbRoster(s, request) && request.device == output::Screen) {
    s.ui.screen().setCursor(2, 2);
    fileViewer(s.ui, s.reports.filePath(kMlbRosterFile), 22, 78, 1);
  }
}

}  // namespace pn
