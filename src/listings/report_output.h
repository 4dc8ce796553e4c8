#pragma once
// Sending a listing or report to the output device: copies on the printer, the viewer for the
// screen.
#include <functional>
#include <string>

namespace pn {

class Session;

// "How Many Copies?" (two digits): the number typed; 0 for Esc. An empty or non-numeric entry
// beeps and asks again.
int HowManyCopies(Session& session);

// Runs a listing to the league's output device: on the printer `copies` times (a run that
// returns false ends the copies), on the screen once with the report file `fileName` shown in the
// viewer afterwards, on disk once into that file.
void ListingToDevice(Session& session, const std::string& fileName, int copies,
                     const std::function<bool(int device, const std::string& fileName)>& run);

}  // namespace pn
