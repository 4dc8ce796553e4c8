/*
 * Asks the three questions of the MLB roster listing in turn and passes the answers on in one
 * listing request. A 0 from any of them ends the dialog before anything is printed.
 */
#include "setup/mlb_roster.h"

#include "listings/mlb_roster_listing.h"
#include "listings/report_output.h"
#include "session/session.h"

namespace pn {
namespace {
constexpr int kChoiceColours = 4;
}  // namespace

void MlbRosterDialog(Session& s) {
  LeagueState& L = s.league;
  // The variable carries the preselected choice into each box. The choice numbers are stored
  // directly as the listing's answers, so the order of the options must match the mlb_roster
  // constants.
  int current = mlb_roster::UndraftedOnly;
  const int drafted = s.ui.choiceBox("Include Drafted Players", "Yes!No", kChoiceColours, current);
  if (drafted == 0) return;
  // The league offered first follows the draft: "A" preselects American, "N" National, and any
  // other value both.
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

  // The dialog's copies share one build of the team-order work file.
  ReportVisit dialog;
  ReportRunContext request = ListingRequest(s, kMlbRosterFile);
  request.visit = &dialog;
  request.answers.order = order;
  request.answers.includeDrafted = drafted;
  request.answers.league = league;
  // Output to anything but the printer is a single copy, with no question asked.
  const int copies = request.device == output::Printer ? HowManyCopies(s) : 1;
  ListingToDevice(s, PrintMlbRoster, request, copies);
}

}  // namespace pn
