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
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

constexpr int kProgressColours = 3;

bool StartsWith(const std::string& key, const std::string& prefix) {
  return key.compare(0, prefix.size(), prefix) == 0;
}

// The playoff round of the ending week when the playoffs are reflected, else 0.
int PlayoffRound(const LeagueState& L, const ReportRunContext& c) {
  if (c.answers.reflectPlayoffs != answer::Yes || !L.playoffsSet()) return 0;
  return FieldNumber(c.weekText) - L.firstPlayoffWeek + 1;
}

const FranchiseTotalsTable& TotalsOf(const ReportRunContext& c) {
  static const FranchiseTotalsTable none;
  return c.totals ? *c.totals : none;
}

struct ScoringLine {
  std::string name, code;
  long week = 0, season = 0;
};

// ---- Report 4's work file, SCORPLAY -----------------------------------------------------------

namespace plays_field {
constexpr int Name = 2, Position = 3, Franchise = 4, TeamCode = 5, PositionCode = 6, Quantity = 7,
              PlayType = 8, Points = 9, Number = 10;
}
constexpr int kPlaysByFranchise = 1;  // the file's one index: franchise, position, name, number

CatalogueEntry ScoringPlaysLayout() {
  using namespace plays_field;
  CatalogueEntry e = WorkFileLayout(kScoringPlaysFile, "01200202040206020305");
  AddWorkIndex(e, {{Franchise, true}, {Position, true}, {Name}, {Number, true}});
  return e;
}

struct ScoringPlay {
  std::string name, team, code, quantity, points;
  int playType = 0;
};

