#include "listings/franchise_history.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "league/league_files.h"
#include "league/play_fields.h"
#include "league/roster.h"
#include "league/stat_work_file.h"
#include "listings/listing_frame.h"
#include "listings/stat_columns.h"
#include "platform/text.h"
#include "session/session.h"

namespace pn {
namespace {

constexpr int kWidth = 132;
constexpr int kProgressColours = 3;
constexpr int kAverageDecimals = 4;

// The decimals of a play type's sum as the history record holds it.
int SumDecimals(const LeagueState& L, int t) {
  return t == play_type::BattingAverage ? kAverageDecimals : L.playTypeDecimals[static_cast<size_t>(t)];
}

StatRecord HistoryRecord(const PlayFields& pf, std::string_view text, TeamFile& teams, const char* status) {
  StatRecord h;
  h.name = pf.field(text, play_field::Name);
  h.position = pf.field(text, play_field::PositionNumber);
  h.league = pf.field(text, play_field::League);
  h.team = teams.nameForCode(std::string(pf.field(text, play_field::TeamCode)));
  h.kind = StatRecord::KindOf(FieldNumber(h.position));
  h.status = status;
  h.franchise = pf.field(text, play_field::Franchise);
  for (int t = 1; t <= kPlayTypes; ++t) h.stat[static_cast<size_t>(t)] = pf.quantityText(text, t);
  return h;
}

// A history record as it is being summed: from the first earlier week added on, the values of
// its statistic texts are kept in place of the texts, which are written once at the end.
struct History {
  StatRecord h;
  PlayAmounts value{};
  bool summed = false;
};

// The earlier week's quantities added to the history record, each sum rounded to its play
// type's decimals as its text would be; ERA and AVG from the sums.
void AddWeek(const LeagueState& L, History& r, const PlayFields& pf, std::string_view text) {
  if (!r.summed) r.value = StatAmounts(r.h.stat);
  r.summed = true;
  PlayAmounts sum{};
  for (int t = 1; t <= kPlayTypes; ++t) {
    const size_t i = static_cast<size_t>(t);
    const Currency q = pf.quantity(text, t);
    sum[i] = t == play_type::InningsPitched ? AddInnings(r.value[i], q) : r.value[i] + q;
    r.value[i] = sum[i].rounded(SumDecimals(L, t));
  }
  namespace t = play_type;
  r.value[t::EarnedRunAverage] =
      EarnedRunAverage(sum[t::EarnedRuns], sum[t::InningsPitched]).rounded(SumDecimals(L, t::EarnedRunAverage));
  r.value[t::BattingAverage] =
      BattingAverage(sum[t::AtBats], sum[t::Singles], sum[t::Doubles], sum[t::Triples], sum[t::HomeRuns])
          .rounded(kAverageDecimals);
}

// The play records of weeks 1 to the ending week on a franchise, read in one pass over the play
// file and grouped by week and franchise, each group in the order a walk of index 1 under its
// week and franchise gives (equal keys in record order, the order they were added in).
class FranchiseWeeks {
 public:
  FranchiseWeeks(int weeks, int franchises)
      : weeks_(weeks), franchises_(franchises), groups_(static_cast<size_t>(std::max(weeks * franchises, 0))) {}

