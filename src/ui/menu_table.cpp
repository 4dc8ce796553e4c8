/*
 * Links the option texts a menu shows to their actions by table position alone, so a choice counts
 * from 1 in table order.
 */
#include "ui/menu_table.h"

namespace pn {

std::vector<std::string> MenuOptions(const std::vector<MenuItem>& items) {
  std::vector<std::string> options;
  options.reserve(items.size());
  for (const MenuItem& item : items) options.push_back(item.option);
  return options;
}

bool RunMenuItem(const std::vector<MenuItem>& items, int choice) {
  // Ui::optionMenu gives 0 on Esc, which is stopped here before indexing.
  if (choice < 1 || choice > static_cast<int>(items.size())) return false;
  const MenuItem& item = items[static_cast<size_t>(choice - 1)];
  if (!item.action) return false;
  item.action();
  return true;
}

}  // namespace pn
