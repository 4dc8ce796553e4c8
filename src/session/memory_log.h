#pragma once
// The optional memory-map log "MEMMAP.DAT", written only when a file "CHKMEM" exists.
#include <string>

namespace pn {

class Session;

// Mode 1 starts the log, mode 2 closes it (renaming it to the time of day + ".MMP"), any other
// mode appends the checkpoint's line. Does nothing unless the log is on.
void MemoryLog(Session& session, int mode, const std::string& location);

// One checkpoint line: the location in 28 columns, five figures right-justified in 6, 6, 6, 7 and
// 6 columns, two blanks, mm-dd-yy, a blank, hh:mm:ss.
std::string MemoryLogLine(const std::string& location, const long figures[5], int month, int day,
                          int year, int hour, int minute, int second);

}  // namespace pn
