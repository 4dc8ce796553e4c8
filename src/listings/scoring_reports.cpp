/*
 * Prints three scoring reports: each franchise's starters beside its non-starters, pairs of
 * franchises with their single plays, and undrafted players with their points week by week. Each
 * walks an index, then prints through a ListingFrame whose finish gives the result. The plays
 * report goes through a work file first: the ending week's play records are split into one record
 * per play type, ordered by franchise through the file's index, and read back pair by pair. That
 * file can serve a later run while its WorkBuild is still current.
 */
#include "listings/scoring_reports.h"

#include <algorithm>

#include "league/league_files.h"
#include "league/matchup_order.h"
#include "league/players.h"
#include "league/playoffs.h"
#include "league/points.h"
#include "league/schedule.h"
#include "league/work_file.h"
#include "listings/listing_frame.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/report_columns.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

constexpr int kProgressColours = 3;

bool StartsWith(const std::string& key, const std::string& prefix) {
  // Index walks here end at the first key for which this is false, since keys with one prefix
  // stand together in key order. A key shorter than the prefix does not match.
  return key.compare(0, prefix.size(), prefix) == 0;
}

// The playoff round of the ending week when the playoffs are reflected, else 0.
int PlayoffRound(const LeagueState& L, const ReportRunContext& c) {
  if (c.answers.reflectPlayoffs != answer::Yes || !L.playoffsSet()) return 0;
  // With the playoffs starting in week 15, week 16 gives round 2 and week 14 gives 0. Earlier
  // weeks give negative numbers, so ScoringPairs checks the range before using the result as an
  // index.
  return FieldNumber(c.weekText) - L.firstPlayoffWeek + 1;
}

const FranchiseTotalsTable& TotalsOf(const ReportRunContext& c) {
  // The empty table is static so that the returned reference stays valid when the request carries
  // no totals.
  static const FranchiseTotalsTable none;
  return c.totals ? *c.totals : none;
}

struct ScoringLine {
  std::string name, code;
  long week = 0, season = 0;
};

// Report 3's block of a franchise's starters, and its non-starters beside it.
constexpr int kScoringSide = 42;
// Ytd ends at column 38 of a block, so the second block ends at 42 + 38 = 80, the page width of
// report 3; a wider cell would run past it.
const ReportColumns kScoringColumns{{1, 0, Align::Left, "Player"},
                                    {23, 0, Align::Left, "Posn"},
                                    {29, 4, Align::Right, "Week"},
                                    {35, 4, Align::Right, "Ytd"}};
constexpr size_t kScoringWeek = 2;

// Report 4's block of a franchise's plays, its opponent's beside it.
constexpr int kPlaysSide = 67;
// Pts ends at column 65 of a block, so the second block ends at 67 + 65 = 132, the page width.
// kPlaysPoints is the index of that cell and must follow any change of order.
const ReportColumns kPlaysColumns{{1, 0, Align::Left, "Player"},   {23, 0, Align::Left, "Team"},
                                  {29, 0, Align::Left, "PN"},       {33, 6, Align::Right, "Qnty"},
                                  {41, 0, Align::Left, "Play Type"}, {63, 3, Align::Right, "Pts"}};
constexpr size_t kPlaysPoints = 5;

// Report 19's two lines of a player: his name, position, league and team, then the points of the
// first half of the season's weeks; the second line the rest and his season's total. Headings
// that do not stand over cells of their own end the table.
constexpr int kWeeksPerLine = 13;
constexpr size_t kFirstWeek = 5, kSeasonTotal = kFirstWeek + kWeeksPerLine;
// Cells are printed by index, so the order of insertion matters: five player cells at 0 to 4,
// thirteen weeks at 5 to 17 and the season total at 18, as kFirstWeek and kSeasonTotal expect. The
// week cells start at columns 55, 59 and so on up to 103.
ReportColumns NonDraftedColumns(int seasonLength) {
  std::vector<ReportColumn> c = {{1, 0, Align::Left, "Player"}, {24, 0, Align::Left}, {30, 0, Align::Left, "Team"},
                                 {34, 0, Align::Left},           {40, 0, Align::Left}};
  for (int k = 0; k < kWeeksPerLine; ++k) c.push_back({55 + 4 * k, 3, Align::Right});
  c.push_back({118, 4, Align::Right});
  c.push_back({23, 0, Align::Left, "Posn"});
  c.push_back({55, 0, Align::Left,
               "-------------- Scoring Weeks 1 to " + std::to_string(seasonLength) + " --------------"});
  c.push_back({114, 0, Align::Left, "Season Total"});
  return ReportColumns(std::move(c));
}

