#include "listings/mlb_roster_listing.h"

#include "league/players.h"
#include "league/settings.h"
#include "league/work_file.h"
#include "session/session.h"
#include "store/scoped_open.h"
#include "ui/report_columns.h"
#include "ui/report_page.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

constexpr int kWidth = 132;
constexpr const char* kTitle = "MLB ROSTER";
constexpr int kProgressColours = 3;
constexpr int kPositions = 20;
// A player in position order, four to a line; in team order, five to a line.
const ReportColumns kByPosition{{1, 22, Align::Fixed}, {23, 6, Align::Fixed}, {29, 0, Align::Left}};
constexpr int kPositionOffsets[] = {3, 36, 69, 102};
const ReportColumns kByTeam{{1, 0, Align::Left}, {22, 0, Align::Left}};
constexpr int kTeamOffsets[] = {2, 28, 54, 80, 106};
constexpr size_t kGroupKey = 12;  // league and team name: the leading parts of the work key

// The work file's fields: a player's name, position number, team, position code, drafted flag,
// league and his running number in the walk that made it.
namespace work_field {
constexpr int Name = 2, PositionNumber = 3, Team = 4, PositionCode = 5, Drafted = 6, League = 7,
              Number = 8;
}

// RSTRTEAM: one index by league, team, position, name and running number (unique, so an entry
// can be found again after the group count moved the cursor).
CatalogueEntry workLayout() {
  using namespace work_field;
  CatalogueEntry w = WorkFileLayout(kMlbRosterWorkFile, "0120021002050205");
  AddWorkIndex(w, {{League}, {Team}, {PositionNumber, true}, {Name}, {Number}});
  return w;
}

class MlbRoster {
 public:
  MlbRoster(Session& s, const ReportRunContext& r)
      : s_(s),
        w_(s.reports),
        r_(r),
        a_(r.answers),
        built_(WorkBuildOf(r, ReportWork::MlbRosterTeams, once_)),
        work_(s.store, workLayout()),
        pages_(w_, {kTitle, kWidth, r.weekText, 2}, s.league.linesPerPage) {}
  bool run();

 private:
  bool prepareWorkFile();
  bool buildWorkFile();
  bool listed(const std::string& name, int position, const std::string& league);
  void positionOrder();
  void positionHeading(int p);
  void teamOrder();
  void groupHeading(const std::string& key);

  Session& s_;
  ReportWriter& w_;
  const ReportRunContext& r_;
  const ReportAnswers& a_;
  WorkBuild once_;
  WorkBuild& built_;
  WorkFile work_;
  ReportPage pages_;
  int box_ = 0;
};

bool MlbRoster::listed(const std::string& name, int position, const std::string& league) {
  if (a_.league == mlb_roster::American && league != "AL") return false;
  if (a_.league == mlb_roster::National && league != "NL") return false;
  return a_.includeDrafted == mlb_roster::IncludeDrafted ||
         !PlayerDraftedInWeek(s_.store, FieldNumber(r_.weekText), name, position);
}

bool MlbRoster::run() {
  if (a_.order == mlb_roster::ByTeam && !prepareWorkFile()) return false;
  if (!w_.beginReport(r_.device, r_.outputFile, kWidth)) {
    work_.close();
    return false;
  }
  const bool condensed = s_.league.paperSize == 1;
  if (condensed) w_.condensedPrint(true);
  box_ = s_.ui.progressWindow("Printing MLB Roster Report", kProgressColours, true);
  pages_.start();
  {
    // The look-ups of every player's week record and the walks need their indexes open.
    ScopedOpen plays(s_.store, slot::PlayFile);
    ScopedOpen players(s_.store, slot::PlayerFile);
    if (a_.order == mlb_roster::ByTeam)
      teamOrder();
    else
      positionOrder();
  }
  work_.close();
  if (condensed) w_.condensedPrint(false);
  w_.formFeed();
  s_.ui.closeWindow(box_);
  return w_.endReport();
}

// ---- Position order ------------------------------------------------------------------------

void MlbRoster::positionHeading(int p) {
  w_.printColumn(1, "", true);
  w_.printColumn(1, "", true);
  // Positions 1 to 18 use their own name; 19 and 20 take the one at entry 0.
  w_.printColumn(1, s_.league.positionNames[static_cast<size_t>(p <= 18 ? p : 0)], true);
}

void MlbRoster::positionOrder() {
  constexpr int k = player_index::Position;
  RecordStore& store = s_.store;
  PlayerFile players(store);
  PlayerRecord r;
  for (int p = 1; p <= kPositions && !w_.aborted(); ++p) {
    const std::string prefix = TwoDigits(p);
    Found e = store.findKey(slot::PlayerFile, k, prefix);
    if (e.found) {
      positionHeading(p);
      int column = 0;
      for (; e.found && e.key.compare(0, prefix.size(), prefix) == 0 && !w_.aborted();
           e = store.nextEntry(slot::PlayerFile, k)) {
        if (!players.read(e.record, r)) continue;
        if (!listed(r.name, p, r.league)) continue;
        if (column == 0 && pages_.needLines(0)) positionHeading(p);
        kByPosition.printRow(w_, {r.name, r.teamCode, r.league}, kPositionOffsets[column], column == 3);
        column = (column + 1) % 4;
      }
    }
    s_.ui.advanceProgress(box_, kPositions, p);
  }
}

