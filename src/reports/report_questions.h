#pragma once
// The questions asked before particular reports, and their default answers.
#include <string>
#include <vector>

#include "listings/report_context.h"

namespace pn {

class Session;

// Asks report `number`'s questions and puts the answers into the context; false when one was
// escaped (the report is then not run). With ask off, every question takes the answer it
// offers first, without a window (the command line's reports).
bool ReportQuestions(Session& session, int number, ReportRunContext& context, bool ask);

// The multiple-selection window of the report function (8 rows), shown again until the
// selection is saved with END (true) or escaped (false, `selected` as it was).
bool SelectForReports(Session& session, const std::string& title, int columnWidth,
                      const std::vector<std::string>& entries, std::vector<bool>& selected);

// The two weeks report 32 covers: the ending week, or the one before when the week after it
// was not opened yet, and the week after that.
void TransactionWeeks(int endingWeek, int latestWeek, int& first, int& second);

}  // namespace pn
