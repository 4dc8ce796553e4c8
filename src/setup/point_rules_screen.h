#pragma once
// "H!Set Player Point Assignments": the choice of scoring method, then the browser of the rules
// of that kind with the rule form, deleting and mass deleting.
namespace pn {

class Session;

void PointAssignments(Session& session);

}  // namespace pn
