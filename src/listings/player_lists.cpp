#include "listings/player_lists.h"

#include <functional>

#include "league/league_files.h"
#include "league/schedule.h"
#include "league/work_file.h"
#include "listings/listing_frame.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/report_columns.h"
#include "ui/report_text.h"

namespace pn {
namespace {

constexpr int kWidth = 80;
constexpr int kRowField = 2;
constexpr int kRowIndex = 1;  // the row file's one index: its key field

// One printed row, kept in the work file's key order.
struct ListRow {
  std::string week, name, team, position;
  int franchise = 0;
};

// The work file: its key is its only field. The record number is right-justified so that equal
// weeks and names keep the source file's order.
class RowFile {
 public:
  explicit RowFile(RecordStore& store) : file_(store, Layout()) {}
  // Removing the file here covers each way out of a report, including an abort and an empty list.
  ~RowFile() { file_.remove(); }
  bool create() {
    int st = 0;
    return file_.create(st);
  }
  bool add(const std::string& week, const std::string& name, int32_t record) {
    Fields f(static_cast<size_t>(kRowField) + 1);
    // The key is 2 + 20 + 6 = 28 characters. Week 3, name Smith, record 417 gives " 3", Smith
    // padded to 20, then "   417". Right-justifying the week puts " 9" before "10".
    f[kRowField] = rightJustifyFixed(trimBlanks(week), 2) + leftJustify(name, 20) +
                   rightJustifyFixed(std::to_string(record), 6);
    int32_t out = 0;
    int st = 0;
    std::string text;
    return file_.store().addRecordWithKeys(file_.slot(), f, out, text, st);
  }
  // Each source record number in key order, with the key's week.
  void each(const std::function<bool(const std::string& week, int32_t record)>& row) {
    RecordStore& store = file_.store();
    for (Found e = store.firstEntry(file_.slot(), kRowIndex); e.found;
         e = store.nextEntry(file_.slot(), kRowIndex))
      if (!row(trimBlanks(e.key.substr(0, 2)), FieldNumber(e.key.substr(22, 6)))) break;
  }

