/*
 * Builds a playable sample league by driving the program's own routines on a freshly installed
 * directory. Settings and divisions go in around the twelve franchises, then one walk of the
 * player file yields two lists: a pool of candidates and the statistics entries. The draft sorts
 * the pool and marks the picks in it, and the lineup step relies on both that order and those
 * marks. The statistics list feeds the weekly download files, written last. The record store, the
 * settings file and one LeagueState are shared by the steps, so their order matters.
 */
#include "data/demo/demo_league.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "data/demo/demo_statistics.h"
#include "data/installer.h"
#include "league/divisions.h"
#include "league/league_files.h"
#include "league/players.h"
#include "league/roster.h"
#include "league/roster_moves.h"
#include "league/schedule.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "platform/league_lock.h"
#include "platform/system.h"
#include "platform/text.h"
#include "store/catalogue.h"
#include "store/define_file.h"
#include "store/file_checks.h"
#include "store/record_store.h"
#include "store/store_step.h"

namespace pn {
namespace {
namespace fs = std::filesystem;

constexpr const char* kLeagueName = "Pennantry Demo League";
constexpr int kFranchises = 12;
constexpr int kPlayoffWeeks = 2;

struct DemoFranchise {
  const char *name, *owner, *address, *city, *home, *work;
};
// Twelve fictional franchises; the phone numbers are in the 555-01xx range kept for fiction.
constexpr DemoFranchise kFranchiseData[kFranchises] = {
    {"Harbor City Hounds", "Dana Whitcomb", "14 Wharf Street", "Portland, ME 04101", "207-555-0101", "207-555-0111"},
    {"Prairie Dogs", "Luis Ortega", "220 Grain Road", "Salina, KS 67401", "785-555-0102", "785-555-0112"},
    {"Summit Goats", "Beth Calloway", "9 Ridge Lane", "Boulder, CO 80302", "303-555-0103", "303-555-0113"},
    {"Bayou Gators", "Andre Fontenot", "77 Levee Drive", "Lafayette, LA 70501", "337-555-0104", "337-555-0114"},
    {"Lakeshore Loons", "Karen Lindqvist", "501 Shore Avenue", "Duluth, MN 55802", "218-555-0105", "218-555-0115"},
    {"Desert Scorpions", "Raymond Tso", "3 Mesa Court", "Tucson, AZ 85701", "520-555-0106", "520-555-0116"},
    {"Mill Town Hammers", "Gus Petrakis", "18 Foundry Row", "Lowell, MA 01852", "978-555-0107", "978-555-0117"},
    {"River Rats", "Tina Mayhew", "640 Towpath Road", "Hannibal, MO 63401", "573-555-0108", "573-555-0118"},
    {"Pine Barrens Owls", "Walt Kowalski", "25 Cedar Run", "Hammonton, NJ 08037", "609-555-0109", "609-555-0119"},
    {"Gulf Coast Pelicans", "Maria Delgado", "12 Dune Street", "Galveston, TX 77550", "409-555-0110", "409-555-0120"},
    {"Foothill Bears", "Sam Okafor", "88 Trailhead Way", "Boise, ID 83702", "208-555-0121", "208-555-0131"},
    {"Capital Clippers", "Joan Abernathy", "400 Senate Place", "Albany, NY 12207", "518-555-0122", "518-555-0132"},
};
constexpr const char* kBudget = "260";
constexpr const char* kDivisionNames[] = {"East", "Central", "West"};
// The first spelling is matched exactly against the statistics list and replaced by the second.
// The player file and the pool keep the first, so the draft is unaffected, and the entry's index
// stays the same, so his weekly figures do too.
const std::pair<std::string, std::string> kMisspelt = {"HOPKINS, Shane", "HOPKNS, Shane"};

// A draft candidate. The record number is what DraftPlayer is given, and the taken mark, set by
// the draft, tells startLineups which players to consider.
struct Pooled {
  int32_t record = 0;
  std::string name;
  int position = 0;
  Currency value;
  bool taken = false;
};

bool addFranchises(RecordStore& store) {
  FranchiseFile file(store);
  if (!file.ok()) return false;
  for (int i = 0; i < kFranchises; ++i) {
    const DemoFranchise& d = kFranchiseData[i];
    FranchiseRecord r;
    // Franchise numbers start at 1, so the first row of the table becomes franchise "1" and the
    // last "12".
    r.number = std::to_string(i + 1);
    r.name = d.name;
    r.dues = "YES";
    r.owner1 = d.owner, r.address1 = d.address, r.city1 = d.city, r.home1 = d.home, r.work1 = d.work;
    r.allowance = kBudget;
    if (!file.add(r)) return false;
  }
  return true;
}

void setUpDivisions(DefineFile& define, LeagueState& L) {
  L.divisionMode = 1;
  const std::vector<std::string> members = SystemDivisionMembers(kFranchises);
  // Division names are stored from index 1, so "East" goes to 1 and "West" to 3. The loop stops at
  // the shorter of the two lists; only the number of member entries is used here.
  for (size_t d = 0; d < members.size() && d < std::size(kDivisionNames); ++d)
    L.divisionNames[d + 1] = kDivisionNames[d];
  L.playoffWeeks = kPlayoffWeeks;
  SystemPlayoffWeeks(L.seasonLength, kPlayoffWeeks, L.firstPlayoffWeek, L.lastPlayoffWeek);
  // Comes last so that L already holds the new mode, names and playoff weeks; InstallDemoLeague
  // makes the same call with 1 before any of them change.
  DivisionSettingsAccess(define, L, 2);
}

std::vector<Pooled> readPool(RecordStore& store, std::vector<DemoPlayer>* statistics) {
  std::vector<Pooled> pool;
  PlayerFile players(store);
  if (!players.ok()) return pool;
  PlayerRecord p;
  int index = 0;
  // The walk order decides each player's index, which seeds his weekly figures and selects the
  // starters and closers among pitchers. Walking by another index would therefore change the demo
  // files.
  for (Found f = players.first(PlayerIndex::NamePosition); f.found; f = players.next(PlayerIndex::NamePosition)) {
    // An unreadable record is left out of both lists and uses up no index.
    if (!players.read(f.record, p)) continue;
    pool.push_back({f.record, p.name, p.position(), Currency::fromText(p.value)});
    statistics->push_back({p.name, p.positionCode, p.team, p.league, p.teamCode, p.position(), index++});
  }
  return pool;
}

// A serpentine draft: each pick is the most valuable free player of a position the franchise
// still needs, so every roster is full and within the position draft counts.
bool draftRosters(RecordStore& store, Dialogs& dialogs, const LeagueState& L, System& system,
                  std::vector<Pooled>& pool, int& drafted) {
  // Nothing in this function writes to the tallies directly, so the test of need below depends on
  // DraftPlayer counting each pick in them.
  RosterTallies tallies;
  // A stable sort keeps equally valued players in index order, so ties fall the same way each run.
  // The caller's pool itself is reordered, which gives startLineups its order.
  std::stable_sort(pool.begin(), pool.end(), [](const Pooled& a, const Pooled& b) { return a.value > b.value; });
  int rounds = 0;
  // One round for each roster place: draft counts of 2, 1 and otherwise 0 would give three rounds.
  for (int p = 1; p <= 18; ++p) rounds += L.positionDraftCounts[static_cast<size_t>(p)];
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < kFranchises; ++i) {
      // Rounds count from 0: round 0 runs from franchise 1 to 12 and round 1 from 12 back to 1, so
      // franchise 12 picks twice in a row.
      const int f = round % 2 == 0 ? i + 1 : kFranchises - i;
      // The first match in the sorted pool is the most valuable one. The position range is tested
      // before it is used as a subscript, so a player outside 1 to 18 is never picked.
      auto pick = std::find_if(pool.begin(), pool.end(), [&](const Pooled& c) {
        return !c.taken && c.position >= 1 && c.position <= 18 &&
               tallies.position(c.position, f) < L.positionDraftCounts[static_cast<size_t>(c.position)];
      });
      // With no suitable player left, the franchise passes this turn and the draft goes on.
      if (pick == pool.end()) continue;
      if (!DraftPlayer(RosterWork{store, dialogs, L, system}, tallies, f, pick->record)) return false;
      pick->taken = true;
      ++drafted;
    }
  }
  return true;
}

