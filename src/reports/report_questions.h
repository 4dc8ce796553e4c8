#pragma once
// The questions asked before a report, as data, and the one routine that asks them.
#include <string>
#include <vector>

#include "listings/report_context.h"

namespace pn {

class Session;
struct LeagueState;

// One question of a report's row in the report table. The report menu shows its window with the
// offered answer highlighted; `--report` takes the offered answer without a window, so both write
// the same bytes.
struct ReportQuestion {
  enum class Kind {
    Choice,            // a choice window of `choices` ("Yes!No", "A  Player Name!B  Player Position")
    Positions,         // "Select Option" of `choices`: the offered second choice is every
                       // position, the first one the positions picked in the selection window
    TransactionWeeks,  // no window: report 32's two weeks (TransactionWeeks)
  };
  Kind kind = Kind::Choice;
  const char* title = "";
  const char* choices = "";
  int (*offered)(const LeagueState&) = nullptr;                 // the choice offered, 1 = first
  void (*answer)(ReportAnswers&, int choice) = nullptr;         // Choice: takes the choice made
  bool (*asked)(const LeagueState&, int endingWeek) = nullptr;  // null: always asked
};

// Asks the questions in order and puts the answers into the context's; false when one was
// escaped (the report is then not run). With ask off, every question takes the answer it offers,
// without a window (the command line's reports).
bool AskReportQuestions(Session& session, const std::vector<ReportQuestion>& questions,
                        ReportRunContext& context, bool ask);

// The multiple-selection window of the report function (8 rows), shown again until the
// selection is saved with END (true) or escaped (false, `selected` as it was).
bool SelectForReports(Session& session, const std::string& title, int columnWidth,
                      const std::vector<std::string>& entries, std::vector<bool>& selected);

// The two weeks report 32 covers: the ending week, or the one before when the week after it
// was not opened yet, and the week after that.
void TransactionWeeks(int endingWeek, int latestWeek, int& first, int& second);

}  // namespace pn
