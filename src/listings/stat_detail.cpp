#include "listings/stat_detail.h"

#include <algorithm>
#include <tuple>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "league/league_files.h"
#include "league/play_fields.h"
#include "league/players.h"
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
constexpr const char* kNoDrafted = "No franchise has players in this week.";
constexpr const char* kNoneChosen = "No free agent of the positions and league chosen.";

// Ends the index walks: keys with one prefix stand together, so the first key without it closes
// the group. A key shorter than the prefix compares unequal.
bool StartsWith(const std::string& key, const std::string& prefix) {
  return key.compare(0, prefix.size(), prefix) == 0;
}

// A player of the ending week as his play record lists him.
struct Listed {
  std::string name, positionNumber, franchise;
};

// The league and team of every player by his player-file key of name and position, from one
// pass over the player file (of equal keys the first, as a look-up of the key finds).
class PlayerTeams {
 public:
  explicit PlayerTeams(RecordStore& store) : store_(store) {
    std::string key;
    int st = 0;
    store.scanLiveRecords(slot::PlayerFile, [&](int32_t, std::string_view text) {
      store.buildKey(slot::PlayerFile, IndexNumber(PlayerIndex::NamePosition), text, key);
      // try_emplace leaves an existing entry alone, which keeps the first of equal keys; the views
      // are copied because they point into the scanned record's text.
      byKey_.try_emplace(key, std::string(store.fieldView(text, slot::PlayerFile, player_field::League)),
                         std::string(store.fieldView(text, slot::PlayerFile, player_field::Team)));
      return true;
    }, st);
  }
  // League and team; empty when the player file has no such player.
  std::pair<std::string, std::string> of(const std::string& name, const std::string& positionNumber) const {
    const auto e = byKey_.find(player_key::NamePosition(store_, name, KeyNumber(positionNumber)));
    return e == byKey_.end() ? std::pair<std::string, std::string>() : e->second;
  }

 private:
  RecordStore& store_;
  std::unordered_map<std::string, std::pair<std::string, std::string>> byKey_;
};

// WriteStatRecord's record: the player's league and team from the player file, his sums as texts.
StatRecord StatRecordOf(Session& s, const PlayerTeams& players, const Listed& p, const PlayAmounts& sums) {
  StatRecord r;
  r.name = p.name;
  r.position = p.positionNumber;
  std::tie(r.league, r.team) = players.of(p.name, p.positionNumber);
  r.kind = StatRecord::KindOf(FieldNumber(p.positionNumber));
  r.franchise = p.franchise;
  for (int t = 1; t <= kPlayTypes; ++t) {
    const size_t i = static_cast<size_t>(t);
    r.stat[i] = StatText(sums[i], s.league.playTypeDecimals[i]);
  }
  return r;
}

// One build: the play records under each prefix, a record per player with his season sums.
bool BuildStatFile(Session& s, const char* name, int week, const std::string& title, bool abortable,
                   bool drafted) {
  StatFile file(s.store, name);
  int st = 0;
  constexpr PlayIndex k = PlayIndex::WeekFranchiseStatusName;
  // Read only: the index walked, open for the whole build.
  PlayFile plays(s.store, k);
  if (!plays.ok() || !file.work().create(st)) return false;
  const ReadFaultWatch faults(s.store);  // the walks and the player and team look-ups
  const LeagueState& L = s.league;
  const std::string undrafted = play_key::WeekFranchiseStatusName(s.store, week, 0);
  const int box = s.ui.progressWindow(title, kProgressColours, abortable);
  // The week's players in walk order, then everyone's sums from one pass over the play file.
  const PlayFields fields(s.store);
  std::vector<Listed> listed;
  std::vector<PlayerAtPosition> who;
  bool ok = true;
  std::string text;
  const int last = drafted ? L.franchiseCount : 0;
  for (int f = drafted ? 1 : 0; ok && f <= last; ++f) {
    const std::string prefix = drafted ? play_key::WeekFranchiseStatusName(s.store, week, f) : undrafted;
    for (Found e = plays.seek(k, prefix); e.found && StartsWith(e.key, prefix); e = plays.next(k)) {
      if (s.ui.abortRequested("Abort Process") || faults.met()) {
        ok = false;
        break;
      }
      if (!s.store.readRecord(slot::PlayFile, e.record, text, st)) continue;  // a fault ends the walk
      Listed p{std::string(fields.field(text, play_field::Name)), std::string(fields.field(text, play_field::PositionNumber)),
               std::string(fields.field(text, play_field::Franchise))};
      who.push_back({p.name, FieldNumber(p.positionNumber)});
      listed.push_back(std::move(p));
    }
  }
  std::vector<PlayAmounts> sums;
  ok = ok && PLYRYTD(s.store, s.dialogs, box, who, week, sums);
  std::vector<StatRecord> records;
  const PlayerTeams players(s.store);
  for (size_t i = 0; ok && i < listed.size(); ++i) {
    PLAYAMNT(sums[i]);
    records.push_back(StatRecordOf(s, players, listed[i], sums[i]));
  }
  ok = ok && !faults.met() && file.add(records);
  s.ui.advanceProgress(box, 1, 1);
  s.ui.closeWindow(box);
  file.work().close();
  return ok;
}