// Week 1's starters: each franchise's most valuable players of each position, as many as the
// position starts; every start logged as the lineup screen logs it.
bool startLineups(RecordStore& store, const LeagueState& L, System& system, const std::vector<Pooled>& pool) {
  PlayFile plays(store);
  if (!plays.ok()) return false;
  std::map<std::pair<int, int>, int> started;  // (franchise, position) -> starters
  for (const Pooled& c : pool) {  // most valuable first
    if (!c.taken) continue;
    // The franchise is looked up in the store for week 1, since the pool records only that a
    // player was taken and not by whom. A result of 0 skips him.
    const std::string franchise = CURRFRAN(store, 1, c.name, c.position);
    const int f = FieldNumber(franchise);
    if (f == 0) continue;
    // A first look-up creates the count at zero. With a start count of 2, the franchise's two most
    // valuable players there start and a third is skipped.
    int& n = started[{f, c.position}];
    if (n >= L.positionStartCounts[static_cast<size_t>(c.position)]) continue;
    if (!SetStatusFromWeek(store, L, c.name, c.position, f, 1, lineup_status::Starting)) return false;
    ++n;
    Transaction t;
    t.action = roster_action::OffTheBench;
    t.name = c.name;
    t.position = c.position;
    t.franchise = f;
    WriteTransaction(store, L, system, t);
  }
  return true;
}
}  // namespace

