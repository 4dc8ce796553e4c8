/*
 * Lists the positions that have a code in a window and turns the picked row back into a position
 * number. Row texts and numbers are collected in parallel, because skipped positions make a row
 * differ from its number: with no code for position 2, position 3 sits on row 2 and is returned as
 * 3.
 */
#include "session/position_picker.h"

#include <algorithm>
#include <vector>

#include "session/session.h"
#include "ui/help.h"

namespace pn {

int ChoosePosition(Session& s, const std::string& title, int current, int helpTopic, int visibleRows) {
  LeagueState& L = s.league;
  std::vector<std::string> names;
  std::vector<int> numbers;
  int width = 0, at = 1;
  for (int p = 1; p < static_cast<int>(L.positionCodes.size()); ++p) {
    if (L.positionCodes[static_cast<size_t>(p)].empty()) continue;
    const std::string& name = L.positionNames[static_cast<size_t>(p)];
    names.push_back(name.empty() ? L.positionCodes[static_cast<size_t>(p)] : name);
    numbers.push_back(p);
    width = std::max(width, static_cast<int>(names.back().size()));
    // Row 1 stays preselected when `current` has no code.
    if (p == current) at = static_cast<int>(names.size());
  }
  if (names.empty()) return 0;
  ListOptions o;
  o.title = title;
  o.visibleRows = visibleRows;
  o.columnWidth = width;
  o.colourSet = 4;
  o.current = at;
  const Key k = [&] {
    HelpScope help(L);
    if (helpTopic >= 0) help.topic(helpTopic);
    return s.ui.listWindow(names, o);
  }();
  if (k != key::Enter || o.current < 1 || o.current > static_cast<int>(numbers.size())) return 0;
  return numbers[static_cast<size_t>(o.current - 1)];
}

}  // namespace pn