// ---- Report 4's work file, SCORPLAY -----------------------------------------------------------

namespace plays_field {
constexpr int Name = 2, Position = 3, Franchise = 4, TeamCode = 5, PositionCode = 6, Quantity = 7,
              PlayType = 8, Points = 9, Number = 10;
}
constexpr int kPlaysByFranchise = 1;  // the file's one index: franchise, position, name, number

CatalogueEntry ScoringPlaysLayout() {
  using namespace plays_field;
  CatalogueEntry e = WorkFileLayout(kScoringPlaysFile, "01200202040206020305");
  // The number goes up with each record written, which keeps the keys of one player's several play
  // types distinct.
  AddWorkIndex(e, {{Franchise, true}, {Position, true}, {Name}, {Number, true}});
  return e;
}

struct ScoringPlay {
  std::string name, team, code, quantity, points;
  int playType = 0;
};

// The play records of the ending week on a franchise, one work record per play type with a
// quantity (and points, unless the 0-point plays are shown too). False when aborted or a play
// record or the index could not be read (the store has said so).
bool BuildScoringPlays(Session& s, WorkFile& work, int week, bool showZero) {
  int st = 0;
  if (!work.create(st)) return false;
  // Set up before the first read so that it notices a fault in any of them, including one on the
  // last record, which only the check at the end can catch.
  const ReadFaultWatch faults(s.store);
  const LeagueState& L = s.league;
  PlayFile plays(s.store);
  const int box = s.ui.progressWindow("Creating Report File", kProgressColours, true);
  const std::string prefix = play_key::WeekPlayer(s.store, week);
  // The extra one keeps the progress total above zero when the week has no play records.
  const long total = plays.countWithPrefix(PlayIndex::WeekPlayer, prefix) + 1;
  long done = 0, number = 0;
  bool ok = plays.ok();
  Fields f(static_cast<size_t>(work.entry().fieldCount()) + 1);
  PlayRecord p;
  for (Found e = ok ? plays.seek(PlayIndex::WeekPlayer, prefix) : Found{};
       ok && e.found && StartsWith(e.key, prefix); e = plays.next(PlayIndex::WeekPlayer)) {
    s.ui.advanceProgress(box, total, ++done);
    if (s.ui.abortRequested("ABORT PROCESS") || faults.met()) {
      ok = false;
      break;
    }
    if (!plays.read(e.record, p) || isBlank(p.franchise)) continue;  // a fault ends the walk
    // A play record holds a quantity and points for each play type by number, and each type used
    // becomes a work record of its own. A quantity of 0 is skipped; a quantity of 2 worth 0 points
    // is written only with showZero.
    for (int t = 1; t <= kPlayTypes && ok; ++t) {
      const size_t i = static_cast<size_t>(t);
      const Currency q = Currency::fromText(p.quantity[i]);
      if (q.isZero() || (Currency::fromText(p.points[i]).isZero() && !showZero)) continue;
      using namespace plays_field;
      f[Name] = p.name;
      f[Position] = p.positionNumber;
      f[Franchise] = p.franchise;
      f[TeamCode] = p.teamCode;
      f[PositionCode] = p.positionCode;
      f[Quantity] = q.fixed(std::clamp(L.playTypeDecimals[i], 0, 4));
      f[PlayType] = TwoDigits(t);
      f[Points] = trimBlanks(p.points[i]).substr(0, 3);
      f[Number] = std::to_string(++number);
      int32_t record = 0;
      std::string text;
      ok = s.store.addRecordWithKeys(work.slot(), f, record, text, st);
    }
  }
  // Reached after an abort or a fault too, so the window and the work file are closed before the
  // caller removes or reopens the file.
  s.ui.closeWindow(box);
  work.close();
  return ok && !faults.met();
}

