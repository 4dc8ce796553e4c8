/*
 * Prints one week's plays in the chosen index order, a line for each, and sums the quantities as
 * it goes. One table of play types and column ends drives the heading, the play lines and the
 * totals line, so the three stay aligned. The dialog turns the user's choice into a request and
 * hands the print function to the output routine. The week's file must be selected before it is
 * opened, and the report begins only once that open has succeeded.
 */
#include "listings/play_edit_report.h"

#include <array>

#include "league/points.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "listings/report_output.h"
#include "session/session.h"
#include "store/scoped_open.h"
#include "ui/report_columns.h"
#include "ui/report_page.h"
#include "ui/report_text.h"

namespace pn {
namespace {
constexpr int kSlot = slot::WeekPlayFile;
constexpr int kWidth = 132;
constexpr const char* kTitle = "Play Edit Report";
constexpr int kNameWidth = 18;

// The standard play types in the heading's order, each quantity ending where its label ends.
struct Quantity {
  int playType;
  const char* label;
  int end;
};
// The end is the last print column of both label and number: ERA ends at 66 and is three wide, so
// it starts at 64. Types 13 and 14 have no column here, though their amounts are still read and
// summed.
constexpr std::array<Quantity, 24> kQuantities{{
    {1, "IP", 27},   {2, "K", 32},    {3, "BB", 37},   {4, "SV", 41},   {5, "W", 45},    {6, "L", 49},
    {7, "HA", 54},   {8, "SO", 58},   {9, "ERA", 66},  {10, "CG", 70},  {11, "ER", 75},  {12, "NH", 79},
    {15, "AVG", 86}, {16, "AB", 91},  {17, "1B", 95},  {18, "2B", 99},  {19, "3B", 103}, {20, "HR", 107},
    {21, "GS", 111}, {22, "SB", 115}, {23, "W", 119},  {24, "RBI", 124}, {25, "RS", 128}, {26, "E", 132}}};
// Must equal the number of columns PlayColumns() puts before the quantities, or each number prints
// under the wrong label.
constexpr size_t kFirstQuantity = 2;  // after the name and the position code

// A play's line: the player, his position code, then the quantities under their labels.
ReportColumns PlayColumns() {
  std::vector<ReportColumn> c = {{1, 0, Align::Left, "Player"}, {20, 0, Align::Left, "PN"}};
  for (const Quantity& q : kQuantities) {
    const int width = static_cast<int>(std::string_view(q.label).size());
    c.push_back({q.end - width + 1, width, Align::Right, q.label});
  }
  return ReportColumns(std::move(c));
}

// The quantities right-aligned under their labels; the last one ends the line. A quantity wider
// than its label is printed whole, one blank at least after the one before, the rest of the line
// moving right.
void quantities(ReportWriter& w, const ReportColumns& columns, const LeagueState& L, const PlayAmounts& q) {
  for (size_t i = 0; i < kQuantities.size(); ++i) {
    const size_t t = static_cast<size_t>(kQuantities[i].playType);
    const ReportColumn& c = columns[kFirstQuantity + i];
    // The amounts and the decimals are indexed by play type, not by place in the table: AVG is the
    // thirteenth entry but type 15.
    w.printRight(c.at, q[t].fixed(L.playTypeDecimals[t]), c.width, i + 1 == kQuantities.size(), 1);
  }
}
}  // namespace

bool PrintPlayEditReport(Session& s, const ReportRunContext& r) {
  RecordStore& store = s.store;
  LeagueState& L = s.league;
  ReportWriter& w = s.reports;
  const int week = FieldNumber(r.weekText);
  // Points the slot at this week's file, so it has to come before the open below.
  SetWeekPlayFile(store, week);
  ScopedOpen open(store, kSlot);
  if (!open.ok()) return false;
  // An order other than position or team falls back to player name.
  const int k = r.answers.order == play_edit::ByPosition ? IndexNumber(WeekPlayIndex::PositionName)
                : r.answers.order == play_edit::ByTeam   ? IndexNumber(WeekPlayIndex::TeamName)
                                                         : IndexNumber(WeekPlayIndex::NamePosition);
  if (!w.beginReport(r.device, r.outputFile, kWidth)) return false;
  const bool condensed = r.paperSize == 1;
  if (condensed) w.condensedPrint(true);
  const ReportColumns columns = PlayColumns();
  // The block after the title is passed in so that the page object can print it with its heading.
  // It holds columns by reference, so columns must outlive pages.
  ReportPage pages(w, {kTitle, kWidth, TwoDigits(week), 2}, L.linesPerPage, [&] {
    w.printColumn(1, "", true);
    columns.printHeading(w);
    w.printColumn(1, std::string(kWidth, '-'), true);
  });
  const int box = s.ui.progressWindow("Printing Play Edit Report for Week Ending " + std::to_string(week), 3, false);
  const long total = store.recordCount(kSlot);
  pages.start();
  long count = 0;
  PlayAmounts sums{};
  std::string text;
  int st = 0;
  for (Found f = store.firstEntry(kSlot, k); f.found && !w.aborted(); f = store.nextEntry(kSlot, k)) {
    // A record that cannot be read or that starts with '~' is left out of the lines, the sums and
    // the count.
    if (!store.readRecord(kSlot, f.record, text, st) || text[0] == '~') continue;
    s.ui.advanceProgress(box, total, ++count);
    pages.needLines(1);
    PlayAmounts q{};
    for (int t = 1; t <= kPlayTypes; ++t)
      q[static_cast<size_t>(t)] = Currency::fromText(store.fieldText(text, kSlot, WeekPlayQuantityField(t)));
    // Innings are added by AddInnings, the other types by plain addition. The literal index 1
    // relies on innings pitched being play type 1.
    for (int t = 1; t <= kPlayTypes; ++t)
      sums[static_cast<size_t>(t)] = t == play_type::InningsPitched ? AddInnings(sums[1], q[1])
                                                                   : sums[static_cast<size_t>(t)] + q[static_cast<size_t>(t)];
    // The line is left open here; the last quantity ends it.
    columns.printRow(w,
                     {padRight(store.fieldText(text, kSlot, week_play_field::Name), kNameWidth),
                      store.fieldText(text, kSlot, week_play_field::PositionCode)},
                     0, false);
    quantities(w, columns, L, q);
  }
  // An aborted run gets no totals, since they would cover only part of the week.
  if (!w.aborted()) {
    PLAYAMNT(sums);  // the totals' ERA and AVG from the summed counts
    w.printColumn(1, "", true);
    w.printColumn(1, "    Report Totals");
    quantities(w, columns, L, sums);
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
  // The choice numbers are used directly as the order answer, so the menu must keep the sequence
  // of the play_edit constants: B returns 2, which is ByPosition. Zero leaves without printing.
  const int order = s.ui.choiceBox("Select Report Order",
                                   "A  Player Name!B  Player Position!C  Player Team", 4, current);
  if (order == 0) return;
  s.reports.printerSetup();
  ReportRunContext request = ListingRequest(s, kPlayEditFile);
  request.weekText = TwoDigits(week);
  request.answers.order = order;
  ListingToDevice(s, PrintPlayEditReport, request, 1);
}

}  // namespace pn
