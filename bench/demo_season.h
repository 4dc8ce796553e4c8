/*
 * Prepares what the season benchmarks time and gives SQLite an equal copy of it. MakeSeason has to
 * run first, because it fills the directory that League and LoadSqlite later open. LoadSqlite
 * opens a League of its own, copies the records into the tables play and players, and closes that
 * store again before it returns. Col and SeasonSums only build SQL text, and the names they
 * produce (q1 to q28, p1 to p28) are the columns LoadSqlite creates. Failures caught along the way
 * end the process through Fail.
 */
#pragma once
// What the season benchmarks share: the demo league with all 26 weeks updated through the real
// program, a league opened on the record store, and its play and player records copied into
// SQLite with the same orders (indexes) as the files.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/demo/demo_league.h"
#include "league/league_files.h"
#include "platform/system.h"
#include "sqlite_orders.h"
#include "store/catalogue.h"
#include "store/define_file.h"
#include "store/dialogs.h"
#include "store/record_store.h"

namespace bench {

// Callers can go on as if the check had passed, since this does not return. std::exit does not
// unwind the stack, so local objects of the callers are not destroyed.
[[noreturn]] inline void Fail(const char* bench, const std::string& why) {
  std::fprintf(stderr, "%s bench: %s\n", bench, why.c_str());
  std::exit(1);
}

// The demo league with all 26 weeks updated through the real program (`binary`).
inline void MakeSeason(const char* bench, const std::filesystem::path& dir, const char* binary) {
  pn::HostSystem sys;
  std::string msg;
  if (pn::InstallDemoLeague(dir.string(), sys, msg) != 0) Fail(bench, "demo: " + msg);
  std::string keys;
  for (int w = 1; w <= 26; ++w)
    keys += std::string("G<Enter><Enter><F10>N<Enter>B<Enter>") + (w < 26 ? "<F10>Y<Enter>" : "") + "\n";
  const std::string script = (dir / "season.keys").string();
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs(keys.c_str(), f);
    std::fclose(f);
  }
  // The child leaves by _exit when exec fails, so it does not run the exit handlers it inherited
  // from the benchmark.
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::execl(binary, binary, "--dir", dir.c_str(), "--keys", script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal fails the first test, and a program that could not be started
  // arrives here as exit status 127.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(bench, "the season's updates did not run");
}

// The pointer lets the constructor load the catalogue and open the definitions before the store is
// made from them. It is declared last, so the store is destroyed before the objects it was given.
struct League {
  pn::HostSystem sys;
  pn::FileTable table;
  pn::DefineFile define;
  pn::SilentDialogs dialogs;
  std::unique_ptr<pn::RecordStore> store;
  League(const char* bench, const std::filesystem::path& dir) {
    if (pn::loadCatalogue((dir / "PNXFDATA.DAT").string(), table) != 0) Fail(bench, "catalogue");
    define.open((dir / "DEFINE.DAT").string(), true);
    store = std::make_unique<pn::RecordStore>(table, define, dialogs, sys, dir.string());
  }
};

inline void Exec(const char* bench, sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) Fail(bench, std::string("sqlite: ") + err);
}

inline std::string Col(const char* kind, int t) { return std::string(kind) + std::to_string(t); }

// The season sums of the play rows `p` as columns s1..s28: innings added in thirds, the other
// quantities added up.
inline std::string SeasonSums() {
  // Innings carry thirds in the first decimal: 5.2 and 6.2 give 11 whole and 4 thirds, so 11 + 4 /
  // 3 + (4 % 3) / 10.0 = 12.1. ROUND is needed because 8.2 - 8 times 10 comes out just under 2 in
  // floating point, and a plain cast would cut it to 1.
  std::string sums =
      "SUM(CAST(p.q1 AS INTEGER)) + SUM(CAST(ROUND((p.q1 - CAST(p.q1 AS INTEGER)) * 10) AS INTEGER)) / 3 + "
      "(SUM(CAST(ROUND((p.q1 - CAST(p.q1 AS INTEGER)) * 10) AS INTEGER)) % 3) / 10.0 AS s1";
  for (int t = 2; t <= 28; ++t) sums += ", SUM(p." + Col("q", t) + ") AS " + Col("s", t);
  return sums;
}

// The play file's records and the player file's leagues copied into SQLite, with the play file's
// seven orders and the player file's unique name-and-position index.
inline void LoadSqlite(const char* bench, sqlite3* db, const std::filesystem::path& dir) {
  League l(bench, dir);
  std::string create = "CREATE TABLE play(rec INTEGER PRIMARY KEY, name TEXT, poscode TEXT, franchise TEXT, status TEXT, week TEXT, posnum TEXT, league TEXT";
  for (int t = 1; t <= 28; ++t) create += ", " + Col("q", t) + " REAL, " + Col("p", t) + " REAL";
  Exec(bench, db, create + ")");
  Exec(bench, db, "CREATE TABLE players(name TEXT, team TEXT, drafted TEXT, posnum TEXT, released TEXT, league TEXT)");
  Exec(bench, db, "BEGIN");
  sqlite3_stmt* ins = nullptr;
  std::string sql = "INSERT INTO play VALUES(NULL,?,?,?,?,?,?,?";
  // Seven texts and 28 pairs of numbers make 63 parameters; the NULL lets SQLite number the
  // record.
  for (int t = 1; t <= 56; ++t) sql += ",?";
  sqlite3_prepare_v2(db, (sql + ")").c_str(), -1, &ins, nullptr);
  {
    pn::PlayFile plays(*l.store);
    pn::PlayRecord r;
    for (int32_t n = 1; n <= plays.recordCount(); ++n) {
      // Record numbers start at 1. A record that cannot be read, or whose text begins with '~',
      // gets no row in SQLite.
      if (!plays.read(n, r) || plays.lastText()[0] == '~') continue;
      const std::string texts[] = {r.name, r.positionCode, r.franchise, r.status, r.week, r.positionNumber, r.league};
      for (int i = 0; i < 7; ++i) sqlite3_bind_text(ins, i + 1, texts[i].c_str(), -1, SQLITE_TRANSIENT);
      for (int t = 1; t <= 28; ++t) {
        // Quantities and points alternate as in the CREATE TABLE: statistic 1 goes to parameters 8
        // and 9, statistic 28 to 62 and 63.
        sqlite3_bind_double(ins, 8 + 2 * (t - 1), pn::Currency::fromText(r.quantity[static_cast<size_t>(t)]).toDouble());
        sqlite3_bind_double(ins, 9 + 2 * (t - 1), pn::Currency::fromText(r.points[static_cast<size_t>(t)]).toDouble());
      }
      if (sqlite3_step(ins) != SQLITE_DONE) Fail(bench, "insert");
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
      const std::string texts[] = {p.name, p.team, p.drafted, p.positionNumber, p.released, p.league};
      for (int i = 0; i < 6; ++i) sqlite3_bind_text(ins, i + 1, texts[i].c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(ins) != SQLITE_DONE) Fail(bench, "insert player");
      sqlite3_reset(ins);
    }
  }
  sqlite3_finalize(ins);
  // The indexes are built after the rows are in, within the same transaction. They are named i1 to
  // i7 and p1 to p10, and queries that say INDEXED BY i7 rely on that.
  CreateOrders(db, "play", "i", kPlayOrders);
  // Index 7 is unique, so two copied players with the same name and position would stop the
  // benchmark here.
  CreateOrders(db, "players", "p", kPlayerOrders, 7);
  Exec(bench, db, "COMMIT");
  l.store->closeAll();
}

}  // namespace bench
