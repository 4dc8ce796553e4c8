#include "listings/play_edit_report.h"

#include <array>

#include "league/points.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "session/session.h"
#include "store/scoped_open.h"
#include "ui/file_viewer.h"
#include "ui/report_text.h"

namespace pn {
namespace {
constexpr int kSlot = slot::WeekPlayFile;
constexpr int kWidth = 132;
constexpr const char* kTitle = "Play Edit Report";
constexpr const char* kHeading =
    "Player             PN    IP    K   BB  SV   W   L   HA  SO     ERA  CG   ER  NH    AVG   AB  "
    "1B  2B  3B  HR  GS  SB   W  RBI  RS   E";
constexpr int kPositionCol = 20, kNameWidth = 18;

// The standard play types in the heading's order, each right-aligned at the end of its label.
struct Column {
  int playType, lastCol;
};
std::array<Column, 24> columns() {
  std::array<Column, 24> out{};
  const std::string h = kHeading;
  size_t at = h.find("PN") + 2;
  int t = 1;
  for (Column& c : out) {
    while (at < h.size() && h[at] == ' ') ++at;
    while (at < h.size() && h[at] != ' ') ++at;
    c = {t, static_cast<int>(at)};  // 1-based column of the label's last character
    t = t == 12 ? 15 : t + 1;
  }
  return out;
}

void heading(ReportWriter& w, int& page, const std::string& weekText) {
  w.pageHeading(kTitle, page, kWidth, weekText, 2);
  w.printColumn(1, "", true);
  w.printColumn(1, kHeading, true);
  w.printColumn(1, std::string(kWidth, '-'), true);
}

// The quantities right-aligned under their labels; the last one ends the line.
void quantities(ReportWriter& w, const LeagueState& L, const PlayAmounts& q) {
  const std::array<Column, 24> all = columns();
  for (size_t i = 0; i < all.size(); ++i) {
    const int t = all[i].playType;
    const std::string text = q[static_cast<size_t>(t)].fixed(L.playTypeDecimals[static_cast<size_t>(t)]);
    w.printColumn(all[i].lastCol - static_cast<int>(text.size()) + 1, text, i + 1 == all.size());
  }
}
}  // namespace

bool PrintPlayEditReport(Session& s, int week, int order) {
  RecordStore& store = s.store;
  LeagueState& L = s.league;
  ReportWriter& w = s.reports;
  SetWeekPlayFile(store, week);
  ScopedOpen open(store, kSlot);
  if (!open.ok()) return false;
  const int k = order == 2   ? IndexNumber(WeekPlayIndex::PositionName)
                : order == 3 ? IndexNumber(WeekPlayIndex::TeamName)
                             : IndexNumber(WeekPlayIndex::NamePosition);
  if (!w.beginReport(L.outputDevice, kPlayEditFile, kWidth)) return false;
  const bool condensed = L.paperSize == 1;
  if (condensed) w.condensedPrint(true);
  const std::string weekText = TwoDigits(week);
  const int box = s.ui.progressWindow("Printing Play Edit Report for Week Ending " + std::to_string(week), 3, false);
  const long total = store.recordCount(kSlot);
  int page = 0;
  heading(w, page, weekText);
  long count = 0;
  PlayAmounts sums{};
  std::string text;
  int st = 0;
  for (Found f = store.firstEntry(kSlot, k); f.found && !w.aborted(); f = store.nextEntry(kSlot, k)) {
    if (!store.readRecord(kSlot, f.record, text, st) || text[0] == '~') continue;
    s.ui.advanceProgress(box, total, ++count);
    if (w.lineCount() >= L.linesPerPage) heading(w, page, weekText);
    PlayAmounts q{};
    for (int t = 1; t <= kPlayTypes; ++t)
      q[static_cast<size_t>(t)] = Currency::fromText(store.fieldText(text, kSlot, WeekPlayQuantityField(t)));
    for (int t = 1; t <= kPlayTypes; ++t)
      sums[static_cast<size_t>(t)] = t == play_type::InningsPitched ? AddInnings(sums[1], q[1])
                                                                   : sums[static_cast<size_t>(t)] + q[static_cast<size_t>(t)];
    w.printColumn(1, padRight(store.fieldText(text, kSlot, week_play_field::Name), kNameWidth));
    w.printColumn(kPositionCol, store.fieldText(text, kSlot, week_play_field::PositionCode));
    quantities(w, L, q);
  }
  if (!w.aborted()) {
    PLAYAMNT(sums);  // the totals' ERA and AVG from the summed counts
    w.printColumn(1, "", true);
    w.printColumn(1, "    Report Totals");
    quantities(w, L, sums);
    w.printColumn(1, "", true);
    w.printColumn(1, "Number of Plays: " + std::to_string(count), true);
  }
  if (condensed) w.condensedPrint(false);
  w.formFeed();
  s.ui.closeWindow(box);
  return w.endReport();
}

void PlayEditReportDialog(Session& s, int week) {
  int current = 1;
  const int order = s.ui.choiceBox("Select Report Order",
                                   "A  Player Name!B  Player Position!C  Player Team", 4, current);
  if (order == 0) return;
  s.reports.printerSetup();
  if (PrintPlayEditReport(s, week, order) && s.league.outputDevice == output::Screen) {
    s.ui.screen().setCursor(2, 2);
    fileViewer(s.ui, s.reports.filePath(kPlayEditFile), 22, 78, 1);
  }
}

}  // namespace pn
