#pragma once
// The questions asked before particular reports, and their default answers.
#include "listings/report_context.h"

namespace pn {

class Session;

// Asks report `number`'s questions and puts the answers into the context; false when one was
// escaped (the report is then not run). With ask off, every question takes the answer it
// offers first, without a window (the command line's reports).
bool ReportQuestions(Session& session, int number, ReportRunContext& context, bool ask);

// The two weeks report 32 covers: the ending week, or the one before when the week after it
// was not opened yet, and the week after that.
void TransactionWeeks(int endingWeek, int latestWeek, int& first, int& second);

}  // namespace pn
