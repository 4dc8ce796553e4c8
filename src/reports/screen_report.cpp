/*
 * Shows the franchise totals on the screen as nested lists: the franchises, the weeks of one
 * franchise, its players in one week, and the detail of one play record. ScreenReport prepares two
 * totals tables and ScreenReportRun walks down through them; Esc in a list goes back up one level.
 * The sums come from the table for the ending week, the weekly points from the one that reaches
 * the latest week. The lists set their key lines and help topic again when shown, since the level
 * below changes them.
 */
#include "reports/screen_report.h"

#include <algorithm>

#include "league/players.h"
#include "league/points.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/week_play.h"
#include "platform/text.h"
#include "session/position_picker.h"
#include "session/session.h"
#include "ui/browse_window.h"
#include "ui/help.h"
#include "ui/report_text.h"

namespace pn {
namespace {

constexpr int kListColours = 4;
constexpr int kDetailColours = 1;
constexpr const char* kContext = "SCRNREPT";

std::string Number(long n) { return std::to_string(n); }

// A franchise's starting and non-starting points of week 1 to 26 (element 0 unused).
struct WeekPoints {
  std::array<int32_t, kTotalsWeeks + 1> starting{}, nonStarting{};
};

class ScreenReportRun {
 public:
  // Both tables are held by reference and have to outlive the object; ScreenReport keeps them
  // alive for the whole call.
  ScreenReportRun(Session& s, const FranchiseTotalsTable& table, const FranchiseTotalsTable& weeks)
      : s_(s), L_(s.league), table_(table), weeks_(weeks) {}

  void franchises() {
    int current = 1;
    for (;;) {
      std::vector<std::string> lines;
      for (size_t i = 1; i < table_.size(); ++i) {
        const FranchiseTotals& t = table_[i];
        lines.push_back(padRight(trimRight(FranchiseNameOf(L_, t.franchise)), 20) + rightJustify(Number(t.pointsFor), 8) +
                        rightJustify(Number(t.nonStartingSum), 8) +
                        rightJustify(Number(t.pointsFor + t.nonStartingSum), 10));
      }
      if (lines.empty()) return;
      if (!choose(lines, "Select Franchise", "", 46, "ENTER=Select Team!ESC", screen_report_topic::Franchises,
                  current))
        return;
      weekList(table_[static_cast<size_t>(current)]);
    }
  }

 private:
  // One of the two lists, with its key line and help topic; false for Esc. `current` is the
  // entry highlighted first, and the one chosen.
  bool choose(std::vector<std::string>& lines, const std::string& title, const std::string& heading, int width,
              const std::string& keyLine, int topic, int& current) {
    ListOptions o;
    o.title = title;
    o.heading = heading;
    o.visibleRows = 10;
    o.columnWidth = width;
    o.colourSet = kListColours;
    o.current = current;
    s_.ui.keyLines(" ", " ", keyLine);
    L_.helpTopic = topic;
    // Esc leaves current untouched; after Enter it holds the chosen row, which is also the one
    // highlighted when the list comes back.
    if (s_.ui.listWindow(lines, o) != key::Enter) return false;
    current = o.current;
    return true;
  }

  WeekPoints pointsOf(int franchise) const {
    WeekPoints p;
    // Reads weeks_, not table_, because weeks after the ending week are listed too. Franchise 0
    // matches nothing and so keeps zero points.
    for (const FranchiseTotals& t : weeks_)
      if (t.franchise == franchise && franchise != 0) p.starting = t.starting, p.nonStarting = t.nonStarting;
    return p;
  }

  void weekList(const FranchiseTotals& t) {
    const std::string name = trimRight(FranchiseNameOf(L_, t.franchise));
    const WeekPoints p = pointsOf(t.franchise);
    // Keeps the week numbers inside the arrays, which end at kTotalsWeeks, and gives the list at
    // least one line.
    const int latest = std::clamp(L_.latestWeek, 1, kTotalsWeeks);
    std::vector<std::string> lines;
    for (int w = 1; w <= latest; ++w) {
      const int32_t a = p.starting[static_cast<size_t>(w)], b = p.nonStarting[static_cast<size_t>(w)];
      lines.push_back(rightJustify(Number(w), 9) + rightJustify(Number(a), 12) + rightJustify(Number(b), 12) +
                      rightJustify(Number(a + b), 11));
    }
    // The week before the current one: the last week scored.
    int current = std::clamp(L_.currentWeek() > 1 ? L_.currentWeek() - 1 : 1, 1, latest);
    for (;;) {
      // These sums stop at the ending week, so they can differ from the sum of the weeks listed
      // below them.
      const std::string title =
          padRight(name, 20) + " Start: " + Number(t.pointsFor).substr(0, 5) + " NStart: " + Number(t.nonStartingSum);
      if (!choose(lines, title, "       Week      Start      NStart       Total", 44, "ENTER=Select Week!ESC",
                  screen_report_topic::Weeks, current))
        return;
      players(t.franchise, name, current, p.starting[static_cast<size_t>(current)],
              p.nonStarting[static_cast<size_t>(current)]);
    }
  }

