#pragma once
// The mailing labels of the franchise owners: every owner with a name, in franchise-number order.
#include <string>

namespace pn {

class Session;

// Label layouts: 1 "1 Column Labels 3-1/2 x 15/16", 2 "2 Column Labels 4 x 1".
namespace label_layout {
constexpr int OneColumn = 1, TwoColumns = 2;
constexpr const char* kChoices = "A  1 Column Labels 3-1/2 x 15/16!B  2 Column Labels 4 x 1";
}  // namespace label_layout

// Writes the labels in the layout to the output device (1 printer, 2 screen, 3 disk; the report
// file `fileName` for screen and disk). No page heading and no form feed. False when the user
// aborted or the output could not be written.
bool PrintMailingLabels(Session& session, int layout, int device, const std::string& fileName);

}  // namespace pn
