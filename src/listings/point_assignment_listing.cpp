#include "listings/point_assignment_listing.h"

#include "league/point_rules.h"
#include "league/settings.h"
#include "session/session.h"
#include "store/scoped_open.h"
#include "ui/report_columns.h"
#include "ui/report_page.h"
#include "ui/report_text.h"

namespace pn {
namespace {

constexpr int kWidth = 80;
constexpr int kSlot = slot::PointAssignmentFile;
constexpr const char* kTitle = "POINT ASSIGNMENTS REPORT";
constexpr int kSectionLines = 5;  // blank, title, blank, heading, dashes

// A rule's line of each kind under its position's name (the position column's own line). A
// heading that does not stand over cells of its own ends the table.
const ReportColumns kRanges{{3, 0, Align::Left, "Position"}, {27, 0, Align::Left, "Play-Type"},
                            {55, 7, Align::Right},           {63, 7, Align::Right},
                            {75, 4, Align::Right, "Points"}, {55, 0, Align::Left, "---- Range ----"}};
const ReportColumns kIncrements{{3, 0, Align::Left, "Position"},  {24, 0, Align::Left, "Play-Type"},
                                {50, 7, Align::Right, "Start"},   {58, 7, Align::Right, "End"},
                                {67, 4, Align::Right, "Pnts"},    {72, 7, Align::Right, "Qnty"}};
const ReportColumns& RuleColumns(int kind) { return kind == rule_kind::Range ? kRanges : kIncrements; }

class Listing {
 public:
  // A page that breaks inside a kind goes on under that kind's column heading.
  Listing(Session& s, const std::string& weekText)
      : s_(s), w_(s.reports), pages_(w_, {kTitle, kWidth, weekText, 2}, s.league.linesPerPage, [this] {
          // Between kinds no column heading is repeated, because section prints the next title and
          // heading itself.
          if (kind_ == 0) return;
          w_.printColumn(1, "", true);
          columnHeading(kind_);
        }) {}
  void start() { pages_.start(); }
  void section(int kind, bool first, int box, long total, long& done);

 private:
  void columnHeading(int kind);
  void ruleLine(int kind, const PointRuleRecord& r);

  Session& s_;
  ReportWriter& w_;
  ReportPage pages_;
  int kind_ = 0;  // the kind being listed; 0 before the first and between two
};

void Listing::columnHeading(int kind) {
  RuleColumns(kind).printHeading(w_);
  w_.printColumn(3, repeatText("-", 76), true);
}

void Listing::ruleLine(int kind, const PointRuleRecord& r) {
  const ReportColumns& c = RuleColumns(kind);
  c.print(w_, 1, r.playTypeName);
  c.print(w_, 2, r.lower);
  c.print(w_, 3, r.upper);
  c.print(w_, 4, r.points, 0, kind == rule_kind::Range);
  if (kind != rule_kind::Range) c.print(w_, 5, r.quantity, 0, true);
}

void Listing::section(int kind, bool first, int box, long total, long& done) {
  RecordStore& store = s_.store;
  const LeagueState& L = s_.league;
  // A second kind's title and heading start a new page unless a position and its first rule
  // still fit under them.
  kind_ = 0;
  if (!first) pages_.needLines(kSectionLines + 2);
  w_.printColumn(1, "", true);
  w_.printColumn(3,
                 kind == rule_kind::Range ? "PNX Point Assignment Ranges:"
                                          : "PNX Point Assignment Increments:",
                 true);
  w_.printColumn(1, "", true);
  columnHeading(kind);
  kind_ = kind;
  const std::string prefix = PointRuleKey(kind);
  int position = -1;
  constexpr PointRuleIndex k = PointRuleIndex::KindPositionPlayType;
  PointRuleFile rules(store, k);
  PointRuleRecord r;
  for (Found e = rules.seek(k, prefix);
       e.found && e.key.compare(0, prefix.size(), prefix) == 0 && !w_.aborted();
       e = rules.next(k)) {
    if (!rules.read(e.record, r)) continue;
    const int p = FieldNumber(r.position);
    if (p != position) {
      position = p;
      pages_.needLines(2);  // a position's name goes with its first rule
      const bool known = p >= 1 && p < static_cast<int>(L.positionNames.size());
      RuleColumns(kind).print(w_, 0, known ? L.positionNames[static_cast<size_t>(p)] : r.positionCode, 0, true);
    }
    pages_.needLines(1);
    ruleLine(kind, r);
    s_.ui.advanceProgress(box, total, ++done);
  }
}

}  // namespace

bool PrintPointAssignmentReport(Session& s, const ReportRunContext& r) {
  const std::string& kinds = r.answers.scoringKinds;
  RecordStore& store = s.store;
  ScopedOpen open(store, slot::PointAssignmentFile, kPointRulesIndex);
  if (!open.ok() || !store.firstEntry(kSlot, kPointRulesIndex).found) return false;
  PositionTableAccess(s.define, s.league, 1);
  ReportWriter& w = s.reports;
  if (!w.beginReport(r.device, r.outputFile, kWidth)) return false;
  Listing listing(s, r.weekText);
  listing.start();
  const int box = s.ui.progressWindow("Printing Point Assignment Report", 3, true);
  long total = 0, done = 0;
  for (char k : kinds)
    if (k == '1' || k == '2')
      total += store.countWithPrefix(kSlot, std::string(1, k), kPointRulesIndex);
  bool first = true;
  for (char k : kinds) {
    if (w.aborted()) break;
    if (k != '1' && k != '2') continue;
    listing.section(k - '0', first, box, total, done);
    first = false;
  }
  w.formFeed();
  s.ui.closeWindow(box);
  return w.endReport();
}

}  // namespace pn