  void players(int franchise, const std::string& name, int week, int32_t starting, int32_t nonStarting) {
    PlayFile plays(s_.store);
    TeamFile teams(s_.store, TeamIndex::Code);
    if (!plays.ok()) return;
    RecordStore& store = s_.store;
    // For week 5 and franchise 12 the prefix is "0512"; with a prefix length of 4 the window stays
    // on that franchise's plays of that week.
    const std::string prefix = TwoDigits(week) + TwoDigits(franchise);
    // The columns line up under the heading: a blank lead, name, position code, team, and the
    // player's points under Start or Nstrt as he started or not.
    const int kLead = play_field::Tag, kStart = PlayFilePointsField(1), kBench = PlayFilePointsField(2);
    BrowseSpec b;
    b.slot = slot::PlayFile;
    b.index = IndexNumber(PlayIndex::WeekFranchiseName);
    b.startKey = prefix;
    b.prefixLength = 4;
    b.title = "  " + name + "  Wk: " + TwoDigits(week) + "  Start: " + rightJustify(Number(starting), 4) +
              "  NStart: " + rightJustify(Number(nonStarting), 4);
    b.heading = "   Player                Posn  Team         Start  Nstrt";
    // Each column takes two digits here and in widths, in the same order: the widths are 2, 21, 5,
    // 10, 7 and 6.
    b.fields = TwoDigits(kLead) + TwoDigits(play_field::Name) + TwoDigits(play_field::PositionCode) +
               TwoDigits(play_field::TeamCode) + TwoDigits(kStart) + TwoDigits(kBench);
    b.alignments = "111122";
    b.widths = "022105100706";
    b.cellText = [&](int field, const std::string& text) -> std::string {
      const bool started = trimRight(store.fieldText(text, slot::PlayFile, play_field::Status)) == "1";
      if (field == kLead) return "";
      if (field == play_field::TeamCode) return teams.nameForCode(store.fieldText(text, slot::PlayFile, field));
      // The points go to one of the two columns: a starter matches when the field is kStart,
      // another player when it is kBench, and the other cell stays empty.
      if (field == kStart || field == kBench)
        return started == (field == kStart) ? Number(PlayRecordPoints(store, text)) : "";
      return store.fieldText(text, slot::PlayFile, field);
    };
    b.orders = {DisplayOrder{"Player Name", IndexNumber(PlayIndex::WeekFranchiseName), 0, false, 21},
                DisplayOrder{"Player Position", IndexNumber(PlayIndex::WeekFranchisePosition), 0, true, 2}};
    b.extraKeys = "68";  // F10: the search of the order shown
    b.colourSet = kListColours;
    for (;;) {
      s_.ui.keyLines(" ", "F1=Help!F9=Sort Order!F10=Search", "ENTER=Select Player!ESC");
      L_.helpTopic = screen_report_topic::Players;
      const BrowseResult r = browseWindow(s_.ui, store, b);
      if (r.key == key::Esc) return;
      if (r.key == key::Enter && r.record != 0) {
        PlayRecord play;
        if (plays.read(r.record, play)) ShowPlayDetail(s_, play);
        // The next window opens at the row that was chosen, not at the top of the list.
        b.startKey = r.entryKey;
      } else if (r.key == key::F10) {
        // The order shown decides the search. The position order takes two digits after the
        // prefix, "051207" for position 7 in the example above; the name order takes the player's
        // name in its stored form. A cancelled search leaves the start key alone.
        if (b.index == IndexNumber(PlayIndex::WeekFranchisePosition)) {
          const int p = ChoosePosition(s_, "SELECT POSITION", 1, screen_report_topic::Position, 7);
          if (p > 0) b.startKey = prefix + TwoDigits(p);
        } else {
          const FieldResult f = s_.ui.inputWindow("Enter Player Name to Find", "", 21, 2);
          if (f.key == key::Enter) b.startKey = prefix + PlayerNameAsStored(f.text);
        }
      }
    }
  }

