// Reports 26 (season franchise statistics) and 27 (drafted statistic detail) for week 26 of a full
// demo season, against SQLite computing the same sums with SQL over the same records and indexes.
// Each side does the same work: ours, in-process on the opened league, builds the work file
// (FRANHIST or DRFTSTAT with its three indexes) and writes the report to disk; SQLite builds a
// temporary work table (in memory) of the same rows with the same three indexes in one
// transaction and reads it back in the report's order. The program's start-up is measured apart.
// Prints: workload NAME ours_s=SECONDS sqlite_s=SECONDS ratio=OURS/SQLITE, and the program's
// start-up with a one-page report (a cost every run of the program includes).
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "demo_season.h"
#include "league/franchise_totals.h"
#include "league/stat_work_file.h"
#include "reports/report_questions.h"
#include "reports/report_runner.h"
#include "reports/report_table.h"
#include "session/league_open.h"
#include "session/session.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 3;  // each side's best of three
constexpr const char* kBench = "season reports";

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double runOurs(const std::filesystem::path& dir, const char* report) {
  const std::string out = (dir / "BENCH.PRN").string();
  std::fflush(stdout);  // the child must not write our buffered lines again
  const auto t0 = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::execl(PENNANTRY_BINARY, PENNANTRY_BINARY, "--dir", dir.c_str(), "--report", report, "--week", "26", "--output",
            out.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const auto t1 = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) bench::Fail(kBench, std::string("report ") + report);
  return seconds(t0, t1);
}

// Our build and report on a league opened once, as a visit of the report menu runs them: the
// visit's built flag cleared before each run, so every run builds the work file again.
double runInProcess(const std::filesystem::path& dir, int number) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  pn::HostSystem sys;
  double best = 1e9;
  std::ostringstream err;
  const int rc = pn::RunWithoutScreen(sys, err, "stopped at a message", [&](pn::Session& s, std::string& msg) {
    if (!pn::OpenLeagueWithoutScreen(s, msg)) return 1;
    pn::ReportVisitRun run(s);
    if (!pn::LoadReportCatalog(s, run.catalog, msg)) return 1;
    run.weekText = "26";
    if (!pn::LoadFranchiseTotals(s.store, s.dialogs, s.league, run.totals, 1, 26)) return 1;
    for (int i = 0; i < kRuns; ++i) {
      run.visit = pn::ReportVisit{};
      pn::ReportRunContext c = run.context(number);
      c.device = pn::output::Disk;
      c.outputFile = "BENCH.PRN";
      const pn::ReportDescriptor* report = pn::FindReport(number);
      pn::AskReportQuestions(s, report->questions, c, false);
      const auto t0 = Clock::now();
      if (!report->run(s, c)) return 1;
      best = std::min(best, seconds(t0, Clock::now()));
    }
    return 0;
  });
  std::filesystem::current_path(here);
  if (rc != 0) bench::Fail(kBench, "report " + std::to_string(number) + ": " + err.str());
  return best;
}

long records(const std::filesystem::path& dir, const char* file) {
  bench::League l(kBench, dir);
  long n = 0;
  {
    pn::StatFile f(*l.store, file);
    int st = 0;
    if (f.work().open(st)) n = f.recordCount();
    f.work().close();
  }
  l.store->closeAll();
  return n;
}

long rowsOf(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) bench::Fail(kBench, sqlite3_errmsg(db));
  long rows = 0;
  while (sqlite3_step(st) == SQLITE_ROW) ++rows;
  sqlite3_finalize(st);
  return rows;
}

// ERA and AVG derived from the sums, as the reports print them.
std::string derived(const std::string& sums) {
  return "SELECT *, CASE WHEN s1 = 0 THEN 0 ELSE s11 * 9 / (CAST(s1 AS INTEGER) + ROUND((s1 - CAST(s1 AS INTEGER)) * 3.3333, 4)) END AS e9, "
         "CASE WHEN s16 = 0 THEN 0 ELSE (s17 + s18 + s19 + s20) / s16 END AS a15 FROM (" + sums + ")";
}

