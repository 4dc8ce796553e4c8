#pragma once
// The mailing labels of the franchise owners: every owner with a name, in franchise-number order.
#include "listings/report_context.h"

namespace pn {

class Session;

// Label layouts: 1 "1 Column Labels 3-1/2 x 15/16", 2 "2 Column Labels 4 x 1".
namespace label_layout {
constexpr int OneColumn = 1, TwoColumns = 2;
constexpr const char* kChoices = "A  1 Column Labels 3-1/2 x 15/16!B  2 Column Labels 4 x 1";
}  // namespace label_layout

// Writes the labels in the layout of the answer `labelLayout` to the request's output. No page
// heading and no form feed. False when the user aborted or the output could not be written.
bool PrintMailingLabels(Session& session, const ReportRunContext& request);

}  // namespace pn
