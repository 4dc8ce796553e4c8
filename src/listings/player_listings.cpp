/*
 * Prints two listings built the same way: a ListingFrame opens the output and the progress window,
 * a callback supplies the column headings, and an index walk prints the rows until it ends or the
 * user aborts. The draft list walks the player file and drops players by league and by whether
 * they are drafted in the week. The transaction report seeks each week's moves by key prefix. Both
 * leave through finish(), which also closes the window when the output could not be opened.
 */
#include "listings/player_listings.h"

#include "league/league_files.h"
#include "league/players.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "listings/listing_frame.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/report_columns.h"

namespace pn {
namespace {

// Report 18's line: a free player and a line to write his franchise on. Headings that do not
// stand over cells of their own end the table.
const ReportColumns kDraftList{{1, 0, Align::Left, "Player"},   {25, 0, Align::Left},
                               {32, 0, Align::Left, "MLB Team /  Lg"}, {44, 0, Align::Left},
                               {50, 0, Align::Left, "Franchise"}, {24, 0, Align::Left, "Posn"}};

// Report 32's line of a move.
const ReportColumns kMoves{{11, 0, Align::Left, "Franchise"}, {33, 0, Align::Left, "Action"},
                           {48, 0, Align::Left, "Player"},    {70, 0, Align::Left},
                           {75, 0, Align::Left, "MLB Team"},  {91, 0, Align::Left, "2nd Franchise (Trades)"},
                           {69, 0, Align::Left, "Posn"}};
// Zero-based place of the second franchise in kMoves, the column at 91; it must follow any
// reordering of that table.
constexpr size_t kMoveSecond = 5;

}  // namespace

bool DraftNightPlayerList(Session& s, const ReportRunContext& c) {
  const int week = FieldNumber(c.weekText);
  // Any order answer but 2 lists by name.
  const bool byName = c.answers.order != 2;
  const int league = c.answers.league;
  ListingFrame f(s, c,
                 {byName ? "DRAFT NIGHT PLAYER LISTING BY NAME" : "DRAFT NIGHT PLAYER LISTING BY POSITION", 80,
                  c.weekText, 2},
                 "Printing Draft Night Player Listing", [&] {
                   ReportWriter& w = s.reports;
                   w.printColumn(1, "", true);
                   w.printColumn(1, "", true);
                   kDraftList.printHeading(w);
                   w.printColumn(1, "", true);
                 });
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  f.pages.start();
  const PlayerIndex order = byName ? PlayerIndex::DraftedName : PlayerIndex::DraftedPosition;
  PlayerFile players(s.store, order);
  const long total = players.recordCount();
  long done = 0;
  PlayerRecord p;
  for (Found e = players.first(order); e.found && !w.aborted(); e = players.next(order)) {
    // Counts players who are then skipped too, because the total is the whole player file.
    f.progress(++done, total);
    if (!players.read(e.record, p)) continue;
    // League 1 keeps AL and 2 keeps NL; another value lets both through.
    if ((league == 1 && p.league != "AL") || (league == 2 && p.league != "NL")) continue;
    if (PlayerDraftedInWeek(s.store, week, p.name, p.position())) continue;
    // Asked for only after the filters, so a player who is not listed cannot start a new page.
    f.pages.needLines(0);
    kDraftList.printRow(w, {p.name, p.positionCode, p.team, p.league, std::string(30, '_')});
  }
  return f.finish();
}

bool RosterTransactionReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  // This week is used only in the page heading; the moves printed come from the weeks in the
  // answers.
  const int lineup = LineupWeek(FieldNumber(c.weekText), L.seasonLength, L.latestWeek);
  ListingFrame f(s, c,
                 {"ROSTER TRANSACTION REPORT", 132, TwoDigits(lineup), 1},
                 "Printing Roster Transaction Report", [&] {
                   ReportWriter& w = s.reports;
                   w.printColumn(1, "", true);
                   w.printColumn(1, "", true);
                   kMoves.printHeading(w);
                   w.printColumn(1, std::string(132, '-'), true);
                 });
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  f.pages.start();
  constexpr TransactionIndex byWeek = TransactionIndex::WeekTime;
  TransactionFile moves(s.store);
  const int first = c.answers.firstWeek, last = c.answers.secondWeek;
  TransactionRecord t;
  // Both ends are included: answers 3 and 5 print weeks 3, 4 and 5. A first week after the last
  // prints no moves.
  for (int week = first; week <= last && !w.aborted(); ++week) {
    const std::string prefix =
        IndexKey(s.store, TransactionFile::kSlot, IndexNumber(byWeek), {std::to_string(week)});
    // Holds back the week's heading until a move has been read, so a week without moves leaves no
    // trace on the page.
    bool any = false;
    for (Found e = moves.seek(byWeek, prefix); e.found && e.key.compare(0, prefix.size(), prefix) == 0;
         e = moves.next(byWeek)) {
      if (w.aborted()) break;
      if (!moves.read(e.record, t)) continue;
      if (!any) {
        f.pages.needLines(1);
        w.printColumn(1, "WEEK #" + std::to_string(week), true);
        w.printColumn(1, "", true);
        any = true;
      }
      f.pages.needLines(1);
      const int position = FieldNumber(t.position);
      const int franchise = FieldNumber(t.franchise);
      // Franchise 0 and a position outside 1 to 18 print as blanks, which also keeps the position
      // within the code table. The line stays open for the second franchise, and EndLine closes it
      // whether or not there is one.
      kMoves.printRow(w,
                      {franchise != 0 ? FranchiseNameOf(L, franchise) : "", ActionText(FieldNumber(t.action)), t.name,
                       position >= 1 && position <= 18 ? L.positionCodes[static_cast<size_t>(position)] : "", t.team},
                      0, false);
      const int second = FieldNumber(t.secondFranchise);
      if (second != 0) kMoves.print(w, kMoveSecond, FranchiseNameOf(L, second));
      EndLine(w);
    }
    // Progress counts weeks, not moves: for weeks 4 to 5 it shows 1 of 2, then 2 of 2.
    f.progress(week - first + 1, last - first + 1);
  }
  return f.finish();
}

}  // namespace pn