// The pairs of report 4: a playoff round's match-ups as they stand (a bye on one side), or the
// franchise order taken two at a time.
std::vector<std::pair<int, int>> ScoringPairs(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  std::vector<std::pair<int, int>> out;
  const int round = PlayoffRound(L, c);
  if (round >= 1 && round <= kMaxPlayoffRounds) {
    const PlayoffSchedule rounds = GetPlayoffSchedule(s.store, s.define, L, TotalsOf(c));
    for (const Matchup& m : WeekMatchups(rounds[static_cast<size_t>(round)])) out.push_back({m.first, m.second});
    return out;
  }
  const std::vector<int> order =
      ReportFranchiseOrder(s.store, s.define, L, TotalsOf(c), FieldNumber(c.weekText), 0);
  // An odd count leaves the last franchise alone: the order 4, 7, 2 gives the pairs (4, 7) and (2,
  // 0).
  for (size_t i = 0; i < order.size(); i += 2) out.push_back({order[i], i + 1 < order.size() ? order[i + 1] : 0});
  return out;
}

}  // namespace

bool PlayerScoringReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  const int week = FieldNumber(c.weekText);
  const std::vector<int> order =
      ReportFranchiseOrder(s.store, s.define, L, TotalsOf(c), week, PlayoffRound(L, c));
  ListingFrame f(s, c, {"PLAYER SCORING REPORT", 80, c.weekText, 2},
                 "Printing Player Report");
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  f.pages.start();
  PlayFile plays(s.store);
  constexpr PlayIndex byPosition = PlayIndex::WeekFranchiseStatusPosition;
  // Collects the franchise's players of one status, "1" for starters and "0" for the others. The
  // week's points come from the text of the record just read, so that call has to come before the
  // next read; the season figure covers weeks 1 to the ending week.
  auto lines = [&](int franchise, const char* status) {
    std::vector<ScoringLine> out;
    const std::string prefix = play_key::WeekFranchiseStatusPosition(s.store, week, franchise, status);
    PlayRecord p;
    for (Found e = plays.seek(byPosition, prefix); e.found && StartsWith(e.key, prefix); e = plays.next(byPosition))
      if (plays.read(e.record, p))
        out.push_back({p.name, p.positionCode, PlayRecordPoints(s.store, plays.lastText()),
                       YTDPOINT(s.store, p.name, p.position(), 1, week)});
    return out;
  };
  // The heading callback reads this by reference, because sideBySide may call it again at a page
  // break; it must be set before each franchise's heading.
  std::string name;
  auto heading = [&] {
    f.blank(2);
    const std::string title = "Franchise: " + name;
    w.printColumn(std::max(1, roundHalfEven(80 - static_cast<int>(title.size()), 2)), title, true);
    f.blank();
    w.printColumn(1, "---------- Starting Players ----------");
    w.printColumn(1 + kScoringSide, "-------- Non-Starting Players --------", true);
    kScoringColumns.printHeading(w, 0, false);
    kScoringColumns.printHeading(w, kScoringSide);
    w.printColumn(1, std::string(80, '-'), true);
  };
  long done = 0;
  for (int franchise : order) {
    if (w.aborted()) break;
    f.progress(++done, static_cast<long>(order.size()));
    const std::vector<ScoringLine> sides[2] = {lines(franchise, "1"), lines(franchise, "0")};
    const size_t longest = std::max(sides[0].size(), sides[1].size());
    // The heading takes seven lines, blanks included: with 9 starters and 14 non-starters the
    // franchise asks for 21 lines together.
    f.pages.keepTogether(static_cast<int>(longest) + 7);
    name = FranchiseNameOf(L, franchise);
    heading();
    long totals[2] = {0, 0};
    // The totals grow as the rows are printed, and a repeated heading does not reset them. Each
    // row leaves its line open so that the other side can share it.
    f.pages.sideBySide({sides[0].size(), sides[1].size()}, heading, [&](size_t side, size_t k) {
      const ScoringLine& l = sides[side][k];
      totals[side] += l.week;
      kScoringColumns.printRow(w, {l.name, l.code, std::to_string(l.week), std::to_string(l.season)},
                               static_cast<int>(side) * kScoringSide, false);
    });
    kScoringColumns.print(w, kScoringWeek, "----");
    kScoringColumns.print(w, kScoringWeek, "----", kScoringSide, true);
    kScoringColumns.print(w, kScoringWeek, std::to_string(totals[0]));
    kScoringColumns.print(w, kScoringWeek, std::to_string(totals[1]), kScoringSide, true);
    f.blank(2);
  }
  return f.finish();
}

