#pragma once
// The report function ("H!Fantasy Reports"): the ending week, the report menu and its six
// sub-menus, the all-reports list and the user-defined weekly set.
#include <functional>
#include <vector>

#include "ui/menu_table.h"

namespace pn {

class Session;

void RunReportMenu(Session& session);

// A sub-menu of the report menu: its help context and its options, the last of which leaves.
struct ReportSubMenu {
  const char* help;
  std::vector<MenuItem> items;
};

// What the sub-menus' options do: run a report by its number, or one of the weekly menu's own.
struct ReportMenuActions {
  std::function<void(int number)> report;
  std::function<void()> userDefined, customize;
};

// The six sub-menus in the order of the report menu's options A to F. A report is on the menus
// by its number here and its line in data/reports.txt.
std::vector<ReportSubMenu> ReportSubMenus(const ReportMenuActions& actions);

}  // namespace pn
