/*
 * Asks the questions that belong to a report number and writes the answers into its
 * ReportRunContext. ReportQuestions picks the questions by number and puts them through an Asker,
 * which either opens a choice box or returns the offered answer at once. Choices count from 1 and
 * 0 stands for Esc, so a 0 makes the function return false; answers given before the Esc stay in
 * the context.
 */
#include "reports/report_questions.h"

#include "league/settings.h"
#include "session/session.h"
#include "ui/selection_list.h"

namespace pn {
namespace {

constexpr int kColours = 4;
constexpr const char* kLeagueChoices = "A  American League!B  National League!C  Both Leagues";
constexpr const char* kNamePosition = "A  Player Name!B  Player Position";
constexpr int kPositions = 18;

class Asker {
 public:
  Asker(Session& s, bool ask) : s_(s), ask_(ask) {}

  // The chosen number (1 = first), or 0 for Esc; without asking, the offered one.
  int choice(const std::string& title, const std::string& choices, int offered) {
    // Returning here keeps the command line's reports free of windows. The offered number must
    // therefore be one the caller accepts, not 0.
    if (!ask_) return offered;
    int current = offered;
    return s_.ui.choiceBox(title, choices, kColours, current);
  }
  // 1 Yes, 2 No, 0 Esc.
  int yesNo(const std::string& title, bool offerYes) { return choice(title, "Yes!No", offerYes ? 1 : 2); }

  int league() {
    // The offer follows the league's draft: "A" offers 1, "N" offers 2, and anything else offers
    // both leagues.
    const std::string& d = s_.league.draftLeagues;
    return choice("Select League to Print", kLeagueChoices, d == "A" ? 1 : d == "N" ? 2 : 3);
  }

  // "Select Positions to Print" or all of them; false for Esc.
  bool positions(ReportBits& bits) {
    const int c = choice("Select Option", "A  Select Positions to Print!B  Print All Positions", 2);
    if (c == 0) return false;
    bits = ReportBits{};
    if (c == 2) {
      for (int p = 1; p <= kPositions; ++p) bits.set(p);
      return true;
    }
    std::vector<std::string> entries;
    // Blank position names are left out of the window, so a row no longer tells the position
    // number; this list keeps it. If only name 2 is blank, the second row is position 3 and
    // numbers[1] is 3.
    std::vector<int> numbers;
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

// Playoffs in use and the ending week at least `from`.
bool PlayoffsReached(const LeagueState& L, int endingWeek, int from) {
  return L.playoffsSet() && endingWeek >= from;
}

}  // namespace

bool SelectForReports(Session& s, const std::string& title, int columnWidth,
                      const std::vector<std::string>& entries, std::vector<bool>& selected) {
  SelectionOptions o;
  o.title = title;
  o.colourSet = kColours;
  o.visibleRows = 8;
  o.columnWidth = columnWidth;
  for (;;) {
    const SelectionResult r = selectionList(s.ui, entries, selected, o);
    if (r.key == key::Esc) return false;
    if (r.key == key::End) return true;
  }
}

void TransactionWeeks(int endingWeek, int latestWeek, int& first, int& second) {
  // With an ending week of 5 and a latest week of 8 the weeks are 5 and 6. When 5 is also the
  // latest week, 6 is not open yet and they become 4 and 5.
  first = endingWeek + 1 > latestWeek ? endingWeek - 1 : endingWeek;
  second = first + 1;
}

bool ReportQuestions(Session& s, int number, ReportRunContext& c, bool ask) {
  const LeagueState& L = s.league;
  Asker q(s, ask);
  ReportAnswers& a = c.answers;
  const int week = FieldNumber(c.weekText);
  // When the condition is false nothing is asked and reflectPlayoffs keeps the value the context
  // had; the result tells only whether the question was escaped, not how it was answered.
  auto reflect = [&](bool when) {
    if (!when) return true;
    const int r = q.yesNo("Reflect Playoffs", true);
    a.reflectPlayoffs = r == 1;
    return r != 0;
  };
  switch (number) {
    case 2:
    case 6:
      // One week earlier than reports 3 and 4: with the first playoff week at 15, reports 2 and 6
      // ask from ending week 14 on, the others from 15.
      return reflect(PlayoffsReached(L, week, L.firstPlayoffWeek - 1));
    case 3:
      return reflect(PlayoffsReached(L, week, L.firstPlayoffWeek));
    case 4: {
      const int r = q.yesNo("Show 0 Point Plays", true);
      if (r == 0) return false;
      a.showZeroPointPlays = r == 1;
      return reflect(PlayoffsReached(L, week, L.firstPlayoffWeek));
    }
    case 8: {
      const int r = q.choice("Select Type of Scoring Method",
                             "A  PNX Point Assignment Ranges!B  PNX Point Assignment Increments!C  Both",
                             L.scoringMethod == 2 ? 2 : 1);
      if (r == 0) return false;
      // The kinds are passed as digits, so Both becomes "12"; PointAssignments hands the string on
      // unchanged.
      a.scoringKinds = r == 1 ? "1" : r == 2 ? "2" : "12";
      return true;
    }
    case 16: {
      const int drafted = q.yesNo("Include Drafted Players", false);
      if (drafted == 0) return false;
      // Stored as the choice number, 1 for yes and 2 for no, unlike the yes/no answers kept as
      // bool; MlbRoster passes it on in that form.
      a.includeDrafted = drafted;
      if ((a.league = q.league()) == 0) return false;
      return (a.order = q.choice("Select Sort Order", "A  Position!B  MLB Team", 1)) != 0;
    }
    case 18:
      if ((a.order = q.choice("Select Sort Order", kNamePosition, 1)) == 0) return false;
      return (a.league = q.league()) != 0;
    case 19:
      if ((a.league = q.league()) == 0) return false;
      return q.positions(a.positions);
    case 20:
    case 29:
      return (a.league = q.league()) != 0;
    case 23:
      return (a.labelLayout = q.choice("Select Option",
                                       "A  1 Column Labels 3-1/2 x 15/16!B  2 Column Labels 4 x 1", 1)) != 0;
    case 25: {
      if ((a.order = q.choice("Select Report Order", kNamePosition, 1)) == 0) return false;
      const int r = q.yesNo("Show Players With Zero Values", true);
      a.showZeroValues = r == 1;
      return r != 0;
    }
    case 28:
      if (!q.positions(a.positions)) return false;
      return (a.league = q.league()) != 0;
    case 30:
    case 31:
      return reflect(true);
    case 32:
      TransactionWeeks(week, L.latestWeek, a.firstWeek, a.secondWeek);
      return true;
    default:
      return true;
  }
}

}  // namespace pn