// What both reports print: the two headings, the section heading and the rows.
class StatDetailPrint {
 public:
  StatDetailPrint(Session& s, const ReportRunContext& c, const char* title, const char* progress,
                  std::function<void()> afterTitle)
      : f_(s, c, {title, kWidth, c.weekText, 2}, progress, std::move(afterTitle)),
        w_(f_.w),
        columns_{StatColumns(s.league, true, StatLayout::StatDetail),
                 StatColumns(s.league, false, StatLayout::StatDetail)},
        headings_{columns_[0].headingText(), columns_[1].headingText()} {}
  ListingFrame& frame() { return f_; }
  ReportWriter& w() { return w_; }
  const ReportColumns& columns(bool pitching) const { return columns_[pitching ? 0 : 1]; }
  const std::string& heading(bool pitching) const { return headings_[pitching ? 0 : 1]; }

  // The label centred over the heading (the odd blank on the right), the heading in dashes.
  void sectionHeading(bool pitching, const std::string& label) {
    const std::string& h = heading(pitching);
    const int left = std::max(0, (static_cast<int>(h.size()) - static_cast<int>(label.size())) / 2);
    w_.printColumn(1 + left, label, true);
    w_.printColumn(1, std::string(h.size(), '-'), true);
    columns(pitching).printHeading(w_);
    w_.printColumn(1, std::string(h.size(), '-'), true);
  }
  void row(const StatRecord& r, bool pitching) {
    PrintStatPlayer(w_, columns(pitching), r.name, r.team, r.league);
    PrintStatHalf(w_, columns(pitching), half(r.stat, pitching));
  }
  static StatHalfTexts half(const std::array<std::string, kPlayTypes + 1>& stat, bool pitching) {
    StatHalfTexts texts;
    for (size_t j = 0; j < texts.size(); ++j) texts[j] = stat[(pitching ? 1 : 15) + j];
    return texts;
  }

 private:
  ListingFrame f_;
  ReportWriter& w_;
  const ReportColumns columns_[2];  // pitching, hitting
  const std::string headings_[2];
};

}  // namespace

