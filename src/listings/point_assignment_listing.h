#pragma once
// The point-assignment listing ("POINT ASSIGNMENTS REPORT"): the rules of the chosen kinds by
// position, in the order of the rule file's index 2.
#include <string>

namespace pn {

class Session;

// kinds: the rule kinds to list, in that order ("1" ranges, "2" increments, "12" both). Nothing
// is written when the file holds no rule. True when the listing ran to its end; false when there
// was nothing to list, it was aborted, or it could not be written.
bool PrintPointAssignmentReport(Session& session, int outputDevice, const std::string& outputFile,
                                const std::string& weekText, const std::string& kinds);

}  // namespace pn