bool ScoringPlaysReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  const bool showZero = c.answers.showZeroPointPlays;
  WorkFile work(s.store, ScoringPlaysLayout());
  WorkBuild once;
  WorkBuild& built = WorkBuildOf(c, ReportWork::ScoringPlays, once);
  // Zero-point plays are left out when the file is built, so a build for the other setting cannot
  // serve. The mark is cleared before building and set only after success, so that a failed build,
  // whose partial file is removed, is not taken as current later.
  if (!built.current(showZero) || !work.exists()) {
    built = WorkBuild{};
    if (!BuildScoringPlays(s, work, FieldNumber(c.weekText), showZero)) {
      work.remove();
      return false;
    }
    built.done(showZero);
  }
  const std::vector<std::pair<int, int>> pairs = ScoringPairs(s, c);
  int st = 0;
  if (!work.open(st)) return false;
  std::pair<int, int> pair;
  ListingFrame f(s, c, {"SCORING PLAYS REPORT", 132, c.weekText, 2},
                 "Printing Scoring Plays Report");
  ReportWriter& w = f.w;
  auto present = [](int franchise) { return franchise != 0; };
  auto heading = [&] {
    f.blank();
    // Each banner is centred in the 67 columns of its half. A 20-character name makes a banner of
    // 45, so it starts at 11 + 2 = column 13 on the left and 11 + 69 = column 80 on the right.
    for (const auto& [franchise, base] : {std::pair{pair.first, 2}, std::pair{pair.second, 69}}) {
      if (!present(franchise)) continue;
      const std::string banner = "****** FRANCHISE: " + FranchiseNameOf(L, franchise) + " ******";
      w.printColumn(std::max(1, (67 - static_cast<int>(banner.size())) / 2 + base), banner);
    }
    EndLine(w);
    f.blank();
    if (present(pair.first)) kPlaysColumns.printHeading(w, 0, false);
    if (present(pair.second)) kPlaysColumns.printHeading(w, kPlaysSide, false);
    EndLine(w);
  };
  auto records = [&](int franchise) {
    std::vector<ScoringPlay> out;
    if (!present(franchise)) return out;
    const std::string prefix = IndexKey(s.store, work.slot(), kPlaysByFranchise, {TwoDigits(franchise)});
    std::string text;
    Fields r;
    for (Found e = s.store.seekKey(work.slot(), kPlaysByFranchise, prefix);
         e.found && StartsWith(e.key, prefix) && !w.aborted(); e = s.store.nextEntry(work.slot(), kPlaysByFranchise)) {
      if (!s.store.readRecordFields(work.slot(), e.record, text, r, st)) continue;
      using namespace plays_field;
      // Tested before the row is kept, so that plays left out here count neither in the rows nor
      // in Total Plays.
      if (Currency::fromText(r[Points]).isZero() && !showZero) continue;
      out.push_back({r[Name], r[TeamCode], r[PositionCode], r[Quantity], r[Points], FieldNumber(r[PlayType])});
    }
    return out;
  };
  long done = 0;
  // There is no early return when the frame did not open, because finish and the closing of the
  // work file must still run.
  if (f.opened()) {
    for (const auto& p : pairs) {
      if (w.aborted()) break;
      f.progress(++done, static_cast<long>(pairs.size()));
      pair = p;
      const std::vector<ScoringPlay> sides[2] = {records(p.first), records(p.second)};
      const size_t longest = std::max(sides[0].size(), sides[1].size());
      // Four heading lines and two for the dashes and totals: sides of 10 and 14 plays ask for 20
      // lines.
      f.pages.needLines(static_cast<int>(longest) + 6);
      heading();
      long points[2] = {0, 0};
      f.pages.sideBySide({sides[0].size(), sides[1].size()}, heading, [&](size_t side, size_t k) {
        const ScoringPlay& r = sides[side][k];
        points[side] += Currency::fromText(r.points).whole();
        kPlaysColumns.printRow(w,
                               {r.name, r.team, r.code, r.quantity,
                                L.playTypeNames[static_cast<size_t>(std::clamp(r.playType, 0, 30))], r.points},
                               static_cast<int>(side) * kPlaysSide, false);
      });
      if (present(p.first)) kPlaysColumns.print(w, kPlaysPoints, "---");
      if (present(p.second)) kPlaysColumns.print(w, kPlaysPoints, "---", kPlaysSide);
      EndLine(w);
      if (present(p.first)) {
        w.printColumn(13, "Total Plays = " + std::to_string(sides[0].size()));
        kPlaysColumns.print(w, kPlaysPoints, std::to_string(points[0]));
      }
      if (present(p.second)) {
        w.printColumn(82, "Total Plays = " + std::to_string(sides[1].size()));
        kPlaysColumns.print(w, kPlaysPoints, std::to_string(points[1]), kPlaysSide);
      }
      EndLine(w);
    }
    // With no pairs the loop never starts the pages, so they are started here before finish.
    if (!f.pages.started()) f.pages.start();
  }
  const bool finished = f.finish();
  work.close();
  return finished;
}

