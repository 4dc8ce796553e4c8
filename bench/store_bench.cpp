// The play file's bulk work, draft night's moves, and the typed files' look-ups and adds held
// open, against SQLite doing the same work on the same records and indexes.
// Prints one line per workload: workload NAME ours_s=SECONDS sqlite_s=SECONDS ratio=OURS/SQLITE
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/installer.h"
#include "league/league_files.h"
#include "league/league_state.h"
#include "league/players.h"
#include "league/roster.h"
#include "league/roster_moves.h"
#include "platform/system.h"
#include "store/catalogue.h"
#include "store/dialogs.h"
#include "store/file_checks.h"
#include "store/record_store.h"
#include "sqlite_orders.h"
#include "week_load_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

// The four counts size the whole workload: 26 weeks of 1,100 players make 28,600 rows, and 16
// franchises of 25 put 400 of the 1,100 players on a roster each week.
constexpr int kWeeks = 26;
constexpr int kPlayers = 1100;
constexpr int kFranchises = 16;
constexpr int kRostered = 25;  // per franchise; the rest are free agents

// The key columns of one play record, shared by both sides. Numbers are kept as two-digit text so
// that text order in an index is also numeric order. Franchise and status stay empty for a free
// agent.
struct Row {
  std::string name, posCode, franchise, status, week, posNum;
};

