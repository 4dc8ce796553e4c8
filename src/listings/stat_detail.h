#pragma once
// The statistic detail reports: each player's statistics of the season up to the ending week,
// drafted players franchise by franchise (report 27, from DRFTSTAT) and free agents position by
// position (report 28, from NDRFSTAT).
#include <string>
#include <vector>

#include "league/points.h"
#include "listings/report_context.h"
#include "store/dialogs.h"

namespace pn {

class Session;
class RecordStore;

// A player of the play file: name and position number.
struct PlayerAtPosition {
  std::string name;
  int position = 0;
};

// PLYRYTD: each player's 28 statistic sums over weeks 1..week (innings added in thirds), sums[i]
// for players[i], from one pass over the play file that adds each player's records in week
// order. Esc typed ahead asks "Abort Process". False when the user aborted or the play file
// could not be read.
bool PLYRYTD(RecordStore& store, Dialogs& dialogs, int progressBox, const std::vector<PlayerAtPosition>& players,
             int week, std::vector<PlayAmounts>& sums);

// The work files of the ending week: every play record of a franchise (drafted), or every play
// record without one (non-drafted). False when aborted.
bool BuildDraftedStatFile(Session& session, int week, const std::string& title, bool abortable);
bool BuildNonDraftedStatFile(Session& session, int week, const std::string& title, bool abortable);

bool DraftedStatDetailReport(Session& session, const ReportRunContext& context);
bool NonDraftedStatDetailReport(Session& session, const ReportRunContext& context);

}  // namespace pn
