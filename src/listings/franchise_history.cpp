#include "listings/franchise_history.h"

#include <unordered_map>
#include <vector>

#include "league/league_files.h"
#include "league/stat_work_file.h"
#include "listings/listing_frame.h"
#include "listings/stat_columns.h"
#include "platform/text.h"
#include "session/session.h"

namespace pn {
namespace {

constexpr int kWidth = 132;
constexpr int kProgressColours = 3;
constexpr PlayIndex kByFranchise = PlayIndex::WeekFranchiseStatusName;

bool StartsWith(const std::string& key, const std::string& prefix) {
  return key.compare(0, prefix.size(), prefix) == 0;
}

StatRecord HistoryRecord(const PlayRecord& p, TeamFile& teams, const char* status) {
  StatRecord h;
  h.name = p.name;
  h.position = p.positionNumber;
  h.league = p.league;
  h.team = teams.nameForCode(p.teamCode);
  h.kind = StatRecord::KindOf(p.position());
  h.status = status;
  h.franchise = p.franchise;
  for (int t = 1; t <= kPlayTypes; ++t) h.stat[static_cast<size_t>(t)] = p.quantity[static_cast<size_t>(t)];
  return h;
}

// The earlier week's quantities added to the history record; ERA and AVG from the sums.
void AddWeek(const LeagueState& L, StatRecord& h, const PlayRecord& p) {
  PlayAmounts sum = StatAmounts(h.stat);
  for (int t = 1; t <= kPlayTypes; ++t) {
    const size_t i = static_cast<size_t>(t);
    const Currency q = Currency::fromText(p.quantity[i]);
    sum[i] = t == play_type::InningsPitched ? AddInnings(sum[i], q) : sum[i] + q;
    h.stat[i] = StatText(sum[i], L.playTypeDecimals[i]);
  }
  namespace t = play_type;
  h.stat[t::EarnedRunAverage] = StatText(EarnedRunAverage(sum[t::EarnedRuns], sum[t::InningsPitched]),
                                         L.playTypeDecimals[t::EarnedRunAverage]);
  h.stat[t::BattingAverage] = StatText(
      BattingAverage(sum[t::AtBats], sum[t::Singles], sum[t::Doubles], sum[t::Triples], sum[t::HomeRuns]), 4);
}

class HistoryBuild {
 public:
  HistoryBuild(Session& s, StatFile& hist, int week)
      : s_(s), hist_(hist), week_(week), plays_(s.store, kByFranchise), teams_(s.store) {}

  bool run() {
    if (!plays_.ok()) return false;
    const int n = s_.league.franchiseCount;
    const bool walked =
        pass("Calculating Franchise History Report Pass 1 of 2", n + 1, [&](int f) {
          return walk(week_, f, [&](const PlayRecord& p) { return keep(f, HistoryRecord(p, teams_, "1")); });
        }) &&
        pass("Calculating Franchise History Report", n, [&](int f) {
          for (int w = 1; w < week_; ++w)
            if (!walk(w, f, [&](const PlayRecord& p) { return earlier(f, p); })) return false;
          return true;
        });
    if (!walked) return false;
    for (const StatRecord& h : records_)
      if (!hist_.add(h)) return false;
    return true;
  }

 private:
  template <class Each>
  bool pass(const char* title, long total, Each each) {
    const int box = s_.ui.progressWindow(title, kProgressColours, true);
    bool ok = true;
    for (int f = 1; ok && f <= s_.league.franchiseCount; ++f) {
      ok = each(f);
      s_.ui.advanceProgress(box, total, f);
    }
    s_.ui.closeWindow(box);
    return ok;
  }
  // Every play record of week w on franchise f, whatever its lineup status; false when aborted
  // or a write failed.
  template <class Each>
  bool walk(int w, int f, Each each) {
    const std::string prefix = play_key::WeekFranchiseStatusName(s_.store, w, f);
    PlayRecord p;
    for (Found e = plays_.seek(kByFranchise, prefix); e.found && StartsWith(e.key, prefix);
         e = plays_.next(kByFranchise)) {
      if (s_.ui.abortRequested("Abort Process")) return false;
      if (plays_.read(e.record, p) && !each(p)) return false;
    }
    return true;
  }
  // The records are summed in memory and written at the end in the order they were first met,
  // so the file is what adding and rewriting each week would leave, without a write per week.
  bool keep(int f, StatRecord h) {
    const std::string key = hist_.key(StatIndex::FranchiseName, {TwoDigits(f), h.name, h.position});
    at_.emplace(key, records_.size());
    records_.push_back(std::move(h));
    return true;
  }
  bool earlier(int f, const PlayRecord& p) {
    const std::string key = hist_.key(StatIndex::FranchiseName, {TwoDigits(f), p.name, p.positionNumber});
    const auto e = at_.find(key);
    if (e == at_.end()) return keep(f, HistoryRecord(p, teams_, "2"));
    AddWeek(s_.league, records_[e->second], p);
    return true;
  }

  Session& s_;
  StatFile& hist_;
  int week_;
  PlayFile plays_;  // read only: the one index walked is all it opens
  TeamFile teams_;
  std::vector<StatRecord> records_;
  std::unordered_map<std::string, size_t> at_;  // franchise-name key -> its record
};

// The printing: franchises on new pages, each with its groups (current pitchers, released
// pitchers, current batters, released batters) and a totals line per kind.
class HistoryReport {
 public:
  HistoryReport(Session& s, ReportRunContext& c, StatFile& hist)
      : s_(s),
        L_(s.league),
        hist_(hist),
        f_(s, {c.device, c.outputFile, c.paperSize},
           {"Season Franchise Stats Detailed Report", kWidth, c.weekText, 2},
           "Printing Season Franchise Stats Detailed", [this] {
             f_.blank();
             PrintFranchiseBlock(s_, f_.w, franchise_, false);
           }),
        w_(f_.w) {
    headings_[0] = StatHeading(L_, true, StatLayout::FranchiseHistory);
    headings_[1] = StatHeading(L_, false, StatLayout::FranchiseHistory);
  }

