#pragma once
// Sending a listing or report to the output device: copies on the printer, the viewer for the
// screen.
#include <string>

#include "listings/report_context.h"

namespace pn {

class Session;

// "How Many Copies?" (two digits): the number typed; 0 for Esc. An empty or non-numeric entry
// beeps and asks again.
int HowManyCopies(Session& session);

// A request for a listing of the setup and schedule menus: the league's output settings, the
// report file `fileName` and the current week.
ReportRunContext ListingRequest(Session& session, const std::string& fileName);

// Runs a listing to the request's device: on the printer `copies` times, numbered in the
// request's `copy`, until one returns false; on the screen once with the report file shown in
// the viewer afterwards (when `view`, and the listing ran to its end); on disk once into that
// file. True when every run returned true (no copies is false).
bool ListingToDevice(Session& session, ReportRoutine listing, ReportRunContext request, int copies,
                     bool view = true);

}  // namespace pn
