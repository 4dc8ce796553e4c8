#pragma once
// The list of the positions that have a code, for the forms and browsers of every area.
#include <string>

namespace pn {

class Session;

// Titled `title`, on position `current` (1..18). Returns the chosen position number, or 0 for
// Esc. With helpTopic >= 0, F1 shows that topic of the area's help while the list is up.
int ChoosePosition(Session& session, const std::string& title, int current, int helpTopic = -1,
                   int visibleRows = 10);

}  // namespace pn
