/*
 * Collects the answers a report needs before it runs. AskReportQuestions walks the report's
 * questions in order and stores the answers in the run's context; Asker either shows a box or,
 * with asking turned off, takes the offered choice. Esc in a box stops the walk with false, and
 * answers given before it stay in the context. SelectForReports is the marking window used here
 * for positions and by the report menu for reports.
 */
#include "reports/report_questions.h"

#include "league/settings.h"
#include "session/session.h"
#include "ui/selection_list.h"

namespace pn {
namespace {

constexpr int kColours = 4;
constexpr int kPositions = 18;
// The second choice of a positions question; any other choice but Esc opens the list to pick from.
constexpr int kAllPositions = 2;

class Asker {
 public:
  Asker(Session& s, bool ask) : s_(s), ask_(ask) {}

  // The chosen number (1 = first), or 0 for Esc; without asking, the offered one.
  int choice(const ReportQuestion& q) {
    const int offered = q.offered ? q.offered(s_.league) : 1;
    if (!ask_) return offered;
    int current = offered;
    return s_.ui.choiceBox(q.title, q.choices, kColours, current);
  }

  // Every position, or those picked; false for Esc.
  bool positions(const ReportQuestion& q, ReportBits& bits) {
    const int c = choice(q);
    if (c == 0) return false;
    bits = ReportBits{};
    if (c == kAllPositions) {
      // Marks the positions without a name too, which the list below leaves out.
      for (int p = 1; p <= kPositions; ++p) bits.set(p);
      return true;
    }
    std::vector<std::string> entries;
    std::vector<int> numbers;
    // Skipping unnamed positions shifts the rows, so numbers remembers which position each row
    // stands for: if only position 3 is blank, the third row is position 4.
    for (int p = 1; p <= kPositions; ++p) {
      const std::string& name = s_.league.positionNames[static_cast<size_t>(p)];
      if (name.find_first_not_of(' ') == std::string::npos) continue;
      entries.push_back(name);
      numbers.push_back(p);
    }
    std::vector<bool> selected(entries.size(), false);
    if (!SelectForReports(s_, "Select Positions to Print", 25, entries, selected)) return false;
    for (size_t i = 0; i < entries.size(); ++i)
      if (selected[i]) bits.set(numbers[i]);
    return true;
  }

 private:
  Session& s_;
  bool ask_;
};

}  // namespace

bool SelectForReports(Session& s, const std::string& title, int columnWidth,
                      const std::vector<std::string>& entries, std::vector<bool>& selected) {
  SelectionOptions o;
  o.title = title;
  o.colourSet = kColours;
  o.visibleRows = 8;
  o.columnWidth = columnWidth;
  // Only Esc and End close the window; after another key the list opens again.
  for (;;) {
    const SelectionResult r = selectionList(s.ui, entries, selected, o);
    if (r.key == key::Esc) return false;
    if (r.key == key::End) return true;
  }
}

// The second week may not pass the latest one. With the latest week 8, ending week 5 gives 5 and
// 6, while ending week 8 steps back to 7 and 8.
void TransactionWeeks(int endingWeek, int latestWeek, int& first, int& second) {
  first = endingWeek + 1 > latestWeek ? endingWeek - 1 : endingWeek;
  second = first + 1;
}

bool AskReportQuestions(Session& s, const std::vector<ReportQuestion>& questions, ReportRunContext& c,
                        bool ask) {
  const LeagueState& L = s.league;
  const int week = FieldNumber(c.weekText);
  Asker asker(s, ask);
  ReportAnswers& a = c.answers;
  for (const ReportQuestion& q : questions) {
    // A question without a condition is always put; one whose condition fails leaves its answer as
    // it was.
    if (q.asked && !q.asked(L, week)) continue;
    switch (q.kind) {
      case ReportQuestion::Kind::Choice: {
        const int choice = asker.choice(q);
        if (choice == 0) return false;
        q.answer(a, choice);
        break;
      }
      case ReportQuestion::Kind::Positions:
        if (!asker.positions(q, a.positions)) return false;
        break;
      // Worked out from the ending week without a box, even when asking is on.
      case ReportQuestion::Kind::TransactionWeeks:
        TransactionWeeks(week, L.latestWeek, a.firstWeek, a.secondWeek);
        break;
    }
  }
  return true;
}

}  // namespace pn
