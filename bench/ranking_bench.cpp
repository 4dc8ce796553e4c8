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
#include "demo_season.h"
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

constexpr const char* kBench = "ranking";

// Our builds and what the reports read back: the 18 and 28 blocks and the statistics' values.
double runOurs(const std::filesystem::path& dir, std::vector<pn::RankBlock>& points, std::vector<pn::RankBlock>& stats) {
  bench::League l(kBench, dir);
  const auto t0 = Clock::now();
  if (!pn::BuildTopFortyPoints(*l.store, l.dialogs, 3) || !pn::BuildTopFortyStats(*l.store, l.dialogs, 3))
    bench::Fail(kBench, "our builds");
  points = pn::ReadTopFortyPoints(*l.store);
  stats = pn::ReadTopFortyStats(*l.store);
  const std::string data = pn::ReadStatsData(*l.store);
  double check = 0;
  for (const pn::RankBlock& b : stats) check += pn::StatValuesAt(data, b[0].offset)[0];
  const auto t1 = Clock::now();
  l.store->closeAll();
  if (check < 0) bench::Fail(kBench, "values");
  return seconds(t0, t1);
}

using bench::Col;
using bench::Exec;

// The same two rankings in SQL: the season sums per player and position (innings added in
// thirds, ERA and AVG derived from the sums), then the forty best of each position and of each
// statistic. Returns the number of ranked rows.
long rankSqlite(sqlite3* db) {
  std::string points = "0";
  for (int t = 1; t <= 28; ++t) points += "+" + Col("p", t);
  long rows = 0;
  auto count = [&](const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) bench::Fail(kBench, sqlite3_errmsg(db));
    while (sqlite3_step(st) == SQLITE_ROW) ++rows;
    sqlite3_finalize(st);
  };
  Exec(db, "BEGIN");
  count("WITH g AS (SELECT p.name, p.posnum, SUM(" + points + ") AS total, "
        "COALESCE((SELECT league FROM players pl WHERE pl.name = p.name AND pl.posnum = p.posnum), MIN(p.league)) AS lg "
        "FROM play p INDEXED BY i7 GROUP BY p.name, p.posnum) "
        "SELECT * FROM (SELECT name, posnum, total, ROW_NUMBER() OVER (PARTITION BY posnum ORDER BY total DESC, name) AS rn "
        "FROM g WHERE total > 0) WHERE rn <= 40");
  std::string sums = "SELECT p.name AS name, p.posnum AS posnum, " + bench::SeasonSums();
  sums += ", COALESCE((SELECT league FROM players pl WHERE pl.name = p.name AND pl.posnum = p.posnum), MIN(p.league)) AS lg"
          " FROM play p INDEXED BY i7 GROUP BY p.name, p.posnum";
  Exec(db, "DROP TABLE IF EXISTS groups");
  Exec(db, "CREATE TEMP TABLE groups AS SELECT *, "
           "CASE WHEN s1 = 0 THEN 0 ELSE s11 * 9 / (CAST(s1 AS INTEGER) + ROUND((s1 - CAST(s1 AS INTEGER)) * 3.3333, 4)) END AS e9, "
           "CASE WHEN s16 = 0 THEN 0 ELSE (s17 + s18 + s19 + s20) / s16 END AS a15 FROM (" + sums + ")");
  for (int k = 1; k <= 28; ++k) {
    const std::string v = k == 9 ? "e9" : k == 15 ? "a15" : Col("s", k);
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
  bench::MakeSeason(kBench, league, PENNANTRY_BINARY);
  std::vector<pn::RankBlock> points, stats;
  double ours = 1e9, theirs = 1e9;
  for (int i = 0; i < kRuns; ++i) ours = std::min(ours, runOurs(league, points, stats));
  sqlite3* db = bench::OpenTuned(base / "rankings.sqlite", "NORMAL");  // the ranking writes nothing
  bench::LoadSqlite(kBench, db, league);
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
