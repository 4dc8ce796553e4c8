#include "week_load_bench.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "data/demo/demo_league.h"
#include "league/players.h"
#include "league/point_rules.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "platform/dbf.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/script_keyboard.h"
#include "platform/system.h"
#include "scoring/week_load.h"
#include "session/session.h"
#include "sqlite_orders.h"

namespace bench {
namespace {
using Clock = std::chrono::steady_clock;
constexpr int kWeek = 1;
// Each side loads the week this many times on fresh files and the median is compared: one load
// takes a few milliseconds, most of them disk syncs, and a single one swings with the machine.
constexpr int kRuns = 5;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", err);
    std::exit(1);
  }
}

// Both sides make the load durable before it counts as done and leave only the mark of it to the
// system: ours syncs the work file, its five indexes and the directory and then sets the stamp;
// SQLite (WAL, synchronous FULL) syncs its log at the commit.

// Ours: LoadWeekPlayFile of week 1 on a fresh demo league, as the update area calls it (the
// week's files deleted before each run, so each copies and rebuilds). Returns the median seconds
// and the number of records loaded.
double ours(const std::filesystem::path& dir, long& records, long& unmatched) {
  pn::HostSystem system;
  std::string message;
  if (pn::InstallDemoLeague(dir.string(), system, message) != 0) {
    std::fprintf(stderr, "demo: %s\n", message.c_str());
    std::exit(1);
  }
  pn::HeadlessScreen screen;
  pn::ScriptKeyboard keyboard({});
  pn::Session s(screen, keyboard, system, dir.string());
  if (pn::loadCatalogue(s.path("PNXFDATA.DAT"), s.files) != 0 || s.define.open(s.path("DEFINE.DAT"), true) != 0)
    std::exit(1);
  pn::LoadLeagueSettings(s.define, s.league);
  pn::PositionTableAccess(s.define, s.league, 1);
  std::vector<double> runs;
  for (int run = 0; run < kRuns; ++run) {
    pn::DeleteWeekPlayFiles(s.store, kWeek);
    const auto t0 = Clock::now();
    if (!pn::LoadWeekPlayFile(s, kWeek)) std::exit(1);
    runs.push_back(seconds(t0, Clock::now()));
  }
  pn::SetWeekPlayFile(s.store, kWeek);
  records = s.store.recordCount(pn::slot::WeekPlayFile);
  unmatched = s.store.countWithPrefix(pn::slot::WeekPlayFile, pn::kUnmatched,
                                      pn::IndexNumber(pn::WeekPlayIndex::MatchName));
  s.store.closeAll();
  return median(runs);
}

