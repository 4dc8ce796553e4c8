#include "listings/player_listings.h"

#include "league/league_files.h"
#include "league/players.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "listings/listing_frame.h"
#include "platform/text.h"
#include "session/session.h"

namespace pn {

bool DraftNightPlayerList(Session& s, const ReportRunContext& c) {
  const int week = FieldNumber(c.weekText);
  const bool byName = c.answers.order != 2;
  const int league = c.answers.league;
  ListingFrame f(s, c,
                 {byName ? "DRAFT NIGHT PLAYER LISTING BY NAME" : "DRAFT NIGHT PLAYER LISTING BY POSITION", 80,
                  c.weekText, 2},
                 "Printing Draft Night Player Listing", [&] {
                   ReportWriter& w = s.reports;
                   w.printColumn(1, "", true);
                   w.printColumn(1, "", true);
                   w.printColumn(1, "Player                 Posn    MLB Team /  Lg    Franchise", true);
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
    f.progress(++done, total);
    if (!players.read(e.record, p)) continue;
    if ((league == 1 && p.league != "AL") || (league == 2 && p.league != "NL")) continue;
    if (PlayerDraftedInWeek(s.store, week, p.name, p.position())) continue;
    if (w.lineCount() > s.league.linesPerPage) f.pages.newPage();
    w.printColumn(1, p.name);
    w.printColumn(25, p.positionCode);
    w.printColumn(32, p.team);
    w.printColumn(44, p.league);
    w.printColumn(50, std::string(30, '_'), true);
  }
  return f.finish();
}

bool RosterTransactionReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  const int lineup = LineupWeek(FieldNumber(c.weekText), L.seasonLength, L.latestWeek);
  ListingFrame f(s, c,
                 {"ROSTER TRANSACTION REPORT", 132, TwoDigits(lineup), 1},
                 "Printing Roster Transaction Report", [&] {
                   ReportWriter& w = s.reports;
                   w.printColumn(1, "", true);
                   w.printColumn(1, "", true);
                   w.printColumn(11,
                                 "Franchise             Action         Player               Posn  MLB Team  "
                                 "      2nd Franchise (Trades)",
                                 true);
                   w.printColumn(1, std::string(132, '-'), true);
                 });
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  f.pages.start();
  constexpr TransactionIndex byWeek = TransactionIndex::WeekTime;
  TransactionFile moves(s.store);
  const int first = c.answers.firstWeek, last = c.answers.secondWeek;
  TransactionRecord t;
  for (int week = first; week <= last && !w.aborted(); ++week) {
    const std::string prefix =
        IndexKey(s.store, TransactionFile::kSlot, IndexNumber(byWeek), {std::to_string(week)});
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
      w.printColumn(11, franchise != 0 ? FranchiseNameOf(L, franchise) : "");
      w.printColumn(33, ActionText(FieldNumber(t.action)));
      w.printColumn(48, t.name);
      w.printColumn(70, position >= 1 && position <= 18 ? L.positionCodes[static_cast<size_t>(position)] : "");
      w.printColumn(75, t.team);
      const int second = FieldNumber(t.secondFranchise);
      if (second != 0) w.printColumn(91, FranchiseNameOf(L, second));
      EndLine(w);
    }
    f.progress(week - first + 1, last - first + 1);
  }
  return f.finish();
}

}  // namespace pn
