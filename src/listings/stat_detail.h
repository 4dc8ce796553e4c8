#pragma once
// The statistic detail reports: each player's statistics of the season up to the ending week,
// drafted players franchise by franchise (report 27, from DRFTSTAT) and free agents position by
// position (report 28, from NDRFSTAT).
#include <string>

#include "league/points.h"
#include "listings/report_context.h"

namespace pn {

class Session;
class RecordStore;

// PLYRYTD: the player's 28 statistic sums over weeks 1..week (innings added in thirds).
PlayAmounts PLYRYTD(RecordStore& store, const std::string& name, int position, int week);

// The work files of the ending week: every play record of a franchise (drafted), or every play
// record without one (non-drafted). False when aborted.
bool BuildDraftedStatFile(Session& session, int week, const std::string& title, bool abortable);
bool BuildNonDraftedStatFile(Session& session, int week, const std::string& title, bool abortable);

bool DraftedStatDetailReport(Session& session, ReportRunContext& context);
bool NonDraftedStatDetailReport(Session& session, ReportRunContext& context);

}  // namespace pn
