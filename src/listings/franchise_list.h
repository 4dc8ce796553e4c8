#pragma once
// The "Franchise List": every franchise with its dues, allowance, amount spent and balance, and
// its owners' addresses and phones. Printed from the franchise menu and the report menu.
#include <string>

#include "league/currency.h"
#include "listings/report_context.h"

namespace pn {

class Session;

// Writes the list to the request's output with the money of its week ("07"), whose beginning
// date the page heading shows. False when the user aborted or the output could not be written.
bool PrintFranchiseList(Session& session, const ReportRunContext& request);

// An amount as the money mask "##############," writes it: rounded to whole dollars (halves away
// from zero), thousands separated by commas, no leading blanks ("-1,234").
std::string MoneyMaskText(Currency amount);

}  // namespace pn
