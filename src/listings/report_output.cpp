/*
 * Reads a copy count and runs a caller's listing function to fit the league's output device; a
 * count of 0 runs no printer copy and has no effect on screen or disk.
 */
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

void ListingToDevice(Session& s, const std::string& fileName, int copies,
                     const std::function<bool(int, const std::string&)>& run) {
  const int device = s.league.outputDevice;
  if (device == output::Printer) {
    for (int i = 0; i < copies; ++i)
      if (!run(device, fileName)) break;
    return;
  }
  if (!run(device, fileName) || device != output::Screen) return;
  // The viewer's window of 22 rows by 78 columns opens at the cursor.
  s.ui.screen().setCursor(2, 2);
  fileViewer(s.ui, s.path(fileName), 22, 78, 1);
}

}  // namespace pn