// The work table of rows `select` (columns franchise, name, posnum, lg, tm, status and the sums)
// built with the work file's three indexes, then read in the order of its first index.
long workTable(sqlite3* db, const std::string& select) {
  bench::Exec(kBench, db, "BEGIN");
  bench::Exec(kBench, db, "DROP TABLE IF EXISTS work");
  bench::Exec(kBench, db, "CREATE TEMP TABLE work AS SELECT *, CASE WHEN posnum = '01' THEN '1' ELSE '2' END AS kind FROM (" +
                              derived(select) + ")");
  bench::Exec(kBench, db, "CREATE INDEX w1 ON work(franchise, kind, status, name, posnum)");
  bench::Exec(kBench, db, "CREATE INDEX w2 ON work(franchise, name, posnum)");
  bench::Exec(kBench, db, "CREATE INDEX w3 ON work(posnum, name)");
  bench::Exec(kBench, db, "COMMIT");
  return rowsOf(db, "SELECT * FROM work INDEXED BY w1 ORDER BY franchise, kind, status, name, posnum");
}

// Report 26: per franchise every player's weeks on it up to week 26, current when he is on it in
// week 26, with the team and league.
long franchiseHistorySql(sqlite3* db) {
  return workTable(db, "SELECT p.franchise, p.name, p.posnum, MIN(p.league) AS lg, "
                       "(SELECT team FROM players pl WHERE pl.name = p.name AND pl.posnum = p.posnum) AS tm, "
                       "CASE WHEN EXISTS (SELECT 1 FROM play c WHERE c.week = '26' AND c.franchise = p.franchise "
                       "AND c.name = p.name AND c.posnum = p.posnum) THEN '1' ELSE '2' END AS status, " +
                           bench::SeasonSums() +
                           " FROM play p WHERE p.week <= '26' AND p.franchise <> '' "
                           "GROUP BY p.franchise, p.name, p.posnum");
}

// Report 27: every player on a franchise in week 26 with his sums over weeks 1 to 26 wherever he
// was, his team and league from the player file.
long draftedDetailSql(sqlite3* db) {
  return workTable(db, "SELECT c.franchise, c.name, c.posnum, "
                       "(SELECT league FROM players pl WHERE pl.name = c.name AND pl.posnum = c.posnum) AS lg, "
                       "(SELECT team FROM players pl WHERE pl.name = c.name AND pl.posnum = c.posnum) AS tm, "
                       "'' AS status, " +
                           bench::SeasonSums() +
                           " FROM play c JOIN play p ON p.week <= '26' AND p.name = c.name AND p.posnum = c.posnum "
                           "WHERE c.week = '26' AND c.franchise <> '' GROUP BY c.franchise, c.name, c.posnum");
}

}  // namespace

int main() {
  const auto base = std::filesystem::temp_directory_path() / ("pennantry-season-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  const auto league = base / "demo";
  bench::MakeSeason(kBench, league, PENNANTRY_BINARY);
  // The work files are not synced; SQLite's work table is a temporary one, in memory.
  sqlite3* db = bench::OpenTuned(base / "season.sqlite", "NORMAL");
  bench::LoadSqlite(kBench, db, league);
  struct Workload {
    const char* name;
    int number;
    const char* file;
    long (*sql)(sqlite3*);
  } workloads[] = {{"report26_franchise_history_week26", 26, pn::kFranchiseHistoryFile, franchiseHistorySql},
                   {"report27_drafted_stat_detail_week26", 27, pn::kDraftedStatFile, draftedDetailSql}};
  for (const Workload& w : workloads) {
    const double ours = runInProcess(league, w.number);
    double theirs = 1e9;
    long rows = 0;
    for (int i = 0; i < kRuns; ++i) {
      const auto t0 = Clock::now();
      rows = w.sql(db);
      theirs = std::min(theirs, seconds(t0, Clock::now()));
    }
    const long ourRows = records(league, w.file);
    if (rows != ourRows) std::fprintf(stderr, "%s bench: SQLite gave %ld rows, the work file holds %ld\n", kBench, rows, ourRows);
    std::printf("workload %s ours_s=%.6f sqlite_s=%.6f ratio=%.3f\n", w.name, ours, theirs, ours / theirs);
  }
  // What every run of the program pays before its report: start-up checks and a one-page listing.
  double start = 1e9;
  for (int i = 0; i < kRuns; ++i) start = std::min(start, runOurs(league, "10"));
  std::printf("workload program_start_and_report10 ours_s=%.6f\n", start);
  sqlite3_close(db);
  std::filesystem::remove_all(base);
  return 0;
}