bool PLYRYTD(RecordStore& store, Dialogs& dialogs, int progressBox, const std::vector<PlayerAtPosition>& players,
             int week, std::vector<PlayAmounts>& sums) {
  sums.assign(players.size(), PlayAmounts{});
  if (players.empty()) return true;
  // A player's records are those whose index-5 keys begin with his position and name, added in
  // key order: by week, equal keys in the order they were added (record order), up to the first
  // week after the ending week. The pass meets them in record order, which is key order unless
  // a week went in late: such a player is summed again from his records in key order.
  constexpr PlayIndex k = PlayIndex::PlayerWeeks;
  struct Week {
    std::string rest;  // the key after the player's part: the week
    int32_t record;
  };
  struct Player {
    std::vector<Week> weeks;
    PlayAmounts sum{};
    bool ended = false;  // a week after the ending week was met
    bool late = false;   // a week came after a later one
  };
  std::unordered_map<std::string, size_t> group;  // index-5 prefix -> its player
  std::vector<Player> byGroup;
  std::vector<size_t> groupOf(players.size());
  size_t prefixLength = 0;
  for (size_t i = 0; i < players.size(); ++i) {
    const std::string prefix = play_key::PlayerWeeks(store, players[i].position, players[i].name);
    prefixLength = prefix.size();
    groupOf[i] = group.emplace(prefix, group.size()).first->second;
  }
  byGroup.resize(group.size());
  PlayFields fields(store);
  auto add = [&](Player& p, const Week& w, std::string_view text) {
    if (p.ended) return;
    if (FieldNumber(w.rest) > week) {
      p.ended = true;  // as a walk of his keys ends there
      return;
    }
    for (int t = 1; t <= kPlayTypes; ++t) {
      const size_t i = static_cast<size_t>(t);
      const Currency q = fields.quantity(text, t);
      p.sum[i] = t == play_type::InningsPitched ? AddInnings(p.sum[i], q) : p.sum[i] + q;
    }
  };
  std::string prefix;
  int32_t matched = 0;
  bool aborted = false;
  int st = 0;
  const long total = store.recordCount(slot::PlayFile);
  const bool read = store.scanLiveRecords(slot::PlayFile, [&](int32_t record, std::string_view text) {
    if (record % RecordStore::kScanProgressStep == 0) dialogs.advanceProgress(progressBox, total, record);
    const std::string_view key = fields.key(text, k);
    prefix.assign(key.substr(0, prefixLength));  // position and name
    const auto g = group.find(prefix);
    if (g == group.end()) return true;
    if (matched++ % RecordStore::kScanProgressStep == 0 && dialogs.abortRequested("Abort Process")) {
      aborted = true;
      return false;
    }
    Player& p = byGroup[g->second];
    Week w{std::string(key.substr(prefixLength)), record};
    p.late = p.late || (!p.weeks.empty() && w.rest < p.weeks.back().rest);
    if (!p.late) add(p, w, text);
    p.weeks.push_back(std::move(w));
    return true;
  }, st);
  if (!read || aborted) return false;
  for (Player& p : byGroup) {
    if (!p.late) continue;
    std::stable_sort(p.weeks.begin(), p.weeks.end(), [](const Week& a, const Week& b) { return a.rest < b.rest; });
    p.sum = PlayAmounts{};
    p.ended = false;
    std::string text;
    for (const Week& w : p.weeks) {
      if (store.readRecord(slot::PlayFile, w.record, text, st))
        add(p, w, text);
      else if (ReadFailed(st))
        return false;  // his sums would be short
    }
  }
  for (size_t i = 0; i < players.size(); ++i) sums[i] = byGroup[groupOf[i]].sum;
  return true;
}

bool BuildDraftedStatFile(Session& s, int week, const std::string& title, bool abortable) {
  return BuildStatFile(s, kDraftedStatFile, week, title, abortable, true);
}

bool BuildNonDraftedStatFile(Session& s, int week, const std::string& title, bool abortable) {
  return BuildStatFile(s, kNonDraftedStatFile, week, title, abortable, false);
}