// Zero-pads to the width the keys need: 7 gives "07", so that "07" sorts before "12". A number
// above 99 would come out three characters long and shift whatever follows it in a fixed-width
// key.
std::string two(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// Builds the rows week by week with the players in the same order each week, so row i belongs to
// player i % kPlayers; checkCost depends on that layout.
std::vector<Row> makeRows() {
  std::vector<Row> rows;
  // The fixed seed gives the same names, and so the same key order, on every run, which keeps
  // timings comparable.
  std::mt19937 rng(7);
  std::vector<std::string> names;
  for (int p = 0; p < kPlayers; ++p) {
    char b[32];
    // The random digits scatter the names, so rows do not arrive in name order. The trailing
    // player number keeps names distinct even when two draws are equal. The longest name, with
    // P1099, has 17 characters and fits the 20 that the look-up key allows.
    std::snprintf(b, sizeof b, "PLAYER%04u, P%03d", static_cast<unsigned>(rng() % 10000), p);
    names.push_back(b);
  }
  for (int w = 1; w <= kWeeks; ++w)
    for (int p = 0; p < kPlayers; ++p) {
      Row r;
      r.name = names[static_cast<size_t>(p)];
      // Positions cycle from 1 to 8: player 0 gets 1, player 7 gets 8 and player 8 gets 1 again.
      int pos = p % 8 + 1;
      r.posCode = "P" + std::to_string(pos);
      r.posNum = two(pos);
      r.week = two(w);
      // Players 0 to 399 are rostered in blocks of 25, with status "1" for the first 14 of a block
      // and "0" for the other 11. Player 37 gives 37 / 25 + 1 = franchise "02" and 37 % 25 = 12,
      // so status "1"; player 399 lands in franchise "16".
      if (p < kFranchises * kRostered) {
        r.franchise = two(p / kRostered + 1);
        r.status = (p % kRostered) < 14 ? "1" : "0";
      }
      rows.push_back(r);
    }
  return rows;
}

double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Seconds taken by each phase of one side. Both sides fill the same four members, so main can
// compare them pair by pair.
struct Times {
  double add = 0, rebuild = 0, walk = 0, lookup = 0;
};

// A freshly installed league opened as the program opens it; exits when it cannot be.
struct BenchLeague {
  // The install comes first because the catalogue and DEFINE.DAT are then read from the installed
  // directory. The store is handed the table before it is filled, so no file may be opened through
  // it until this constructor is done.
  explicit BenchLeague(const std::filesystem::path& dir) : store(table, define, dialogs, sys, dir.string()) {
    std::string msg;
    if (pn::installLeague(dir.string(), sys, msg) != 0) {
      std::fprintf(stderr, "install failed: %s\n", msg.c_str());
      std::exit(1);
    }
    if (pn::loadCatalogue((dir / "PNXFDATA.DAT").string(), table) != 0) std::exit(1);
    define.open((dir / "DEFINE.DAT").string(), true);
  }
  // The player file's indexes, as a league's first start builds them.
  void indexPlayers() {
    // Draft and typed runs call this before their clock starts, so building the indexes is not
    // part of either time. The draft also needs it to walk the players by name.
    if (!pn::Reindex(store, dialogs, pn::slot::PlayerFile, "PLAYER FILE", false)) std::exit(1);
  }
  pn::HostSystem sys;
  pn::FileTable table;
  pn::DefineFile define;
  pn::SilentDialogs dialogs;
  // Declared last because members are built in declaration order and the store's constructor is
  // given the four objects above. They are also destroyed after it.
  pn::RecordStore store;
};

// Runs the four phases on one play file in a fixed order: the rebuild, walk and look-ups all work
// on the records that the add phase wrote. Any failed add, count or look-up ends the program, so a
// time is returned only for completed work.
Times runOurs(const std::filesystem::path& dir, const std::vector<Row>& rows) {
  BenchLeague league(dir);
  pn::RecordStore& store = league.store;
  pn::FileTable& table = league.table;
  pn::SilentDialogs& dialogs = league.dialogs;
  const int s = pn::slot::PlayFile;
  const int nFields = table[s].fieldCount();
  Times t;
  int st = 0;

  auto t0 = Clock::now();
  if (!store.createDataFile(s, true, st)) std::exit(1);
  // The indexes exist before the first record, so each add below has to maintain all of them. This
  // differs from the SQLite side, which loads its rows first and indexes them afterwards.
  for (int k = 1; k <= table[s].indexCount; ++k)
    if (!store.createIndex(s, k, true, st)) std::exit(1);
  for (const Row& r : rows) {
    // Fields are addressed by their number in the file, counted from 1, so the vector needs one
    // element more than the field count.
    pn::Fields f(static_cast<size_t>(nFields) + 1);
    f[2] = r.name, f[3] = r.posCode, f[4] = r.franchise, f[5] = r.status, f[6] = r.week, f[7] = r.posNum;
    f[8] = "0042", f[9] = "AL", f[10] = "BAL ";
    int32_t rec = 0;
    std::string text;
    if (!store.addRecordWithKeys(s, f, rec, text, st)) std::exit(1);
  }
  // The close is inside the timed part, so the writing it causes counts as part of adding; the
  // SQLite side has its checkpoint in the same place.
  store.closeFile(s);
  auto t1 = Clock::now();
  t.add = seconds(t0, t1);

  t0 = Clock::now();
  if (!pn::Reindex(store, dialogs, s, "PLAY FILE", false)) std::exit(1);
  t1 = Clock::now();
  t.rebuild = seconds(t0, t1);

  // Opened before the clock starts, so the walk measures only seeking and reading.
  store.openFile(s, true, st);
  long walked = 0;
  t0 = Clock::now();
  for (int w = 1; w <= kWeeks; ++w)
    for (int fr = 1; fr <= kFranchises; ++fr) {
      // Index 3 begins with week and franchise, so week 3 of franchise 12 is the run of keys
      // starting with "0312". The seek goes to the start of that run and the loop steps on until a
      // key no longer starts with the prefix; an empty key ends it too.
      const std::string prefix = two(w) + two(fr);
      for (pn::Found f = store.seekKey(s, 3, prefix); f.key.compare(0, prefix.size(), prefix) == 0;
           f = store.nextEntry(s, 3)) {
        std::string text;
        store.readRecord(s, f.record, text, st);
        ++walked;
      }
    }
  t1 = Clock::now();
  t.walk = seconds(t0, t1);
  // Every rostered player must turn up once a week: 26 * 16 * 25 = 10,400 records. Free agents
  // have a blank franchise and match no prefix. Another count would mean that the time belongs to
  // different work.
  if (walked != static_cast<long>(kWeeks) * kFranchises * kRostered) {
    std::fprintf(stderr, "walk found %ld records\n", walked);
    std::exit(1);
  }

  t0 = Clock::now();
  for (const Row& r : rows) {
    std::string name = r.name;
    // Index 4 has fixed-width keys: 2 characters of week, 20 of name and 2 of position, 24 in all.
    // Without the padding the position would follow a short name directly and an exact match would
    // fail.
    name.resize(20, ' ');
    pn::Found f = store.findKey(s, 4, r.week + name + r.posNum);
    if (!f.found) {
      std::fprintf(stderr, "lookup failed: [%s]\n", (r.week + name + r.posNum).c_str());
      std::exit(1);
    }
    std::string text;
    store.readRecord(s, f.record, text, st);
  }
  t1 = Clock::now();
  t.lookup = seconds(t0, t1);
  store.closeAll();
  return t;
}

using bench::Exec;

// Mirrors runOurs phase by phase on the same rows, with the same checks, so that each pair of
// times covers equal work.
Times runSqlite(const std::filesystem::path& dir, const std::vector<Row>& rows) {
  // Neither side syncs a commit here: ours syncs the files when it closes them, SQLite (NORMAL)
  // at its checkpoints; where ours closes within a line, SQLite checkpoints within it too.
  sqlite3* db = bench::OpenTuned(dir / "bench.sqlite", "NORMAL");
  Times t;
  auto t0 = Clock::now();
  Exec(db, "BEGIN");
  Exec(db,
       "CREATE TABLE play(rec INTEGER PRIMARY KEY, name TEXT, poscode TEXT, franchise TEXT, status TEXT,"
       " week TEXT, posnum TEXT, body TEXT)");
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO play VALUES(NULL,?,?,?,?,?,?,?)", -1, &ins, nullptr);
  // One shared filler string gives each row some bulk besides its key columns.
  const std::string body(376, ' ');
  for (const Row& r : rows) {
    // SQLITE_STATIC makes SQLite use the text without copying it, which holds here because the
    // rows outlive the statement.
    sqlite3_bind_text(ins, 1, r.name.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 2, r.posCode.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 3, r.franchise.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 4, r.status.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 5, r.week.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 6, r.posNum.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 7, body.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(ins) != SQLITE_DONE) std::exit(1);
    // A statement has to be reset before its parameters can be bound again for the next row.
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  // The rows loaded first and their orders made after, as a bulk load is done in SQLite.
  bench::CreateOrders(db, "play", "i", bench::kPlayOrders);
  Exec(db, "COMMIT");
  bench::Checkpoint(db);
  auto t1 = Clock::now();
  t.add = seconds(t0, t1);

  t0 = Clock::now();
  Exec(db, "BEGIN");
  // Rebuilds the table's seven indexes from its rows, the counterpart of Reindex on our side.
  Exec(db, "REINDEX play");
  Exec(db, "COMMIT");
  bench::Checkpoint(db);
  t1 = Clock::now();
  t.rebuild = seconds(t0, t1);

  // One transaction spans both the walk and the look-ups, so the single queries do not each open
  // and close their own.
  Exec(db, "BEGIN");
  sqlite3_stmt* walk = nullptr;
  // The third play order, week, franchise, name and posnum, can deliver these rows already sorted
  // by name, which is also the order of our walk.
  sqlite3_prepare_v2(db, "SELECT rec, body FROM play WHERE week=? AND franchise=? ORDER BY name", -1, &walk,
                     nullptr);
  t0 = Clock::now();
  long walked = 0;
  for (int w = 1; w <= kWeeks; ++w)
    for (int fr = 1; fr <= kFranchises; ++fr) {
      std::string wk = two(w), f = two(fr);
      // The two strings last for one pass of the loop only, so SQLite is told to take its own
      // copy.
      sqlite3_bind_text(walk, 1, wk.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(walk, 2, f.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(walk) == SQLITE_ROW) ++walked;
      sqlite3_reset(walk);
    }
  t1 = Clock::now();
  sqlite3_finalize(walk);
  t.walk = seconds(t0, t1);
  if (walked != static_cast<long>(kWeeks) * kFranchises * kRostered) {
    std::fprintf(stderr, "sqlite walk found %ld records\n", walked);
    std::exit(1);
  }

  sqlite3_stmt* find = nullptr;
  sqlite3_prepare_v2(db, "SELECT rec, body FROM play WHERE week=? AND name=? AND posnum=?", -1, &find, nullptr);
  t0 = Clock::now();
  for (const Row& r : rows) {
    sqlite3_bind_text(find, 1, r.week.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(find, 2, r.name.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(find, 3, r.posNum.c_str(), -1, SQLITE_STATIC);
    // One step is enough: names are unique among the players, so week, name and position pick out
    // a single row. Names are stored unpadded here and are bound unpadded too.
    if (sqlite3_step(find) != SQLITE_ROW) std::exit(1);
    sqlite3_reset(find);
  }
  t1 = Clock::now();
  sqlite3_finalize(find);
  t.lookup = seconds(t0, t1);
  Exec(db, "COMMIT");
  sqlite3_close(db);
  return t;
}

// ---- Draft night: 300 players for 12 franchises with LatestWeek 10 ------------------------------
// Each draft rewrites the player (his drafted flags move in six indexes), looks up and adds his ten
// week records with their seven keys, and logs one transaction. SQLite does the same rows and
// indexes with one transaction per draft. Neither forces a draft to disk: our store syncs its
// files once when they are closed, SQLite (WAL, synchronous NORMAL) syncs its log and database
// only at its checkpoints: the automatic one every 1,000 pages of log and the one at close.
constexpr int kDrafted = 300, kDraftFranchises = 12, kDraftWeeks = 10;

// A player as read from our league, with his record number. The SQLite side is filled from these,
// so both sides draft the same players in the same order.
struct DraftPlayerRow {
  int32_t record = 0;
  std::string name, posCode, team, posNum, league, teamCode, value;
};

// Fills `players` as well as timing the drafts, so it must run before runDraftSqlite. The vector
// has to be empty on entry, since its size is what stops the collection at 300.
double runDraftOurs(const std::filesystem::path& dir, std::vector<DraftPlayerRow>& players) {
  BenchLeague bench(dir);
  bench.indexPlayers();
  pn::RecordStore& store = bench.store;
  pn::HostSystem& sys = bench.sys;
  pn::SilentDialogs& dialogs = bench.dialogs;
  pn::LeagueState league;
  // With ten weeks played, each draft has ten week records to write; the count after the timing
  // relies on this.
  league.latestWeek = kDraftWeeks;
  league.franchiseCount = kDraftFranchises;
  league.suppressWarnings = "1";
  int st = 0;
  for (int slot : {pn::slot::PlayerFile, pn::slot::PlayFile, pn::slot::RosterTransactionFile})
    store.openFile(slot, true, st);
  // The first 300 players in name order, as a draft that takes the top of the list would.
  std::string text;
  pn::Fields f;
  for (pn::Found e = store.firstEntry(pn::slot::PlayerFile, pn::player_index::NamePosition);
       e.found && static_cast<int>(players.size()) < kDrafted;
       e = store.nextEntry(pn::slot::PlayerFile, pn::player_index::NamePosition)) {
    store.readRecordFields(pn::slot::PlayerFile, e.record, text, f, st);
    using namespace pn::player_field;
    players.push_back({e.record, f[Name], f[PositionCode], f[Team], f[PositionNumber], f[League],
                       f[TeamCode], f[Value]});
  }
  pn::RosterTallies tallies;
  const pn::RosterWork work{store, dialogs, league, sys};
  auto t0 = Clock::now();
  // Franchises take turns: pick 0 goes to franchise 1, pick 11 to franchise 12 and pick 12 to
  // franchise 1 again, which gives each of them 25 of the 300 players.
  for (int n = 0; n < kDrafted; ++n)
    if (!pn::DraftPlayer(work, tallies, n % kDraftFranchises + 1, players[static_cast<size_t>(n)].record))
      std::exit(1);
  store.closeAll();
  auto t1 = Clock::now();
  // Both sides must have written the same rows.
  store.openFile(pn::slot::PlayFile, true, st);
  store.openFile(pn::slot::RosterTransactionFile, true, st);
  // Expects 300 * 10 = 3,000 play records and 300 logged moves. The test works on totals, so it
  // holds only when both files were empty before the draft.
  if (store.recordCount(pn::slot::PlayFile) != kDrafted * kDraftWeeks ||
      store.recordCount(pn::slot::RosterTransactionFile) != kDrafted) {
    std::fprintf(stderr, "draft wrote %d play records\n", store.recordCount(pn::slot::PlayFile));
    std::exit(1);
  }
  store.closeAll();
  return seconds(t0, t1);
}

double runDraftSqlite(const std::filesystem::path& dir, const std::vector<DraftPlayerRow>& players) {
  sqlite3* db = bench::OpenTuned(dir / "draft.sqlite", "NORMAL");
  Exec(db, "BEGIN");
  Exec(db,
       "CREATE TABLE players(rec INTEGER PRIMARY KEY, name TEXT, poscode TEXT, team TEXT,"
       " drafted TEXT, posnum TEXT, released TEXT, league TEXT, teamcode TEXT, value TEXT, body TEXT)");
  // Order 7, name and posnum, is the unique one, so a second player with the same name and
  // position would make the insert below fail.
  bench::CreateOrders(db, "players", "p", bench::kPlayerOrders, 7);
  Exec(db,
       "CREATE TABLE play(rec INTEGER PRIMARY KEY, name TEXT, poscode TEXT, franchise TEXT, status TEXT,"
       " week TEXT, posnum TEXT, body TEXT)");
  bench::CreateOrders(db, "play", "i", bench::kPlayOrders);
  Exec(db,
       "CREATE TABLE moves(rec INTEGER PRIMARY KEY, week TEXT, action TEXT, name TEXT, posnum TEXT,"
       " franchise TEXT, team TEXT, day TEXT, time TEXT, league TEXT, body TEXT)");
  Exec(db, "CREATE INDEX t1 ON moves(week, day, time)");
  sqlite3_stmt* addPlayer = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO players VALUES(?,?,?,?,'0',?,'0',?,?,?,?)", -1, &addPlayer, nullptr);
  const std::string playerBody(73, ' ');
  for (const DraftPlayerRow& p : players) {
    // The record number from our file becomes the row's primary key, so the read and the update
    // can address a player by number as our side does.
    sqlite3_bind_int(addPlayer, 1, p.record);
    sqlite3_bind_text(addPlayer, 2, p.name.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(addPlayer, 3, p.posCode.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(addPlayer, 4, p.team.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(addPlayer, 5, p.posNum.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(addPlayer, 6, p.league.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(addPlayer, 7, p.teamCode.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(addPlayer, 8, p.value.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(addPlayer, 9, playerBody.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(addPlayer) != SQLITE_DONE) std::exit(1);
    sqlite3_reset(addPlayer);
  }
  sqlite3_finalize(addPlayer);
  Exec(db, "COMMIT");

  sqlite3_stmt *read = nullptr, *rewrite = nullptr, *find = nullptr, *add = nullptr, *log = nullptr;
  sqlite3_prepare_v2(db, "SELECT body FROM players WHERE rec=?", -1, &read, nullptr);
  // Both changed columns are indexed: drafted occurs in six of the ten player orders and released
  // in two others, so each update moves entries in eight indexes.
  sqlite3_prepare_v2(db, "UPDATE players SET drafted='1', released='N' WHERE rec=?", -1, &rewrite, nullptr);
  sqlite3_prepare_v2(db, "SELECT rec FROM play WHERE week=? AND name=? AND posnum=?", -1, &find, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO play VALUES(NULL,?,?,?,'0',?,?,?)", -1, &add, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO moves VALUES(NULL,'1','1',?,?,?,?,'34428','37800',?,?)", -1, &log,
                     nullptr);
  const std::string playBody(376, ' '), moveBody(52, ' ');
  auto t0 = Clock::now();
  for (int n = 0; n < kDrafted; ++n) {
    const DraftPlayerRow& p = players[static_cast<size_t>(n)];
    const std::string franchise = two(n % kDraftFranchises + 1);
    // One transaction for each player: the read, the update, ten look-ups, ten inserts and the
    // logged move are committed together, 300 times in all.
    Exec(db, "BEGIN");
    sqlite3_bind_int(read, 1, p.record);
    if (sqlite3_step(read) != SQLITE_ROW) std::exit(1);
    sqlite3_reset(read);
    sqlite3_bind_int(rewrite, 1, p.record);
    if (sqlite3_step(rewrite) != SQLITE_DONE) std::exit(1);
    sqlite3_reset(rewrite);
    for (int w = 1; w <= kDraftWeeks; ++w) {
      const std::string week = two(w);
      sqlite3_bind_text(find, 1, week.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(find, 2, p.name.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(find, 3, p.posNum.c_str(), -1, SQLITE_STATIC);
      if (sqlite3_step(find) != SQLITE_DONE) std::exit(1);  // none yet: a new record
      sqlite3_reset(find);
      sqlite3_bind_text(add, 1, p.name.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(add, 2, p.posCode.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(add, 3, franchise.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(add, 4, week.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(add, 5, p.posNum.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(add, 6, playBody.c_str(), -1, SQLITE_STATIC);
      if (sqlite3_step(add) != SQLITE_DONE) std::exit(1);
      sqlite3_reset(add);
    }
    sqlite3_bind_text(log, 1, p.name.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(log, 2, p.posNum.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(log, 3, franchise.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(log, 4, p.team.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(log, 5, p.league.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(log, 6, moveBody.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(log) != SQLITE_DONE) std::exit(1);
    sqlite3_reset(log);
    Exec(db, "COMMIT");
  }
  // Statements are finalized first because sqlite3_close refuses to close a database that still
  // has any. The close is timed, as closeAll is on our side.
  for (sqlite3_stmt* s : {read, rewrite, find, add, log}) sqlite3_finalize(s);
  sqlite3_close(db);
  auto t1 = Clock::now();
  return seconds(t0, t1);
}

// The typed files held open: team-name look-ups (the player editor's and the statistics match's
// check) and player adds with all ten keys.
constexpr int kTeamLookups = 2000;
constexpr int kPlayerAdds = 200;
const char* const kTeams[] = {"Orioles", "Red Sox", "Yankees", "Blue Jays", "Tigers",
                              "Indians", "Brewers", "Twins", "Royals", "White Sox"};

double typedOurs(const std::filesystem::path& dir) {
  BenchLeague bench(dir);
  bench.indexPlayers();
  pn::RecordStore& store = bench.store;
  const auto t0 = Clock::now();
  {
    pn::TeamFile teams(store);
    long found = 0;
    // The ten names are used 200 times each. Counting the codes that are not empty proves that
    // each name was found in the installed team file.
    for (int i = 0; i < kTeamLookups; ++i) found += !teams.codeForName(kTeams[i % 10]).empty();
    if (found != kTeamLookups) {
      std::fprintf(stderr, "team look-ups found %ld\n", found);
      std::exit(1);
    }
    pn::PlayerFile players(store);
    for (int i = 0; i < kPlayerAdds; ++i) {
      pn::PlayerRecord p;
      // The counter makes each name new, so no add repeats a name and position already added by
      // this loop.
      p.name = "BENCH" + std::to_string(i) + ", Al";
      p.positionCode = "SS", p.team = kTeams[i % 10], p.drafted = "0", p.positionNumber = "06";
      // The code is looked up again for each added player, so this side does 2,200 team look-ups
      // in all; typedSqlite does the same through its `code` helper.
      p.released = "0", p.league = "AL", p.teamCode = teams.codeForName(p.team), p.value = "5";
      if (!players.add(p)) std::exit(1);
    }
  }
  // Both file objects have gone out of scope by now, so whatever their destructors do is within
  // the time.
  const auto t1 = Clock::now();
  store.closeAll();
  return seconds(t0, t1);
}

double typedSqlite(const std::filesystem::path& dir) {
  // As the draft: no commit synced; ours syncs the player file and its indexes when the line
  // closes them, SQLite its log and database at the checkpoint of its close.
  sqlite3* db = bench::OpenTuned(dir / "typed.sqlite", "NORMAL");
  Exec(db, "CREATE TABLE team(rec INTEGER PRIMARY KEY, code TEXT, name TEXT, league TEXT)");
  Exec(db, "CREATE INDEX t1 ON team(name)");
  Exec(db, "CREATE INDEX t2 ON team(league, name)");
  Exec(db, "CREATE INDEX t3 ON team(code)");
  Exec(db,
       "CREATE TABLE player(rec INTEGER PRIMARY KEY, name TEXT, poscode TEXT, team TEXT, drafted TEXT,"
       " posnum TEXT, released TEXT, league TEXT, code TEXT, value TEXT)");
  bench::CreateOrders(db, "player", "p", bench::kPlayerOrders, 7);
  Exec(db, "BEGIN");
  for (int i = 0; i < 10; ++i) {
    const std::string sql = std::string("INSERT INTO team VALUES(NULL,'T") + std::to_string(i) + "','" +
                            kTeams[i] + "','AL')";
    Exec(db, sql.c_str());
  }
  Exec(db, "COMMIT");
  sqlite3_stmt* find = nullptr;
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(db, "SELECT code FROM team WHERE name=?", -1, &find, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO player VALUES(NULL,?,'SS',?,'0','06','0','AL',?,'5')", -1, &ins,
                     nullptr);
  // Copies the text before the reset, because the pointer from sqlite3_column_text is not valid
  // after it. An unknown team gives an empty string, which the caller's count then shows.
  auto code = [&](const char* team) {
    sqlite3_bind_text(find, 1, team, -1, SQLITE_STATIC);
    std::string c;
    if (sqlite3_step(find) == SQLITE_ROW) c = reinterpret_cast<const char*>(sqlite3_column_text(find, 0));
    sqlite3_reset(find);
    return c;
  };
  bench::Checkpoint(db);  // the tables made above are on disk, as the installed league's are
  const auto t0 = Clock::now();
  // Look-ups and adds share one transaction, so there is a single commit for all 200 players.
  Exec(db, "BEGIN");
  long found = 0;
  for (int i = 0; i < kTeamLookups; ++i) found += !code(kTeams[i % 10]).empty();
  if (found != kTeamLookups) std::exit(1);
  for (int i = 0; i < kPlayerAdds; ++i) {
    const std::string name = "BENCH" + std::to_string(i) + ", Al";
    const std::string c = code(kTeams[i % 10]);
    sqlite3_bind_text(ins, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ins, 2, kTeams[i % 10], -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 3, c.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(ins) != SQLITE_DONE) std::exit(1);
    sqlite3_reset(ins);
  }
  Exec(db, "COMMIT");
  sqlite3_finalize(find);
  sqlite3_finalize(ins);
  sqlite3_close(db);
  const auto t1 = Clock::now();
  return seconds(t0, t1);
}

// What the start-up check costs: a season's play file (26 weeks of `players` records) opened
// with every index checked (a walk of its entries and the live records counted) in a new run,
// against the same opens once the run has checked them.
void checkCost(const std::filesystem::path& dir, const std::vector<Row>& rows, int players) {
  BenchLeague league(dir);
  const pn::FileTable& table = league.table;
  const int s = pn::slot::PlayFile;
  long records = 0;
  {
    pn::RecordStore& store = league.store;
    int st = 0;
    if (!store.openFile(s, true, st)) std::exit(1);
    for (size_t i = 0; i < rows.size(); ++i) {
      // Keeps the first `players` players of each week. With 300, row 1350 is player 250 and is
      // kept, while row 1500 is player 400 and is skipped; 26 * 300 = 7,800 records remain.
      if (static_cast<int>(i % kPlayers) >= players) continue;
      const Row& r = rows[i];
      pn::Fields f(static_cast<size_t>(table[s].fieldCount()) + 1);
      f[2] = r.name, f[3] = r.posCode, f[4] = r.franchise, f[5] = r.status, f[6] = r.week, f[7] = r.posNum;
      int32_t rec = 0;
      std::string text;
      if (!store.addRecordWithKeys(s, f, rec, text, st)) std::exit(1);
      ++records;
    }
    // The files must be closed before the second store opens them below.
    store.closeAll();
  }
  // A new run: a store of its own, that has checked nothing yet.
  pn::RecordStore store(league.table, league.define, league.dialogs, league.sys, dir.string());
  auto openAll = [&] {
    int st = 0;
    const auto t0 = Clock::now();
    if (!store.openFile(s, true, st)) std::exit(1);
    store.closeFile(s);
    return seconds(t0, Clock::now());
  };
  // The order of these two calls is the measurement: the first open on the new store includes the
  // index check, and the second, on the same store, does not repeat it.
  const double checked = openAll();
  const double trusted = openAll();
  std::printf("check play_file_first_open records=%ld checked_s=%.4f trusted_s=%.4f\n", records,
              checked, trusted);
}

// A ratio below 1 means that our side was faster: 0.5 s against 2 s prints 0.250. A SQLite time of
// zero prints a ratio of 0 instead of dividing by it.
void line(const char* name, double ours, double theirs) {
  std::printf("workload %s ours_s=%.4f sqlite_s=%.4f ratio=%.3f\n", name, ours, theirs,
              theirs > 0 ? ours / theirs : 0.0);
}

}  // namespace

int main() {
  // The process id keeps two runs at the same time out of each other's files, and the removal
  // clears anything left under the same name.
  auto base = std::filesystem::temp_directory_path() / ("pennantry-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base / "sqlite");
  const auto rows = makeRows();
  Times ours = runOurs(base / "league", rows);
  Times theirs = runSqlite(base / "sqlite", rows);
  line("play_add_with_keys", ours.add, theirs.add);
  line("play_index_rebuild", ours.rebuild, theirs.rebuild);
  line("play_week_franchise_walk", ours.walk, theirs.walk);
  line("play_exact_lookup", ours.lookup, theirs.lookup);
  std::vector<DraftPlayerRow> drafted;
  std::filesystem::create_directories(base / "draft-sqlite");
  // Run in its own statement because it fills `drafted`. As an argument next to the SQLite call it
  // could be evaluated second, since C++ does not fix the order of arguments.
  const double draftOurs = runDraftOurs(base / "draft-league", drafted);
  line("draft_300_players_10_weeks", draftOurs, runDraftSqlite(base / "draft-sqlite", drafted));
  std::filesystem::create_directories(base / "typed-sqlite");
  const double typed = typedOurs(base / "typed");
  line("typed_team_lookups_2000_player_adds_200", typed, typedSqlite(base / "typed-sqlite"));
  bench::WeekLoadBench(base / "week-load");
  checkCost(base / "check", rows, 300);
  std::filesystem::remove_all(base);
  return 0;
}
