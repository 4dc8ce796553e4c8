#pragma once
// A menu as one table: each option's hot key and label ("A!Enter League Name") beside what it
// does, so that an option and its action can never drift apart as options are added.
#include <functional>
#include <string>
#include <vector>

namespace pn {

struct MenuItem {
  std::string option;            // hot key and label, as Ui::optionMenu shows it
  std::function<void()> action;  // empty: the option leaves the menu
};

// The option texts, in table order, for Ui::optionMenu.
std::vector<std::string> MenuOptions(const std::vector<MenuItem>& items);
// Runs the action of option `choice` (1-based). False when the choice is no option of the table
// or one that leaves the menu.
bool RunMenuItem(const std::vector<MenuItem>& items, int choice);

}  // namespace pn