 private:
  static CatalogueEntry Layout() {
    CatalogueEntry layout = WorkFileLayout("TEMP", "0128");
    AddWorkIndex(layout, {{kRowField}});
    return layout;
  }
  WorkFile file_;
};

// A listed player's line. A heading that does not stand over cells of its own ends the table.
const ReportColumns kListColumns{{13, 0, Align::Left, "PLAYER"}, {36, 0, Align::Left, "MLB-TEAM"},
                                 {50, 0, Align::Left},           {56, 0, Align::Left, "FRANCHISE"},
                                 {49, 0, Align::Left, "POSN"}};

// The wording in which the two reports differ; none is the line printed when the list is empty.
struct ListText {
  const char* title;
  const char* progress;
  const char* none;
};

// The list's pages: the column block under every heading and again when a page runs over.
bool PrintRows(Session& s, const ReportRunContext& c, const ListText& text, RowFile& rows,
               const std::function<bool(int32_t record, ListRow& row)>& read) {
  ListingFrame f(s, c, {text.title, kWidth, c.weekText, 1},
                 text.progress);
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  auto columns = [&] {
    f.blank(2);
    kListColumns.printHeading(w);
    f.blank();
  };
  f.pages.start();
  columns();
  std::string previous;
  bool first = true;
  ListRow row;
  rows.each([&](const std::string& week, int32_t record) {
    if (w.aborted()) return false;
    if (!read(record, row)) return true;
    if (!first && week != previous && f.pages.needLines(1)) columns();
    if (first || week != previous) w.printColumn(1, "WEEK: " + std::to_string(FieldNumber(week)), true);
    first = false;
    previous = week;
    // A page that ran over goes on on a new one; the column block alone would leave it full.
    if (f.pages.needLines(0)) columns();
    kListColumns.printRow(w, {row.name, row.team, row.position,
                              row.franchise ? FranchiseNameOf(s.league, row.franchise) : ""});
    return true;
  });
  return f.finish();
}

// The one-line page of an empty list.
bool PrintNone(Session& s, const ReportRunContext& c, const char* none) {
  ReportWriter& w = s.reports;
  if (!w.beginReport(c.device, c.outputFile, kWidth)) return false;
  w.printColumn(1, "", true);
  w.printColumn(1, "", true);
  w.printColumn(5, none, true);
  w.formFeed();
  return w.endReport();
}

}  // namespace

bool ReleasedPlayersReport(Session& s, const ReportRunContext& c) {
  const ListText text{"RELEASED PLAYERS LIST", "Printing Released Players List", "No Released Players"};
  constexpr PlayerIndex byReleased = PlayerIndex::ReleasedName;
  PlayerFile players(s.store);
  const std::string released = IndexKey(s.store, PlayerFile::kSlot, IndexNumber(byReleased), {"Y"});
  auto isReleased = [&](const Found& e) { return e.found && e.key.compare(0, released.size(), released) == 0; };
  if (!isReleased(players.seek(byReleased, released))) return PrintNone(s, c, text.none);

  RowFile rows(s.store);
  if (!rows.create()) return false;
  {
    const int box = s.ui.counterWindow("Selecting Players", "Player: ", 20, 3, true);
    bool stopped = false;  // Esc, or a player who could not be read (the store said so)
    const ReadFaultWatch faults(s.store);
    PlayerRecord p;
    for (Found e = players.seek(byReleased, released); isReleased(e); e = players.next(byReleased)) {
      if (s.ui.abortRequested("ABORT PROCESS") || faults.met()) {
        stopped = true;
        break;
      }
      if (!players.read(e.record, p)) continue;
      s.ui.showCounter(box, p.name);
      rows.add(p.releaseWeek, p.name, e.record);
    }
    s.ui.closeWindow(box);
    if (stopped || faults.met()) return false;
  }
  return PrintRows(s, c, text, rows, [&](int32_t record, ListRow& row) {
    PlayerRecord p;
    if (!players.read(record, p)) return false;
    row = {p.releaseWeek, p.name, p.team, p.positionCode, FieldNumber(p.releasedFrom)};
    return true;
  });
}

bool DisabledListReport(Session& s, const ReportRunContext& c) {
  const ListText text{"PROTECTED / DISABLED LIST", "Printing Protected / Disabled List",
                      "No Players on Disabled List"};
  const LeagueState& L = s.league;
  constexpr PlayIndex byStatus = PlayIndex::WeekFranchiseStatusName;
  PlayFile plays(s.store);
  TeamFile teams(s.store);
  RowFile rows(s.store);
  if (!rows.create()) return false;
  long found = 0;
  {
    const int box = s.ui.progressWindow("Creating Report File", 3, true);
    const int weeks = std::min(L.seasonLength, schedule::kMaxWeeks);
    const ReadFaultWatch faults(s.store);  // a record or the index that could not be read
    PlayRecord p;
    for (int week = 1; week <= weeks && !faults.met(); ++week) {
      for (int franchise = 1; franchise <= L.franchiseCount && !faults.met(); ++franchise) {
        const std::string prefix = play_key::WeekFranchiseStatusName(s.store, week, franchise, "3");
        for (Found e = plays.seek(byStatus, prefix);
             e.found && e.key.compare(0, prefix.size(), prefix) == 0 && !faults.met(); e = plays.next(byStatus)) {
          if (!plays.read(e.record, p)) continue;
          rows.add(p.week, p.name, e.record);
          ++found;
        }
      }
      s.ui.advanceProgress(box, weeks, week);
    }
    s.ui.closeWindow(box);
    if (faults.met()) return false;
  }
  if (found == 0) return PrintNone(s, c, text.none);
  return PrintRows(s, c, text, rows, [&](int32_t record, ListRow& row) {
    PlayRecord p;
    if (!plays.read(record, p)) return false;
    row = {p.week, p.name, teams.nameForCode(p.teamCode), p.positionCode, p.franchiseNumber()};
    return true;
  });
}

}  // namespace pn