  bool run() {
    if (!f_.opened()) return f_.finish();
    const long total = hist_.recordCount();
    long done = 0;
    bool any = false;
    constexpr StatIndex k = StatIndex::FranchiseKindStatus;
    StatRecord r;
    for (Found e = hist_.first(k); e.found; e = hist_.next(k)) {
      if (w_.aborted()) break;
      f_.progress(++done, total);
      const int franchise = FieldNumber(e.key.substr(0, 2));
      const std::string kind = e.key.substr(2, 1), status = e.key.substr(3, 1);
      if (!any || franchise != franchise_) {
        if (any) totals();
        franchise_ = franchise;
        kind_ = kind;
        status_ = status;
        f_.pages.newPage();
        groupHeading();
      } else if (kind != kind_) {
        totals();
        kind_ = kind;
        status_ = status;
        const int n = 6 + hist_.countWithPrefix(k, e.key.substr(0, 3));
        e = hist_.find(k, e.key);  // back where the count started
        if (n < L_.linesPerPage && n > f_.pages.linesLeft()) f_.pages.newPage();
        groupHeading();
      } else if (status != status_) {
        status_ = status;
        groupHeading();
      }
      any = true;
      if (!hist_.read(e.record, r)) continue;
      if (w_.lineCount() > L_.linesPerPage) {
        f_.pages.newPage();
        groupHeading();
      }
      row(r);
    }
    if (any && !w_.aborted()) totals();
    return f_.finish();
  }

 private:
  bool pitching() const { return kind_ == "1"; }
  const std::string& heading() const { return headings_[pitching() ? 0 : 1]; }

  void groupHeading() {
    if (L_.linesPerPage - 4 < w_.lineCount()) f_.pages.newPage();
    const std::string label = std::string(status_ == "1" ? "CURRENT " : "RELEASED ") +
                              (pitching() ? "PITCHERS" : "BATTERS");
    f_.blank();
    w_.printColumn(1 + (static_cast<int>(heading().size()) - static_cast<int>(label.size())) / 2, label, true);
    const std::string dashes(heading().size(), '-');
    w_.printColumn(1, dashes, true);
    w_.printColumn(1, heading(), true);
    w_.printColumn(1, dashes, true);
  }

  void row(const StatRecord& r) {
    PrintStatPlayer(w_, r.name, r.team, r.league);
    const PlayAmounts a = StatAmounts(r.stat);
    for (int t = 1; t <= kPlayTypes; ++t) {
      const size_t i = static_cast<size_t>(t);
      totals_[i] = t == play_type::InningsPitched ? AddInnings(totals_[i], a[i]) : totals_[i] + a[i];
    }
    StatHalfTexts texts;
    const int first = pitching() ? 1 : 15;
    for (int j = 0; j < 14; ++j) texts[static_cast<size_t>(j)] = r.stat[static_cast<size_t>(first + j)];
    if (!pitching()) {
      namespace t = play_type;
      texts[0] = BattingAverage(a[t::AtBats], a[t::Singles], a[t::Doubles], a[t::Triples], a[t::HomeRuns]).fixed(3);
    }
    PrintStatHalf(w_, pitching(), StatLayout::FranchiseHistory, texts);
  }

  void totals() {
    w_.printColumn(1, std::string(heading().size(), '-'), true);
    w_.printColumn(23, "Totals:");
    PLAYAMNT(totals_);
    StatHalfTexts texts;
    const int first = pitching() ? 1 : 15;
    for (int j = 0; j < 14; ++j) {
      const size_t t = static_cast<size_t>(first + j);
      texts[static_cast<size_t>(j)] = StatText(totals_[t], L_.playTypeDecimals[t]);
    }
    PrintStatHalf(w_, pitching(), StatLayout::FranchiseHistory, texts);
    f_.blank();
    totals_ = PlayAmounts{};
  }

  Session& s_;
  const LeagueState& L_;
  StatFile& hist_;
  int franchise_ = 0;
  std::string kind_, status_;
  PlayAmounts totals_{};
  std::string headings_[2];
  ListingFrame f_;
  ReportWriter& w_;
};

}  // namespace

bool MAKEHIST(Session& s, const std::string& weekText) {
  StatFile hist(s.store, kFranchiseHistoryFile);
  int st = 0;
  if (!hist.work().create(st)) return false;
  HistoryBuild build(s, hist, FieldNumber(weekText));
  const bool ok = build.run();
  hist.work().close();
  if (!ok) hist.work().remove();
  return ok;
}

bool DETLHIST(Session& s, ReportRunContext& c) {
  bool& built = c.visit->franchiseHistoryBuilt;
  if (!built) {
    if (!MAKEHIST(s, c.weekText)) return false;
    built = true;
  }
  StatFile hist(s.store, kFranchiseHistoryFile);
  int st = 0;
  if (!hist.work().open(st)) return false;
  HistoryReport report(s, c, hist);
  const bool done = report.run();
  hist.work().close();
  return done;
}

}  // namespace pn
