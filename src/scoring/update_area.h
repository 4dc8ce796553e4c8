#pragma once
// The update area (main-menu "G!Update Weekly Scoring"): a week's statistics loaded, repaired,
// entered by hand, printed and scored.
namespace pn {

class Session;

void RunUpdateArea(Session& session);

}  // namespace pn