bool DraftedStatDetailReport(Session& s, const ReportRunContext& c) {
  WorkBuild once;
  WorkBuild& built = WorkBuildOf(c, ReportWork::DraftedDetail, once);
  if (!built.current()) {
    if (!BuildDraftedStatFile(s, FieldNumber(c.weekText), "Creating Report File", false)) return false;
    built.done();
  }
  StatFile file(s.store, kDraftedStatFile);
  int st = 0;
  if (!file.work().open(st, IndexNumber(StatIndex::FranchiseKindStatus))) return false;
  int franchise = 0;
  std::string kind;
  StatDetailPrint print(s, c, "Drafted Stat Detail Report", "Printing Drafted Stat Detail Report", [&] {
    s.reports.printColumn(1, "", true);
    PrintFranchiseBlock(s, s.reports, franchise, true);
    s.reports.printColumn(1, "", true);
  });
  ListingFrame& f = print.frame();
  ReportWriter& w = print.w();
  if (!f.opened()) return f.finish();
  auto pitching = [&] { return kind == "1"; };
  auto section = [&] {
    f.pages.needLines(4);
    print.sectionHeading(pitching(), pitching() ? "PITCHERS" : "BATTERS");
  };
  PlayAmounts totals{};
  auto sectionTotals = [&] {
    w.printColumn(1, std::string(print.heading(pitching()).size(), '-'), true);
    PLAYAMNT(totals);
    std::array<std::string, kPlayTypes + 1> texts;
    for (int t = 1; t <= kPlayTypes; ++t) texts[static_cast<size_t>(t)] = totals[static_cast<size_t>(t)].fixed(0);
    texts[play_type::InningsPitched] = totals[play_type::InningsPitched].fixed(2);
    texts[play_type::BattingAverage] = totals[play_type::BattingAverage].fixed(3);
    PrintStatHalf(w, print.columns(pitching()), StatDetailPrint::half(texts, pitching()));
    f.blank();
    totals = PlayAmounts{};
  };
  const long total = file.recordCount() + 1;
  long done = 0;
  bool any = false;
  constexpr StatIndex k = StatIndex::FranchiseKindStatus;
  StatRecord r;
  for (Found e = file.first(k); e.found; e = file.next(k)) {
    f.progress(++done, total);
    if (w.aborted()) break;
    const int keyFranchise = FieldNumber(e.key.substr(0, 2));
    const std::string keyKind = e.key.substr(2, 1);
    if (!any) {
      franchise = keyFranchise, kind = keyKind;
      f.pages.newPage();
      section();
    } else if (keyFranchise != franchise) {
      sectionTotals();
      f.blank();
      franchise = keyFranchise, kind = keyKind;
      f.pages.newPage();
      section();
    } else if (keyKind != kind) {
      sectionTotals();
      kind = keyKind;
      section();
    }
    any = true;
    if (!file.read(e.record, r)) continue;
    if (f.pages.needLines(0)) section();
    const PlayAmounts a = StatAmounts(r.stat);
    for (int t = 1; t <= kPlayTypes; ++t) {
      const size_t i = static_cast<size_t>(t);
      totals[i] = t == play_type::InningsPitched ? AddInnings(totals[i], a[i]) : totals[i] + a[i];
    }
    print.row(r, pitching());
  }
  if (any && !w.aborted()) {
    sectionTotals();
    f.blank();
  } else if (!any) {
    f.pages.newPage();
    w.printColumn(1, kNoDrafted, true);
  }
  file.work().close();
  return f.finish();
}

bool NonDraftedStatDetailReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  const ReportAnswers& a = c.answers;
  WorkBuild once;
  WorkBuild& built = WorkBuildOf(c, ReportWork::UndraftedDetail, once);
  if (!built.current()) {
    if (!BuildNonDraftedStatFile(s, FieldNumber(c.weekText), "Creating Report File", true)) return false;
    built.done();
  }
  StatFile file(s.store, kNonDraftedStatFile);
  int st = 0;
  if (!file.work().open(st, IndexNumber(StatIndex::PositionName))) return false;
  const char* league = a.league == 1 ? "AL" : a.league == 2 ? "NL" : nullptr;
  StatDetailPrint print(s, c, "Non-Drafted Stat Detail Report", "Printing Non-Drafted Stat Detail Report",
                        [&] { s.reports.printColumn(1, "", true); });
  ListingFrame& f = print.frame();
  ReportWriter& w = print.w();
  if (!f.opened()) return f.finish();
  // The first page starts at once, so a report with nothing to list still has its heading.
  f.pages.start();
  bool any = false;
  constexpr StatIndex k = StatIndex::PositionName;
  StatRecord r;
  for (int p = 1; p <= 28 && !w.aborted(); ++p) {
    f.progress(p, 29);
    if (!a.positions.test(p)) continue;
    const bool pitching = p == 1;
    const std::string name = p <= 18 ? trimRight(L.positionNames[static_cast<size_t>(p)]) : "";
    auto section = [&] {
      f.pages.needLines(4);
      print.sectionHeading(pitching, name);
    };
    bool started = false;
    const std::string prefix = file.key(k, {TwoDigits(p)});
    for (Found e = file.seek(k, prefix); e.found && StartsWith(e.key, prefix); e = file.next(k)) {
      if (w.aborted()) break;
      if (!file.read(e.record, r)) continue;
      if (!r.franchise.empty() || (league && r.league != league)) continue;
      if (!started) section();
      started = true;
      if (f.pages.needLines(0)) section();
      print.row(r, pitching);
      any = true;
    }
    f.blank(2);
  }
  if (!any && !w.aborted()) w.printColumn(1, kNoneChosen, true);
  file.work().close();
  return f.finish();
}

}  // namespace pn