  // False when the user aborted or the play file could not be read.
  bool read(Session& s, PlayFields& pf, int progressBox) {
    keyLength_ = static_cast<size_t>(s.store.entry(slot::PlayFile).indexes[0].keyLength);
    int32_t matched = 0;
    bool aborted = false;
    int st = 0;
    const bool read = s.store.scanLiveRecords(slot::PlayFile, [&](int32_t record, std::string_view text) {
      if (record % RecordStore::kScanProgressStep == 0) s.ui.advanceProgress(progressBox, records_.count(), record);
      int w = 0, f = 0;
      if (!pf.weekAndFranchise(text, w, f) || w < 1 || w > weeks_ || f < 1 || f > franchises_) return true;
      if (matched++ % RecordStore::kScanProgressStep == 0 && s.ui.abortRequested("Abort Process")) {
        aborted = true;
        return false;
      }
      group(w, f).push_back({keys_.size(), record});
      keys_ += pf.key(text, PlayIndex::WeekFranchiseStatusName);
      return true;
    }, st, &records_);
    // The pass gives each group in record order; a stable sort by key keeps it for equal keys.
    auto byKey = [this](const Entry& a, const Entry& b) { return keyAt(a) < keyAt(b); };
    for (std::vector<Entry>& g : groups_)
      if (!std::is_sorted(g.begin(), g.end(), byKey)) std::stable_sort(g.begin(), g.end(), byKey);
    return read && !aborted;
  }
  // Each text of the week's records on the franchise in walk order, while each returns true.
  template <class Each>
  bool each(int w, int f, Each each) {
    if (w < 1 || w > weeks_ || f < 1 || f > franchises_) return true;
    for (const Entry& e : group(w, f))
      if (!each(records_.record(e.record))) return false;
    return true;
  }

 private:
  struct Entry {
    size_t key;  // where its key begins in keys_
    int32_t record;
  };
  std::vector<Entry>& group(int w, int f) { return groups_[static_cast<size_t>((w - 1) * franchises_ + f - 1)]; }
  std::string_view keyAt(const Entry& e) const { return std::string_view(keys_).substr(e.key, keyLength_); }
  int weeks_, franchises_;
  size_t keyLength_ = 0;
  std::vector<std::vector<Entry>> groups_;  // by week and franchise
  std::string keys_;
  DbfRecords records_;
};

class HistoryBuild {
 public:
  HistoryBuild(Session& s, StatFile& hist, int week)
      : s_(s), hist_(hist), week_(week), fields_(s.store), teams_(s.store, TeamIndex::Code),
        plays_(week, s.league.franchiseCount) {}

  bool run() {
    const int n = s_.league.franchiseCount;
    // Pass 1 reads the play file and takes every player of a franchise in the ending week;
    // pass 2 adds the earlier weeks to his record or, for one no longer there, to a released one.
    const int box = s_.ui.progressWindow("Calculating Franchise History Report Pass 1 of 2", kProgressColours, true);
    bool walked = plays_.read(s_, fields_, box);
    for (int f = 1; walked && f <= n; ++f)
      walked = plays_.each(week_, f, [&](std::string_view p) { return keep(f, HistoryRecord(fields_, p, teams_, "1")); });
    s_.ui.closeWindow(box);
    walked = walked && pass("Calculating Franchise History Report", n, [&](int f) {
      for (int w = 1; w < week_; ++w)
        if (!plays_.each(w, f, [&](std::string_view p) { return earlier(f, p); })) return false;
      return true;
    });
    if (!walked) return false;
    std::vector<StatRecord> texts;
    texts.reserve(records_.size());
    for (History& r : records_) {
      if (r.summed)
        for (int t = 1; t <= kPlayTypes; ++t)
          r.h.stat[static_cast<size_t>(t)] = StatText(r.value[static_cast<size_t>(t)], SumDecimals(s_.league, t));
      texts.push_back(std::move(r.h));
    }
    return hist_.add(texts);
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
  // The records are summed in memory and written at the end in the order they were first met,
  // so the file is what adding and rewriting each week would leave, without a write per week.
  bool keep(int f, StatRecord h) {
    const std::string key = hist_.key(StatIndex::FranchiseName, {TwoDigits(f), h.name, h.position});
    at_.emplace(key, records_.size());
    records_.push_back(History{std::move(h)});
    return true;
  }
  bool earlier(int f, std::string_view p) {
    if (added_++ % RecordStore::kScanProgressStep == 0 && s_.ui.abortRequested("Abort Process")) return false;
    const std::string key =
        hist_.key(StatIndex::FranchiseName, {TwoDigits(f), std::string(fields_.field(p, play_field::Name)),
                                             std::string(fields_.field(p, play_field::PositionNumber))});
    const auto e = at_.find(key);
    if (e == at_.end()) return keep(f, HistoryRecord(fields_, p, teams_, "2"));
    AddWeek(s_.league, records_[e->second], fields_, p);
    return true;
  }

  Session& s_;
  StatFile& hist_;
  int week_;
  PlayFields fields_;
  TeamFile teams_;
  FranchiseWeeks plays_;
  std::vector<History> records_;
  std::unordered_map<std::string, size_t> at_;  // franchise-name key -> its record
  int32_t added_ = 0;                            // earlier weeks' records met
};

// The printing: franchises on new pages, each with its groups (current pitchers, released
// pitchers, current batters, released batters) and a totals line per kind.
class HistoryReport {
 public:
  HistoryReport(Session& s, const ReportRunContext& c, StatFile& hist)
      : s_(s),
        L_(s.league),
        hist_(hist),
        f_(s, c, {"Season Franchise Stats Detailed Report", kWidth, c.weekText, 2},
           "Printing Season Franchise Stats Detailed", [this] {
             f_.blank();
             PrintFranchiseBlock(s_, f_.w, franchise_, false);
           }),
        w_(f_.w),
        columns_{StatColumns(L_, true, StatLayout::FranchiseHistory),
                 StatColumns(L_, false, StatLayout::FranchiseHistory)},
        headings_{columns_[0].headingText(), columns_[1].headingText()} {}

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
        f_.pages.keepTogether(n);
        groupHeading();
      } else if (status != status_) {
        status_ = status;
        groupHeading();
      }
      any = true;
      if (!hist_.read(e.record, r)) continue;
      if (f_.pages.needLines(0)) groupHeading();
      row(r);
    }
    if (any && !w_.aborted()) totals();
    return f_.finish();
  }