// SQLite: the player file as a table with its name-and-position index (made beforehand), then in one
// transaction the download file's records read and inserted with the five orders of the week play
// file, and in name order each player looked up, scored by the same rules and his row rewritten.
double theirs(const std::filesystem::path& league, const std::filesystem::path& file, long records, long unmatched) {
  pn::HostSystem system;
  pn::FileTable files;
  pn::DefineFile define;
  if (pn::loadCatalogue((league / "PNXFDATA.DAT").string(), files) != 0 ||
      define.open((league / "DEFINE.DAT").string(), true) != 0)
    std::exit(1);
  pn::SilentDialogs dialogs;
  pn::RecordStore store(files, define, dialogs, system, league.string());
  pn::LeagueState L;
  pn::LoadLeagueSettings(define, L);
  pn::PointRuleBook rules;
  rules.load(store);

  sqlite3* db = OpenTuned(file, "FULL");
  exec(db, "CREATE TABLE player(rec INTEGER PRIMARY KEY, name TEXT, posnum TEXT)");
  exec(db, "CREATE UNIQUE INDEX p7 ON player(name, posnum)");
  exec(db, "BEGIN");
  {
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO player VALUES(NULL,?,?)", -1, &ins, nullptr);
    pn::DbfFile players;
    if (players.open((league / "PLAYERS.DAT").string(), true) != 0) std::exit(1);
    std::string text;
    for (int32_t r = 1; r <= players.count(); ++r) {
      players.read(r, text);
      const std::string name = store.fieldText(text, pn::slot::PlayerFile, pn::player_field::Name);
      const std::string pos = store.fieldText(text, pn::slot::PlayerFile, pn::player_field::PositionNumber);
      sqlite3_bind_text(ins, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 2, pos.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
  }
  exec(db, "COMMIT");

  const auto t0 = Clock::now();
  exec(db, "BEGIN");
  exec(db,
       "CREATE TABLE week(rec INTEGER PRIMARY KEY, name TEXT, posnum TEXT, teamkey TEXT, matched TEXT,"
       " body TEXT)");
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO week VALUES(NULL,?,?,?,?,?)", -1, &ins, nullptr);
  const int s = pn::slot::WeekPlayFile;
  {
    pn::DbfFile download;
    if (download.open((league / pn::DownloadFileName(kWeek)).string(), true) != 0) std::exit(1);
    std::string text;
    for (int32_t r = 1; r <= download.count(); ++r) {
      download.read(r, text);
      const std::string name = store.fieldText(text, s, pn::week_play_field::Name);
      const std::string pos = store.fieldText(text, s, pn::week_play_field::PositionNumber);
      const std::string team = store.fieldText(text, s, pn::week_play_field::TeamSortKey);
      const std::string matched = store.fieldText(text, s, pn::week_play_field::Match);
      sqlite3_bind_text(ins, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 2, pos.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 3, team.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 4, matched.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_blob(ins, 5, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
  }
  sqlite3_finalize(ins);
  // The week play file's five orders.
  exec(db, "CREATE INDEX w1 ON week(name, posnum)");
  exec(db, "CREATE INDEX w2 ON week(posnum, name)");
  exec(db, "CREATE INDEX w3 ON week(teamkey, name, posnum)");
  exec(db, "CREATE INDEX w4 ON week(matched, name, posnum)");
  exec(db, "CREATE INDEX w5 ON week(matched, posnum, name)");

  sqlite3_stmt *walk = nullptr, *find = nullptr, *write = nullptr;
  sqlite3_prepare_v2(db, "SELECT rec, body FROM week ORDER BY name, posnum", -1, &walk, nullptr);
  sqlite3_prepare_v2(db, "SELECT rec FROM player WHERE name=? AND posnum=?", -1, &find, nullptr);
  sqlite3_prepare_v2(db, "UPDATE week SET body=?, matched=? WHERE rec=?", -1, &write, nullptr);
  long seen = 0, missing = 0;
  std::vector<std::pair<int64_t, std::string>> rows;  // read first: a rewrite must not move the walk
  while (sqlite3_step(walk) == SQLITE_ROW)
    rows.emplace_back(sqlite3_column_int64(walk, 0),
                      std::string(static_cast<const char*>(sqlite3_column_blob(walk, 1)),
                                  static_cast<size_t>(sqlite3_column_bytes(walk, 1))));
  sqlite3_finalize(walk);
  for (auto& [rec, text] : rows) {
    ++seen;
    const std::string name = store.fieldText(text, s, pn::week_play_field::Name);
    const std::string pos = store.fieldText(text, s, pn::week_play_field::PositionNumber);
    sqlite3_bind_text(find, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(find, 2, pos.c_str(), -1, SQLITE_TRANSIENT);
    const bool known = sqlite3_step(find) == SQLITE_ROW;
    sqlite3_reset(find);
    if (!known) store.setField(text, s, pn::week_play_field::Match, pn::kUnmatched), ++missing;
    const int position = pn::FieldNumber(pos);
    for (int t = 1; t <= 28; ++t) {
      if (!pn::StandardPlayType(t)) continue;
      const pn::PointsResult r = rules.points(
          L.scoringMethod, position, t, pn::Currency::fromText(store.fieldText(text, s, pn::WeekPlayQuantityField(t))));
      store.setField(text, s, pn::WeekPlayPointsField(t), std::to_string(r.points));
    }
    const std::string matched = store.fieldText(text, s, pn::week_play_field::Match);
    sqlite3_bind_blob(write, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(write, 2, matched.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(write, 3, rec);
    sqlite3_step(write);
    sqlite3_reset(write);
  }
  sqlite3_finalize(find);
  sqlite3_finalize(write);
  exec(db, "COMMIT");
  const auto t1 = Clock::now();
  sqlite3_close(db);
  if (seen != records || missing != unmatched) {
    std::fprintf(stderr, "sqlite loaded %ld records (%ld unmatched), ours %ld (%ld)\n", seen, missing, records,
                 unmatched);
    std::exit(1);
  }
  return seconds(t0, t1);
}
}  // namespace

void WeekLoadBench(const std::filesystem::path& base) {
  std::filesystem::create_directories(base / "sqlite");
  long records = 0, unmatched = 0;
  const double o = ours(base / "demo", records, unmatched);
  std::vector<double> runs;
  for (int run = 0; run < kRuns; ++run)
    runs.push_back(theirs(base / "demo", base / "sqlite" / ("week" + std::to_string(run) + ".sqlite"),
                          records, unmatched));
  const double t = median(runs);
  std::printf("workload demo_week_load_%ld_records ours_s=%.4f sqlite_s=%.4f ratio=%.3f\n", records, o, t,
              t > 0 ? o / t : 0.0);
}

}  // namespace bench
