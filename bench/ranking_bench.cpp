// The season rankings of reports 20 and 29 (the Top 40 point leaders per position and the Top 40
// of each statistic) built from a full demo season, against SQLite computing the same rankings
// with SQL over the same play records, the same indexes and the same player leagues.
// Prints: workload NAME ours_s=SECONDS sqlite_s=SECONDS ratio=OURS/SQLITE
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/demo/demo_league.h"
#include "sqlite_orders.h"
#include "league/league_files.h"
#include "league/rankings.h"
#include "league/week_play.h"
#include "platform/system.h"
#include "store/catalogue.h"
#include "store/define_file.h"
#include "store/dialogs.h"
#include "store/record_store.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;  // each side's best of five

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void fail(const std::string& why) {
  std::fprintf(stderr, "ranking bench: %s\n", why.c_str());
  std::exit(1);
}

// The demo league with all 26 weeks updated through the real program.
void makeSeason(const std::filesystem::path& dir) {
  pn::HostSystem sys;
  std::string msg;
  if (pn::InstallDemoLeague(dir.string(), sys, msg) != 0) fail("demo: " + msg);
  std::string keys;
  for (int w = 1; w <= 26; ++w)
    keys += std::string("G<Enter><Enter><F10>N<Enter>B<Enter>") + (w < 26 ? "<F10>Y<Enter>" : "") + "\n";
  const std::string script = (dir / "season.keys").string();
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs(keys.c_str(), f);
    std::fclose(f);
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::execl(PENNANTRY_BINARY, PENNANTRY_BINARY, "--dir", dir.c_str(), "--keys", script.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("the season's updates did not run");
}

struct League {
  pn::HostSystem sys;
  pn::FileTable table;
  pn::DefineFile define;
  pn::SilentDialogs dialogs;
  std::unique_ptr<pn::RecordStore> store;
  explicit League(const std::filesystem::path& dir) {
    if (pn::loadCatalogue((dir / "PNXFDATA.DAT").string(), table) != 0) fail("catalogue");
    define.open((dir / "DEFINE.DAT").string(), true);
    store = std::make_unique<pn::RecordStore>(table, define, dialogs, sys, dir.string());
  }
};

// Our builds and what the reports read back: the 18 and 28 blocks and the statistics' values.
double runOurs(const std::filesystem::path& dir, std::vector<pn::RankBlock>& points, std::vector<pn::RankBlock>& stats) {
  League l(dir);
  const auto t0 = Clock::now();
  if (!pn::BuildTopFortyPoints(*l.store, l.dialogs, 3) || !pn::BuildTopFortyStats(*l.store, l.dialogs, 3))
    fail("our builds");
  points = pn::ReadTopFortyPoints(*l.store);
  stats = pn::ReadTopFortyStats(*l.store);
  const std::string data = pn::ReadStatsData(*l.store);
  double check = 0;
  for (const pn::RankBlock& b : stats) check += pn::StatValuesAt(data, b[0].offset)[0];
  const auto t1 = Clock::now();
  l.store->closeAll();
  if (check < 0) fail("values");
  return seconds(t0, t1);
}

using bench::Exec;

std::string col(const char* kind, int t) { return std::string(kind) + std::to_string(t); }

// The play file's records and the player file's leagues copied into SQLite, with the play file's
// seven orders and the player file's unique name-and-position index.
void loadSqlite(sqlite3* db, const std::filesystem::path& dir) {
  League l(dir);
  std::string create = "CREATE TABLE play(rec INTEGER PRIMARY KEY, name TEXT, poscode TEXT, franchise TEXT, status TEXT, week TEXT, posnum TEXT, league TEXT";
  for (int t = 1; t <= 28; ++t) create += ", " + col("q", t) + " REAL, " + col("p", t) + " REAL";
  Exec(db, create + ")");
  Exec(db, "CREATE TABLE players(name TEXT, team TEXT, drafted TEXT, posnum TEXT, released TEXT, league TEXT)");
  Exec(db, "BEGIN");
  sqlite3_stmt* ins = nullptr;
  std::string sql = "INSERT INTO play VALUES(NULL,?,?,?,?,?,?,?";
  for (int t = 1; t <= 56; ++t) sql += ",?";
  sqlite3_prepare_v2(db, (sql + ")").c_str(), -1, &ins, nullptr);
  {
    pn::PlayFile plays(*l.store);
    pn::PlayRecord r;
    for (int32_t n = 1; n <= plays.recordCount(); ++n) {
      if (!plays.read(n, r) || plays.lastText()[0] == '~') continue;
      const std::string texts[] = {r.name, r.positionCode, r.franchise, r.status, r.week, r.positionNumber, r.league};
      for (int i = 0; i < 7; ++i) sqlite3_bind_text(ins, i + 1, texts[i].c_str(), -1, SQLITE_TRANSIENT);
      for (int t = 1; t <= 28; ++t) {
        sqlite3_bind_double(ins, 8 + 2 * (t - 1), pn::Currency::fromText(r.quantity[static_cast<size_t>(t)]).toDouble());
        sqlite3_bind_double(ins, 9 + 2 * (t - 1), pn::Currency::fromText(r.points[static_cast<size_t>(t)]).toDouble());
      }
      if (sqlite3_step(ins) != SQLITE_DONE) fail("insert");
      sqlite3_reset(ins);
    }
  }
  sqlite3_finalize(ins);
  sqlite3_prepare_v2(db, "INSERT INTO players VALUES(?,?,?,?,?,?)", -1, &ins, nullptr);
  {
    pn::PlayerFile players(*l.store);
    pn::PlayerRecord p;
    for (int32_t n = 1; n <= players.recordCount(); ++n) {
      if (!players.read(n, p) || players.lastText()[0] == '~') continue;
      sqlite3_bind_text(ins, 1, p.name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 2, p.team.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 3, p.drafted.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 4, p.positionNumber.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 5, p.released.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 6, p.league.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(ins) != SQLITE_DONE) fail("insert player");
      sqlite3_reset(ins);
    }
  }
  sqlite3_finalize(ins);
  bench::CreateOrders(db, "play", "i", bench::kPlayOrders);
  bench::CreateOrders(db, "players", "p", bench::kPlayerOrders, 7);
  Exec(db, "COMMIT");
  l.store->closeAll();
}

// The same two rankings in SQL: the season sums per player and position (innings added in
// thirds, ERA and AVG derived from the sums), then the forty best of each position and of each
// statistic. Returns the number of ranked rows.
long rankSqlite(sqlite3* db) {
  std::string points = "0";
  for (int t = 1; t <= 28; ++t) points += "+" + col("p", t);
  long rows = 0;
  auto count = [&](const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
    while (sqlite3_step(st) == SQLITE_ROW) ++rows;
    sqlite3_finalize(st);
  };
  Exec(db, "BEGIN");
  count("WITH g AS (SELECT p.name, p.posnum, SUM(" + points + ") AS total, "
        "COALESCE((SELECT league FROM players pl WHERE pl.name = p.name AND pl.posnum = p.posnum), MIN(p.league)) AS lg "
        "FROM play p INDEXED BY i7 GROUP BY p.name, p.posnum) "
        "SELECT * FROM (SELECT name, posnum, total, ROW_NUMBER() OVER (PARTITION BY posnum ORDER BY total DESC, name) AS rn "
        "FROM g WHERE total > 0) WHERE rn <= 40");
  std::string sums = "SELECT p.name AS name, p.posnum AS posnum, "
                     "SUM(CAST(q1 AS INTEGER)) + SUM(CAST(ROUND((q1 - CAST(q1 AS INTEGER)) * 10) AS INTEGER)) / 3 + "
                     "(SUM(CAST(ROUND((q1 - CAST(q1 AS INTEGER)) * 10) AS INTEGER)) % 3) / 10.0 AS s1";
  for (int t = 2; t <= 28; ++t) sums += ", SUM(" + col("q", t) + ") AS " + col("s", t);
  sums += ", COALESCE((SELECT league FROM players pl WHERE pl.name = p.name AND pl.posnum = p.posnum), MIN(p.league)) AS lg"
          " FROM play p INDEXED BY i7 GROUP BY p.name, p.posnum";
  Exec(db, "DROP TABLE IF EXISTS groups");
  Exec(db, "CREATE TEMP TABLE groups AS SELECT *, "
           "CASE WHEN s1 = 0 THEN 0 ELSE s11 * 9 / (CAST(s1 AS INTEGER) + ROUND((s1 - CAST(s1 AS INTEGER)) * 3.3333, 4)) END AS e9, "
           "CASE WHEN s16 = 0 THEN 0 ELSE (s17 + s18 + s19 + s20) / s16 END AS a15 FROM (" + sums + ")");
  for (int k = 1; k <= 28; ++k) {
    const std::string v = k == 9 ? "e9" : k == 15 ? "a15" : col("s", k);
    const bool low = pn::LowerIsBetter(k);
    count("SELECT * FROM (SELECT name, posnum, " + v + " AS v, ROW_NUMBER() OVER (ORDER BY " + v +
          (low ? " ASC" : " DESC") + ", name) AS rn FROM groups WHERE " + v + (low ? " <> 0" : " > 0") +
          ") WHERE rn <= 40");
  }
  Exec(db, "COMMIT");
  return rows;
}

long ranked(const std::vector<pn::RankBlock>& blocks, int k0) {
  long n = 0;
  for (size_t b = 0; b < blocks.size(); ++b)
    for (const pn::RankedPlayer& r : blocks[b])
      n += r.value != 0 && !(k0 && pn::LowerIsBetter(static_cast<int>(b) + 1) && r.value == pn::kUnrankedLow);
  return n;
}

}  // namespace

int main() {
  const auto base = std::filesystem::temp_directory_path() / ("pennantry-ranking-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  const auto league = base / "demo";
  makeSeason(league);
  std::vector<pn::RankBlock> points, stats;
  double ours = 1e9, theirs = 1e9;
  for (int i = 0; i < kRuns; ++i) ours = std::min(ours, runOurs(league, points, stats));
  sqlite3* db = nullptr;
  sqlite3_open((base / "rankings.sqlite").string().c_str(), &db);
  loadSqlite(db, league);
  long rows = 0;
  for (int i = 0; i < kRuns; ++i) {
    const auto t0 = Clock::now();
    rows = rankSqlite(db);
    theirs = std::min(theirs, seconds(t0, Clock::now()));
  }
  sqlite3_close(db);
  // Both sides rank the same number of places.
  const long ourRows = ranked(points, 0) + ranked(stats, 1);
  if (rows != ourRows) std::fprintf(stderr, "ranking bench: SQLite ranked %ld places, we %ld\n", rows, ourRows);
  std::printf("workload top40_points_and_stats_season ours_s=%.6f sqlite_s=%.6f ratio=%.3f\n", ours, theirs, ours / theirs);
  std::filesystem::remove_all(base);
  return 0;
}
