#pragma once
// The play-type listing ("PLAY TYPE REPORT"): the pitching and hitting play types side by side.
#include <string>

namespace pn {

class Session;

// Writes the listing to the output device (the file `outputFile` for screen and disk). True when
// it ran to its end, false when it was aborted or could not be written.
bool PrintPlayTypeReport(Session& session, int outputDevice, const std::string& outputFile,
                         const std::string& weekText);

}  // namespace pn
