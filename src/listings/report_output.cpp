#include "listings/report_output.h"

#include "session/session.h"
#include "ui/checks.h"
#include "ui/file_viewer.h"

namespace pn {

int HowManyCopies(Session& s) {
  for (;;) {
    FieldResult r = s.ui.inputWindow("How Many Copies?", "", 2, 2);
    if (r.key == key::Esc) return 0;
    const std::string n = checkInteger(r.text);
    // A leading minus is refused like an empty result, so stoi sees no negative number.
    if (!n.empty() && n[0] != '-') return std::stoi(n);
    s.ui.signal(1);
  }
}

ReportRunContext ListingRequest(Session& s, const std::string& fileName) {
  ReportRunContext r;
  r.device = s.league.outputDevice;
  r.outputFile = fileName;
  r.weekText = s.league.currentWeekText;
  r.paperSize = s.league.paperSize;
  r.printerKind = s.league.printerKind;
  return r;
}

bool ListingToDevice(Session& s, ReportRoutine listing, ReportRunContext r, int copies, bool view) {
  // A read that failed while the listing was built (the store showed it) leaves it not done,
  // and it is not shown.
  const ReadFaultWatch faults(s.store);
  if (r.device == output::Printer) {
    bool done = false;
    for (r.copy = 1; r.copy <= copies; ++r.copy)
      if (!(done = listing(s, r) && !faults.met())) break;
    return done;
  }
  if (!listing(s, r) || faults.met()) return false;
  if (r.device == output::Screen && view && !r.outputFile.empty()) {
    // The viewer's window of 22 rows by 78 columns opens at the cursor.
    s.ui.screen().setCursor(2, 2);
    fileViewer(s.ui, s.path(r.outputFile), 22, 78, 1);
  }
  return true;
}

}  // namespace pn
