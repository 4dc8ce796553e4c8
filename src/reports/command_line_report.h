#pragma once
// `pennantry --dir DIR --report N [--week W] [--output FILE]` and `--report list`: a report
// written to a file without the screen, every question taking the answer it offers first.
#include <ostream>
#include <string>

namespace pn {

class System;

struct CommandLineReport {
  std::string which;   // a report number, or "list"
  std::string week;    // empty: the ending week the report menu offers
  std::string output;  // empty: the catalogue's disk file name in the league directory
};

// Runs in the league directory (the working directory). Returns the exit status: 0 when the
// report (or the list) was written; otherwise 1 after a one-line message on `err`.
int RunCommandLineReport(System& system, const CommandLineReport& request, std::ostream& out,
                         std::ostream& err);

}  // namespace pn
