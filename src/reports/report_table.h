#pragma once
// The report table: one row per report number with what the report function knows of a report
// besides its line in data/reports.txt (number, title and disk file name, shipped as
// "REPTINFO.DAT"): its routine, the questions asked before it and the work file it builds.
#include <optional>
#include <vector>

#include "listings/report_context.h"
#include "reports/report_questions.h"

namespace pn {

// When the visit's flag of a work file is cleared, so that the file is built again.
enum class WorkKeep {
  Visit,  // kept for the whole visit
  Week,   // holds the ending week's figures: cleared by "Change Week"
  Run,    // built by the first copy of a run and read by its further copies
};

struct ReportWorkFile {
  ReportWork flag;
  const char* name;  // on disk: the name, or a data file and its indexes of that name
  WorkKeep keep;
};

struct ReportDescriptor {
  int number = 0;
  ReportRoutine run = nullptr;
  std::vector<ReportQuestion> questions{};  // asked in this order
  std::optional<ReportWorkFile> work{};   // the work file it builds, if any
  bool graph = false;                     // charts: needs graphics; the screen shows no viewer
};

// The row of report `number`; nullptr when it has none ("This function is not available yet.").
const ReportDescriptor* FindReport(int number);
// Every row, in report-number order.
const std::vector<ReportDescriptor>& ReportDescriptors();

// Clears the visit's flags of the work files that the table keeps as `keep`.
void ForgetWorkFiles(ReportVisit& visit, WorkKeep keep);

}  // namespace pn