// The play records of the ending week on a franchise, one work record per play type with a
// quantity (and points, unless the 0-point plays are shown too). False when aborted.
bool BuildScoringPlays(Session& s, WorkFile& work, int week, bool showZero) {
  int st = 0;
  if (!work.create(st)) return false;
  const LeagueState& L = s.league;
  PlayFile plays(s.store);
  const int box = s.ui.progressWindow("Creating Report File", kProgressColours, true);
  const std::string prefix = play_key::WeekPlayer(s.store, week);
  const long total = plays.countWithPrefix(PlayIndex::WeekPlayer, prefix) + 1;
  long done = 0, number = 0;
  bool ok = plays.ok();
  Fields f(static_cast<size_t>(work.entry().fieldCount()) + 1);
  PlayRecord p;
  for (Found e = ok ? plays.seek(PlayIndex::WeekPlayer, prefix) : Found{};
       ok && e.found && StartsWith(e.key, prefix); e = plays.next(PlayIndex::WeekPlayer)) {
    s.ui.advanceProgress(box, total, ++done);
    if (s.ui.abortRequested("ABORT PROCESS")) {
      ok = false;
      break;
    }
    if (!plays.read(e.record, p) || isBlank(p.franchise)) continue;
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
  s.ui.closeWindow(box);
  work.close();
  return ok;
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
  std::string name;
  auto heading = [&] {
    f.blank(2);
    const std::string title = "Franchise: " + name;
    w.printColumn(std::max(1, roundHalfEven(80 - static_cast<int>(title.size()), 2)), title, true);
    f.blank();
    w.printColumn(1, "---------- Starting Players ----------");
    w.printColumn(43, "-------- Non-Starting Players --------", true);
    for (int at : {0, 42}) {
      w.printColumn(at + 1, "Player");
      w.printColumn(at + 23, "Posn");
      w.printColumn(at + 29, "Week");
      w.printColumn(at + 36, "Ytd");
    }
    EndLine(w);
    w.printColumn(1, std::string(80, '-'), true);
  };
  long done = 0;
  for (int franchise : order) {
    if (w.aborted()) break;
    f.progress(++done, static_cast<long>(order.size()));
    const std::vector<ScoringLine> sides[2] = {lines(franchise, "1"), lines(franchise, "0")};
    const size_t longest = std::max(sides[0].size(), sides[1].size());
    const int n = static_cast<int>(longest) + 7;
    if (n < L.linesPerPage && n > f.pages.linesLeft()) f.pages.newPage();
    name = FranchiseNameOf(L, franchise);
    heading();
    long totals[2] = {0, 0};
    for (size_t k = 0; k < longest && !w.aborted(); ++k) {
      if (w.lineCount() > L.linesPerPage) {
        f.pages.newPage();
        heading();
      }
      for (int side = 0; side < 2; ++side) {
        if (k >= sides[side].size()) continue;
        const ScoringLine& l = sides[side][k];
        const int at = side * 42;
        totals[side] += l.week;
        w.printColumn(at + 1, l.name);
        w.printColumn(at + 23, l.code);
        w.printRight(at + 29, std::to_string(l.week), 4);
        w.printRight(at + 35, std::to_string(l.season), 4);
      }
      EndLine(w);
    }
    w.printColumn(29, "----");
    w.printColumn(71, "----", true);
    w.printRight(29, std::to_string(totals[0]), 4);
    w.printRight(71, std::to_string(totals[1]), 4, true);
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
  constexpr const char* kHeading = "Player                Team  PN    Qnty  Play Type             Pts";
  std::pair<int, int> pair;
  ListingFrame f(s, c, {"SCORING PLAYS REPORT", 132, c.weekText, 2},
                 "Printing Scoring Plays Report");
  ReportWriter& w = f.w;
  auto present = [](int franchise) { return franchise != 0; };
  auto heading = [&] {
    f.blank();
    for (const auto& [franchise, base] : {std::pair{pair.first, 2}, std::pair{pair.second, 69}}) {
      if (!present(franchise)) continue;
      const std::string banner = "****** FRANCHISE: " + FranchiseNameOf(L, franchise) + " ******";
      w.printColumn(std::max(1, (67 - static_cast<int>(banner.size())) / 2 + base), banner);
    }
    EndLine(w);
    f.blank();
    if (present(pair.first)) w.printColumn(1, kHeading);
    if (present(pair.second)) w.printColumn(68, kHeading);
    EndLine(w);
  };
  auto records = [&](int franchise) {
    std::vector<ScoringPlay> out;
    if (!present(franchise)) return out;
    const std::string prefix = IndexKey(s.store, work.slot(), kPlaysByFranchise, {TwoDigits(franchise)});
    std::string text;
    Fields r;
    for (Found e = s.store.seekKey(work.slot(), kPlaysByFranchise, prefix);
         e.found && StartsWith(e.key, prefix); e = s.store.nextEntry(work.slot(), kPlaysByFranchise)) {
      if (!s.store.readRecordFields(work.slot(), e.record, text, r, st)) continue;
      using namespace plays_field;
      if (Currency::fromText(r[Points]).isZero() && !showZero) continue;
      out.push_back({r[Name], r[TeamCode], r[PositionCode], r[Quantity], r[Points], FieldNumber(r[PlayType])});
    }
    return out;
  };
  bool first = true;
  long done = 0;
  if (f.opened()) {
    for (const auto& p : pairs) {
      if (w.aborted()) break;
      f.progress(++done, static_cast<long>(pairs.size()));
      pair = p;
      const std::vector<ScoringPlay> sides[2] = {records(p.first), records(p.second)};
      const size_t longest = std::max(sides[0].size(), sides[1].size());
      const int n = static_cast<int>(longest) + 6;
      if (first || n > f.pages.linesLeft() || f.pages.linesLeft() <= 0) f.pages.newPage();
      first = false;
      heading();
      long points[2] = {0, 0};
      for (size_t k = 0; k < longest && !w.aborted(); ++k) {
        if (w.lineCount() > L.linesPerPage) {
          f.pages.newPage();
          heading();
        }
        for (int side = 0; side < 2; ++side) {
          if (k >= sides[side].size()) continue;
          const ScoringPlay& r = sides[side][k];
          const int at = side * 67;
          points[side] += Currency::fromText(r.points).whole();
          w.printColumn(at + 1, r.name);
          w.printColumn(at + 23, r.team);
          w.printColumn(at + 29, r.code);
          w.printRight(at + 33, r.quantity, 6);
          w.printColumn(at + 41, L.playTypeNames[static_cast<size_t>(std::clamp(r.playType, 0, 30))]);
          w.printRight(at + 63, r.points, 3);
        }
        EndLine(w);
      }
      if (present(p.first)) w.printColumn(63, "---");
      if (present(p.second)) w.printColumn(130, "---");
      EndLine(w);
      if (present(p.first)) {
        w.printColumn(13, "Total Plays = " + std::to_string(sides[0].size()));
        w.printRight(63, std::to_string(points[0]), 3);
      }
      if (present(p.second)) {
        w.printColumn(82, "Total Plays = " + std::to_string(sides[1].size()));
        w.printRight(130, std::to_string(points[1]), 3);
      }
      EndLine(w);
    }
    if (first) f.pages.newPage();
  }
  const bool finished = f.finish();
  work.close();
  return finished;
}

bool NonDraftedScoringReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  const int week = FieldNumber(c.weekText);
  const ReportAnswers& a = c.answers;
  ListingFrame f(s, c,
                 {"NON-DRAFTED PLAYER SCORING REPORT", 132, c.weekText, 2},
                 "Printing Non-Drafted Player Performance Report", [&] {
                   ReportWriter& w = s.reports;
                   w.printColumn(1, "", true);
                   w.printColumn(1, "", true);
                   w.printColumn(1, "Player");
                   w.printColumn(23, "Posn");
                   w.printColumn(30, "Team");
                   w.printColumn(55, "-------------- Scoring Weeks 1 to " + std::to_string(L.seasonLength) + " --------------");
                   w.printColumn(114, "Season Total", true);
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
    if ((a.league == 1 && r.league != "AL") || (a.league == 2 && r.league != "NL")) continue;
    if (!a.positions.test(position)) continue;
    WeeklyPoints weekly{};
    const long season = PLYRPONT(s.store, r.name, position, weekly);
    if (season == 0) continue;
    if (w.lineCount() > L.linesPerPage) f.pages.newPage();
    w.printColumn(1, r.name);
    w.printColumn(24, L.positionCodes[static_cast<size_t>(std::clamp(position, 0, 18))]);
    w.printColumn(30, r.league);
    w.printColumn(34, r.teamCode);
    w.printColumn(40, r.team);
    for (int line = 1; line <= 2; ++line) {
      const int from = line == 1 ? 1 : split + 1, to = std::min(line == 1 ? split : L.seasonLength, 26);
      for (int wk = from; wk <= to; ++wk)
        w.printRight(55 + 4 * (wk - from), std::to_string(weekly[static_cast<size_t>(wk)]), 3);
      if (line == 2) w.printRight(118, std::to_string(season), 4);
      EndLine(w);
    }
  }
  return f.finish();
}

}  // namespace pn