bool NonDraftedScoringReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  const int week = FieldNumber(c.weekText);
  const ReportAnswers& a = c.answers;
  // Declared before the frame because the heading callback refers to it for as long as the frame
  // may call it.
  const ReportColumns columns = NonDraftedColumns(L.seasonLength);
  ListingFrame f(s, c, {"NON-DRAFTED PLAYER SCORING REPORT", 132, c.weekText, 2},
                 "Printing Non-Drafted Player Performance Report", [&] {
                   // Taken from the session because f is still being constructed where this
                   // callback is made.
                   ReportWriter& w = s.reports;
                   w.printColumn(1, "", true);
                   w.printColumn(1, "", true);
                   columns.printHeading(w);
                 });
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  f.pages.start();
  // Line 1 takes the first half of the season (the larger half of an odd season), line 2 the rest.
  const int split = (L.seasonLength + 1) / 2;
  PlayerFile players(s.store);
  const long total = players.recordCount();
  long done = 0;
  PlayerRecord r;
  constexpr PlayerIndex order = PlayerIndex::DraftedPosition;
  for (Found e = players.first(order); e.found && !w.aborted(); e = players.next(order)) {
    f.progress(++done, total);
    if (!players.read(e.record, r)) continue;
    const int position = r.position();
    if (PlayerDraftedInWeek(s.store, week, r.name, position)) continue;
    // League 1 keeps AL players and 2 keeps NL players; another value keeps both.
    if ((a.league == 1 && r.league != "AL") || (a.league == 2 && r.league != "NL")) continue;
    if (!a.positions.test(position)) continue;
    // Cleared for each player, so that no week of the previous one can be printed.
    WeeklyPoints weekly{};
    const long season = PLYRPONT(s.store, r.name, position, weekly);
    if (season == 0) continue;
    f.pages.needLines(0);
    columns.printRow(w, {r.name, L.positionCodes[static_cast<size_t>(std::clamp(position, 0, 18))], r.league,
                         r.teamCode, r.team},
                     0, false);
    for (int line = 1; line <= 2; ++line) {
      // A 17-week season splits after week 9: weeks 1 to 9 on the first line and 10 to 17 on the
      // second, both from column 55. A 26-week season fills all thirteen cells of both lines.
      const int from = line == 1 ? 1 : split + 1, to = std::min(line == 1 ? split : L.seasonLength, 26);
      for (int wk = from; wk <= to; ++wk) {
        const size_t column = kFirstWeek + static_cast<size_t>(wk - from);
        columns.print(w, column, std::to_string(weekly[static_cast<size_t>(wk)]));
      }
      if (line == 2) columns.print(w, kSeasonTotal, std::to_string(season));
      EndLine(w);
    }
  }
  return f.finish();
}

}  // namespace pn
