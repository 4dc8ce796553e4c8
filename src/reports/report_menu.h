#pragma once
// The report function ("H!Fantasy Reports"): the ending week, the report menu and its six
// sub-menus, the all-reports list and the user-defined weekly set.
namespace pn {

class Session;

void RunReportMenu(Session& session);

}  // namespace pn