  Session& s_;
  LeagueState& L_;
  const FranchiseTotalsTable& table_;
  const FranchiseTotalsTable& weeks_;
};

}  // namespace

void ScreenReport(Session& s, const FranchiseTotalsTable& table, int endingWeek) {
  LeagueState& L = s.league;
  HelpScope help(L, kContext, screen_report_topic::Franchises);
  const ScreenRect keys = s.ui.screen().save(23, 1, 25, 80);
  // The week list shows every week opened: the weeks after the ending week come from the totals
  // of the latest week (the visit's table stops at the ending week).
  FranchiseTotalsTable weeks = table;
  // With ending week 4 and latest week 7, weeks is loaded up to 7 while table still stops at 4.
  // When the two weeks are equal, the copy already holds what is needed.
  if (endingWeek < L.latestWeek &&
      !LoadFranchiseTotals(s.store, s.dialogs, L, weeks, 1, std::min(L.latestWeek, kTotalsWeeks))) {
    s.ui.screen().restore(keys);
    return;
  }
  ScreenReportRun(s, table, weeks).franchises();
  s.ui.screen().restore(keys);
}

void ShowPlayDetail(Session& s, const PlayRecord& play) {
  LeagueState& L = s.league;
  HelpScope help(L, kContext, screen_report_topic::PlayDetail);
  const ScreenRect keys = s.ui.screen().save(24, 1, 25, 80);
  const int w = s.ui.openWindow(1, 1, 23, 80, kDetailColours, "", "", 1, 1, 1);
  if (w == 0) return;
  const uint8_t title = s.ui.windowColour(w, Role::Title), text = s.ui.windowColour(w, Role::Text),
                field = s.ui.windowColour(w, Role::Field), frame = s.ui.windowColour(w, Role::Frame);
  s.ui.printCentred(2, "PLAY DETAIL SCREEN", title, w);
  s.ui.printAt(2, 60, "WEEK:", text, w);
  s.ui.printAt(2, 66, std::to_string(play.weekNumber()), field, w);
  s.ui.separatorLine(3, 1, 80, frame, w);
  const int position = play.position();
  // Only 1 to 18 may index the names; for another position, or one with a blank name, the code
  // from the record is shown instead.
  const std::string positionName =
      position >= 1 && position <= 18 ? trimRight(L.positionNames[static_cast<size_t>(position)]) : "";
  s.ui.printAt(4, 3, "Plyr:", text, w);
  s.ui.printAt(4, 9, play.name, field, w);
  s.ui.printAt(4, 50, "Posn:", text, w);
  s.ui.printAt(4, 56, positionName.empty() ? play.positionCode : positionName, field, w);
  s.ui.printAt(5, 3, "Fran:", text, w);
  s.ui.printAt(5, 9, play.franchiseNumber() ? trimRight(FranchiseNameOf(L, play.franchiseNumber())) : "", field, w);
  s.ui.separatorLine(6, 1, 80, frame, w);
  s.ui.printAt(7, 28, "QNTY  POINTS", title, w);
  s.ui.printAt(7, 67, "QNTY  POINTS", title, w);
  // A name is cut or filled with dots to 20 characters and the colon makes it 21, so the labels of
  // a column end at the same place.
  auto label = [](const std::string& name) {
    std::string l = trimRight(name).substr(0, 20);
    l.resize(20, '.');
    return l + ":";
  };
  // The left half shows play types 1 to 14 and the right half 15 to 28, both on rows 8 to 21: in
  // the right half, i = 3 is type 17 on row 10.
  for (int half = 0; half < 2; ++half) {
    const int col = half ? 43 : 3, quantityAt = half ? 65 : 26, pointsAt = half ? 72 : 33;
    // Declared inside the loop over the halves, so each total covers only its own column of play
    // types.
    Currency sum;
    for (int i = 1; i <= 14; ++i) {
      const int t = half * 14 + i;
      const int row = 7 + i;
      s.ui.printAt(row, col, label(L.playTypeNames[static_cast<size_t>(t)]), text, w);
      s.ui.printAt(row, quantityAt, rightJustifyFixed(trimBlanks(play.quantity[static_cast<size_t>(t)]), 6), field, w);
      s.ui.printAt(row, pointsAt, rightJustifyFixed(trimBlanks(play.points[static_cast<size_t>(t)]), 7), field, w);
      sum = AddPoints(sum, Currency::fromText(play.points[static_cast<size_t>(t)]));
    }
    s.ui.printAt(22, col, "Total...............:", text, w);
    s.ui.printAt(22, pointsAt, rightJustifyFixed(std::to_string(sum.whole()), 7), field, w);
  }
  s.ui.keyLine(24, " ");
  s.ui.keyLine(25, "!Strike Any Key!");
  // Any key goes back; F1 shows the screen's help first, as everywhere.
  while (s.ui.readKey().is(key::F1)) s.ui.help(screen_report_topic::PlayDetail);
  s.ui.closeWindow(w);
  s.ui.screen().restore(keys);
}

}  // namespace pn
