#pragma once
// ImportWeekFile: how a week's statistics file reaches the league directory.
namespace pn {

class Session;

// The import menu of the week. The two service options only show their instructions (the program
// neither downloads nor runs anything); the copy option copies the download file from a directory
// standing for a diskette drive ("Drive A", "Drive B": the directories named by PENNANTRY_DRIVE_A
// and PENNANTRY_DRIVE_B; "Other": a directory typed in); the CSV option writes it from CSV files
// of statistics. True when a file was copied in or written.
bool ImportWeekFile(Session& session, int week);

}  // namespace pn