 private:
  bool pitching() const { return kind_ == "1"; }
  const ReportColumns& columns() const { return columns_[pitching() ? 0 : 1]; }
  const std::string& heading() const { return headings_[pitching() ? 0 : 1]; }

  void groupHeading() {
    f_.pages.needLines(4);
    const std::string label = std::string(status_ == "1" ? "CURRENT " : "RELEASED ") +
                              (pitching() ? "PITCHERS" : "BATTERS");
    f_.blank();
    w_.printColumn(1 + (static_cast<int>(heading().size()) - static_cast<int>(label.size())) / 2, label, true);
    const std::string dashes(heading().size(), '-');
    w_.printColumn(1, dashes, true);
    columns().printHeading(w_);
    w_.printColumn(1, dashes, true);
  }

  void row(const StatRecord& r) {
    PrintStatPlayer(w_, columns(), r.name, r.team, r.league);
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
    PrintStatHalf(w_, columns(), texts);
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
    PrintStatHalf(w_, columns(), texts);
    f_.blank();
    totals_ = PlayAmounts{};
  }

  Session& s_;
  const LeagueState& L_;
  StatFile& hist_;
  int franchise_ = 0;
  std::string kind_, status_;
  PlayAmounts totals_{};
  ListingFrame f_;
  ReportWriter& w_;
  const ReportColumns columns_[2];  // pitching, hitting
  const std::string headings_[2];
};

}  // namespace

bool MAKEHIST(Session& s, const std::string& weekText) {
  StatFile hist(s.store, kFranchiseHistoryFile);
  int st = 0;
  if (!hist.work().create(st)) return false;
  const ReadFaultWatch faults(s.store);  // the team look-ups too
  HistoryBuild build(s, hist, FieldNumber(weekText));
  const bool ok = build.run() && !faults.met();
  hist.work().close();
  if (!ok) hist.work().remove();
  return ok;
}

bool DETLHIST(Session& s, const ReportRunContext& c) {
  WorkBuild once;
  WorkBuild& built = WorkBuildOf(c, ReportWork::FranchiseHistory, once);
  if (!built.current()) {
    if (!MAKEHIST(s, c.weekText)) return false;
    built.done();
  }
  StatFile hist(s.store, kFranchiseHistoryFile);
  int st = 0;
  if (!hist.work().open(st, IndexNumber(StatIndex::FranchiseKindStatus))) return false;
  HistoryReport report(s, c, hist);
  const bool done = report.run();
  hist.work().close();
  return done;
}

}  // namespace pn