int InstallDemoLeague(const std::string& dir, System& system, std::string& message) {
  // The league stays locked until the sample league in it is complete.
  LeagueLock lock;
  // The installer's own code and message are passed on unchanged when it refuses or fails.
  if (int rc = installLeague(dir, system, message, lock); rc != 0) return rc;
  SilentDialogs dialogs;
  FileTable files;
  DefineFile define;
  // Replaces the installer's success message and adds the first dialog text, if there was one. The
  // files already installed stay in the directory.
  auto fail = [&](const std::string& what) {
    message = "the demo league in " + dir + " is incomplete: " + what +
              (dialogs.first.empty() ? "" : " (" + dialogs.first + ")");
    return 1;
  };
  if (loadCatalogue((fs::path(dir) / "PNXFDATA.DAT").string(), files) != 0) return fail("no catalogue");
  if (define.open((fs::path(dir) / "DEFINE.DAT").string(), true) != 0) return fail("no settings");
  RecordStore store(files, define, dialogs, system, dir);
  // The installer writes these two files without indexes, and readPool walks the player file
  // through one, so they are built first.
  if (!Reindex(store, dialogs, slot::PlayerFile, "PLAYER FILE", false) ||
      !Reindex(store, dialogs, slot::PointAssignmentFile, "POINTS FILE", false))
    return fail("the player and point files could not be indexed");

  LeagueState L;
  // The stored settings are read into L before the name is changed, so that saving L writes them
  // back along with it.
  LoadLeagueSettings(define, L);
  PositionTableAccess(define, L, 1);
  PlayTypeTableAccess(define, L, 1);
  DivisionSettingsAccess(define, L, 1);
  L.leagueName = kLeagueName;
  L.todayText = TodayText(system);
  SaveLeagueSettings(define, L);
  if (!addFranchises(store)) return fail("the franchises could not be written");
  LoadFranchiseNames(store, L);
  setUpDivisions(define, L);

  std::vector<DemoPlayer> statistics;
  std::vector<Pooled> pool = readPool(store, &statistics);
  int drafted = 0;
  {
    // The draft and the first lineups are one step: the sample league is made whole or not at all,
    // with one journal entry where each pick would take its own.
    StoreStep step(store);
    if (!draftRosters(store, dialogs, L, system, pool, drafted)) return fail("the draft stopped");
    if (!startLineups(store, L, system, pool)) return fail("the lineups could not be set");
    if (!step.commit()) return fail("the draft could not be written");
  }

  // The service misspells one known player, so the unmatched player editor has a fix to make.
  for (DemoPlayer& p : statistics)
    if (p.name == kMisspelt.first) p.name = kMisspelt.second;
  // Added after the draft pool is read, so these players appear in the download files but can't be
  // drafted.
  for (const DemoPlayer& p : DemoUnknownPlayers()) statistics.push_back(p);
  for (int w = 1; w <= L.seasonLength; ++w) {
    const std::string path = (fs::path(dir) / DownloadFileName(w)).string();
    if (WriteDownloadFile(path, DemoWeekRecords(store, statistics, w)) != 0)
      return fail("could not write " + DownloadFileName(w));
  }
  // The store was built on the settings file, so it is closed first.
  store.closeAll();
  define.close();
  message = "Demo league written to " + dir + ": " + std::to_string(kFranchises) + " franchises, " +
            std::to_string(drafted) + " players drafted, statistics files for weeks 1 to " +
            std::to_string(L.seasonLength);
  return 0;
}

}  // namespace pn
