#pragma once
// The one table from report number to report routine.
#include "listings/report_context.h"

namespace pn {

// The routine of report `number` (1..33), or nullptr while the report is not available yet.
ReportRoutine ReportRoutineFor(int number);

}  // namespace pn
