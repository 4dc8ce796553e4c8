#pragma once
// The division listing ("DIVISION SETUP"): the divisions in pairs side by side with their
// member franchises.
#include <string>

namespace pn {

class Session;

// Writes the listing of the present division settings to the output device (1 printer, 2 screen,
// 3 disk; the report file `fileName` for screen and disk); the page heading shows the ending date
// of week `weekText`. False when the user aborted or the output could not be written.
bool PrintDivisionSetup(Session& session, int device, const std::string& fileName,
                        const std::string& weekText);

}  // namespace pn