// ---- Team order ----------------------------------------------------------------------------

bool MlbRoster::prepareWorkFile() {
  int st = 0;
  if (built_.current() && work_.exists() && work_.open(st)) return true;
  built_ = WorkBuild{};
  if (buildWorkFile()) built_.done();
  return built_.built;
}

bool MlbRoster::buildWorkFile() {
  RecordStore& store = s_.store;
  int st = 0;
  if (!work_.create(st)) return false;
  constexpr int k = player_index::DraftedName;
  PlayerFile players(store);
  const long total = store.recordCount(slot::PlayerFile);
  const int box = s_.ui.progressWindow("Creating Report File", kProgressColours, true);
  bool completed = players.ok();
  const ReadFaultWatch faults(store);
  long number = 0;
  PlayerRecord r;
  Fields work(static_cast<size_t>(store.entry(work_.slot()).fieldCount()) + 1);
  for (Found e = completed ? store.firstEntry(slot::PlayerFile, k) : Found{}; e.found;
       e = store.nextEntry(slot::PlayerFile, k)) {
    if (s_.ui.abortRequested("Abort Process")) {
      completed = false;
      break;
    }
    if (!players.read(e.record, r)) {
      if (!players.faulted()) continue;
      completed = false;
      break;
    }
    work[work_field::Name] = r.name;
    work[work_field::PositionNumber] = r.positionNumber;
    work[work_field::Team] = r.team;
    work[work_field::PositionCode] = r.positionCode;
    work[work_field::Drafted] = r.drafted;
    work[work_field::League] = r.league;
    work[work_field::Number] = std::to_string(++number);
    int32_t record = 0;
    std::string added;
    if (!store.addRecordWithKeys(work_.slot(), work, record, added, st)) {
      completed = false;  // the store showed the failure; the list would lack the player
      break;
    }
    s_.ui.advanceProgress(box, total, number);
  }
  s_.ui.closeWindow(box);
  if (faults.met()) completed = false;  // the walk's end could not be read
  if (!completed) work_.remove();  // half a team list would pass for a whole one
  return completed;
}

void MlbRoster::groupHeading(const std::string& key) {
  pages_.needLines(3);
  const std::string league = key.compare(0, 2, "AL") == 0 ? "American League" : "National League";
  w_.printColumn(1, "", true);
  // The group key is two letters of league followed by ten characters of team name, the twelve of
  // kGroupKey.
  w_.printColumn(0, "****  " + key.substr(2, 10) + "  " + league + "  ****", true);
  w_.printColumn(1, "", true);
}

void MlbRoster::teamOrder() {
  constexpr int k = 1;
  RecordStore& store = s_.store;
  const long total = store.recordCount(work_.slot());
  long done = 0;
  std::string text, group;
  Fields f;
  int st = 0, column = 0;
  bool first = true, skipping = false;
  for (Found e = store.firstEntry(work_.slot(), k); e.found && !w_.aborted();
       e = store.nextEntry(work_.slot(), k)) {
    s_.ui.advanceProgress(box_, total, ++done);
    const std::string key = e.key.substr(0, kGroupKey);
    if (first || key != group) {
      group = key;
      const std::string league = key.substr(0, 2);
      // A team of a league not asked for is left out whole, its heading too.
      skipping = (a_.league == mlb_roster::American && league != "AL") ||
                 (a_.league == mlb_roster::National && league != "NL");
      if (skipping) continue;
      if (!first) {
        // The whole team, listed or not, is counted, so the space kept is the same whatever the
        // filters leave out.
        const int n = store.countWithPrefix(work_.slot(), key, k);
        e = store.findKey(work_.slot(), k, e.key);  // back where the count started
        if (pages_.needLines(roundHalfEven(n + 12, 4))) w_.printColumn(1, "", true);
      }
      first = false;
      groupHeading(key);
      column = 0;
    }
    if (skipping) continue;
    if (!store.readRecordFields(work_.slot(), e.record, text, f, st)) continue;
    if (!listed(f[work_field::Name], FieldNumber(f[work_field::PositionNumber]), f[work_field::League]))
      continue;
    if (column == 0 && pages_.needLines(1)) groupHeading(key);
    kByTeam.printRow(w_, {f[work_field::Name], f[work_field::PositionCode]}, kTeamOffsets[column], column == 4);
    column = (column + 1) % 5;
  }
}

}  // namespace

bool PrintMlbRoster(Session& session, const ReportRunContext& request) {
  return MlbRoster(session, request).run();
}

}  // namespace pn
