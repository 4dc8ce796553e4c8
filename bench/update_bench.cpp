// The weekly update run of a demo week and the rebuild of the franchise totals after a demo
// season, against SQLite doing the same reads and writes on the same records and indexes.
// Prints one line per workload: workload NAME ours_s=SECONDS sqlite_s=SECONDS ratio=OURS/SQLITE
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/demo/demo_league.h"
#include "league/divisions.h"
#include "league/franchise_totals.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "platform/screen.h"
#include "platform/script_keyboard.h"
#include "platform/system.h"
#include "scoring/update_run.h"
#include "scoring/week_load.h"
#include "session/session.h"
#include "shell/shell.h"
#include "sqlite_orders.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Odd, so the median is a run that was really measured: sorted runs 0 to 4 give run 2.
constexpr int kRuns = 5;

// Takes the list by value, so sorting leaves the caller's run order alone. It needs at least one
// entry, and for an even count it returns the upper of the two middle values.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// std::exit does not unwind the stack, so after a failure the temporary directory made by main
// stays on disk.
[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "update bench: %s\n", why.c_str());
  std::exit(1);
}

// Keys for one run after another.
class Keys : public pn::Keyboard {
 public:
  // Replaces the whole inner keyboard, so keys left over from an earlier run are dropped. The
  // session refers to this outer object, which is why new keys can be given without building the
  // session again.
  void load(const std::string& script) {
    std::deque<pn::ScriptItem> items;
    std::string error;
    if (!pn::parseKeyScript(script, items, error)) die(error);
    keys_ = std::make_unique<pn::ScriptKeyboard>(std::move(items));
  }
  pn::InputEvent next() override { return keys_->next(); }
  std::optional<pn::InputEvent> poll() override { return keys_->poll(); }
  std::optional<pn::InputEvent> waitFor(double s) override { return keys_->waitFor(s); }

 private:
  // Starts with an empty script rather than null, so a key request before the first load still has
  // an object to go to.
  std::unique_ptr<pn::ScriptKeyboard> keys_ = std::make_unique<pn::ScriptKeyboard>(std::deque<pn::ScriptItem>{});
};

// A demo league opened as the start-up opens it, its file test (the first, checking open of each
// index) included.
struct League {
  pn::HostSystem system;
  pn::HeadlessScreen screen;
  Keys keys;
  // Declared last so that it is destroyed first, while the screen, keys and system it was built on
  // still exist.
  std::unique_ptr<pn::Session> session;

  explicit League(const fs::path& dir) {
    std::string message;
    if (pn::InstallDemoLeague(dir.string(), system, message) != 0) die(message);
    session = std::make_unique<pn::Session>(screen, keys, system, dir.string());
    pn::Session& s = *session;
    // The order matters from here: the catalogue and DEFINE.DAT come first because the settings,
    // position and play type calls below take s.define.
    if (pn::loadCatalogue(s.path("PNXFDATA.DAT"), s.files) != 0) die("catalogue");
    if (s.define.open(s.path("DEFINE.DAT"), true) != 0) die("DEFINE.DAT");
    pn::LoadLeagueSettings(s.define, s.league);
    pn::DivisionSettingsAccess(s.define, s.league, 1);
    s.league.todayText = pn::TodayText(system);
    pn::LoadFranchiseNames(s.store, s.league);
    pn::PositionTableAccess(s.define, s.league, 1);
    pn::PlayTypeTableAccess(s.define, s.league, 1);
    int mainMenuDefault = 0;
    if (!pn::CHKFILES(s, mainMenuDefault)) die("the file test");
    s.store.closeAll();
  }
  // The update area's load of a week: the week play file with its indexes and standard points.
  void load(int week) {
    pn::Session& s = *session;
    pn::SetWeekPlayFile(s.store, week);
    if (!pn::LoadWeekPlayFile(s, week)) die("week " + std::to_string(week) + " does not load");
    // Reached only when the load succeeded, so a week that failed to load is never stamped.
    pn::StampWeekPlayFile(s.store, week);
    s.store.closeAll();
  }
  void update(int week) {
    // The script has to be in place before the run starts. Weeks 1 to 25 get F10, Y and Enter;
    // week 26, the last, gets no keys.
    keys.load(week < 26 ? "<F10>Y<Enter>" : "");
    pn::RunUpdateRun(*session, week);
    // main times this whole method, so closing the files counts as part of our side's run.
    session->store.closeAll();
  }
  // Every live record of a slot's data file.
  std::vector<std::string> records(int slotNo) {
    pn::RecordStore& store = session->store;
    std::vector<std::string> out;
    const int32_t n = store.recordCount(slotNo);
    // Record numbers start at 1. The result keeps their order but not their numbers: if record 2
    // is skipped, record 3 becomes the second entry.
    for (int32_t r = 1; r <= n; ++r) {
      std::string text;
      int st = 0;
      // A leading '~' marks a record that is not live. Such records are dropped here along with
      // unreadable and empty ones, so SQLite never gets them.
      if (store.readRecord(slotNo, r, text, st) && !text.empty() && text[0] != '~') out.push_back(text);
    }
    store.closeFile(slotNo);
    return out;
  }
};

using bench::Exec;

// The caller owns the statement and must finalize it. The error shows the SQL text, which tells
// which statement was refused.
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) die(std::string("sqlite: ") + sql);
  return s;
}

// Positions count from 0, and position 0 of a record is its mark, so the first field of a play
// starts at 1. Trailing blanks go and leading ones stay; an all-blank field becomes "", which the
// callers test with empty(). A start beyond the end of the text throws.
std::string field(const std::string& text, size_t at, size_t width) {
  std::string f = text.substr(at, width);
  while (!f.empty() && f.back() == ' ') f.pop_back();
  return f;
}

void insertPlays(sqlite3* db, const std::vector<std::string>& plays);

// The play file as a table of `plays` with its seven orders, made after the rows are loaded; the
// body is the whole record text.
void playTable(sqlite3* db, const std::vector<std::string>& plays) {
  Exec(db, "CREATE TABLE play(rec INTEGER PRIMARY KEY, name TEXT, franchise TEXT, status TEXT, week TEXT,"
           " posnum TEXT, body TEXT)");
  insertPlays(db, plays);
  bench::CreateOrders(db, "play", "i", bench::kPlayOrders);
}

// Opens no transaction of its own; both callers wrap it in BEGIN and COMMIT, without which each
// row would be committed singly.
void insertPlays(sqlite3* db, const std::vector<std::string>& plays) {
  // NULL for the integer primary key lets SQLite number the rows itself, in the order of the list.
  sqlite3_stmt* ins = prepare(db, "INSERT INTO play VALUES(NULL,?,?,?,?,?,?)");
  for (const std::string& t : plays) {
    // These offsets are shared with the lineup step of updateSqlite, which cuts the same fields
    // out of the body and overwrites the week at 26 and 27.
    const std::string name = field(t, 1, 20), fr = field(t, 23, 2), st = field(t, 25, 1), wk = field(t, 26, 2),
                      pos = field(t, 28, 2);
    sqlite3_bind_text(ins, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ins, 2, fr.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ins, 3, st.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ins, 4, wk.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ins, 5, pos.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ins, 6, t.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(ins) != SQLITE_DONE) die("sqlite insert");
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
}

// The same run as the update of week 1: the week's plays read and rewritten in name order (the
// scoring pass), week 1's play records blanked, each play posted onto its player's record or
// added, week 2's lineups added from week 1's rosters, every player's drafted flag looked up
// and set, and the week's plays archived.
double updateSqlite(const fs::path& dir, const std::vector<std::string>& plays,
                    const std::vector<std::string>& weekPlays, const std::vector<std::string>& players) {
  // The update run is durable and can be completed after a power cut: ours syncs each step before
  // the next begins; SQLite runs it as one transaction (atomic, so a cut leaves it undone whole
  // and it is run again) whose commit syncs the log (WAL, synchronous FULL).
  sqlite3* db = bench::OpenTuned(dir / "update.sqlite", "FULL");
  Exec(db, "BEGIN");
  playTable(db, plays);
  Exec(db, "CREATE TABLE wp(rec INTEGER PRIMARY KEY, name TEXT, posnum TEXT, sortkey TEXT, matched TEXT, body TEXT)");
  Exec(db, "CREATE INDEX w1 ON wp(name, posnum)");
  Exec(db, "CREATE INDEX w2 ON wp(posnum, name)");
  Exec(db, "CREATE INDEX w3 ON wp(sortkey, name, posnum)");
  Exec(db, "CREATE INDEX w4 ON wp(matched, name, posnum)");
  Exec(db, "CREATE INDEX w5 ON wp(matched, posnum, name)");
  Exec(db, "CREATE TABLE archive(rec INTEGER PRIMARY KEY, body TEXT)");
  Exec(db, "CREATE TABLE player(rec INTEGER PRIMARY KEY, name TEXT, poscode TEXT, team TEXT, drafted TEXT,"
           " posnum TEXT, released TEXT, league TEXT, body TEXT)");
  bench::CreateOrders(db, "player", "p", bench::kPlayerOrders, 7);
  sqlite3_stmt* insW = prepare(db, "INSERT INTO wp VALUES(NULL,?,?,?,?,?)");
  for (const std::string& t : weekPlays) {
    const std::string name = field(t, 11, 20), pos = field(t, 501, 2), sk = field(t, 259, 10), m = field(t, 505, 1);
    sqlite3_bind_text(insW, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insW, 2, pos.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insW, 3, sk.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insW, 4, m.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insW, 5, t.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(insW) != SQLITE_DONE) die("sqlite insert");
    sqlite3_reset(insW);
  }
  sqlite3_finalize(insW);
  sqlite3_stmt* insP = prepare(db, "INSERT INTO player VALUES(NULL,?,?,?,?,?,?,?,?)");
  for (const std::string& t : players) {
    const std::string name = field(t, 1, 20), code = field(t, 21, 2), team = field(t, 23, 10), dr = field(t, 39, 1),
                      pos = field(t, 47, 2), rel = field(t, 55, 1), lg = field(t, 58, 2);
    const std::string* v[] = {&name, &code, &team, &dr, &pos, &rel, &lg, &t};
    for (int i = 0; i < 8; ++i) sqlite3_bind_text(insP, i + 1, v[i]->c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(insP) != SQLITE_DONE) die("sqlite insert player");
    sqlite3_reset(insP);
  }
  sqlite3_finalize(insP);
  Exec(db, "COMMIT");

  sqlite3_stmt* walkW = prepare(db, "SELECT rec, name, posnum, body FROM wp ORDER BY name, posnum");
  sqlite3_stmt* putW = prepare(db, "UPDATE wp SET body=? WHERE rec=?");
  sqlite3_stmt* weekRecs = prepare(db, "SELECT rec, body FROM play WHERE week=? ORDER BY name, posnum");
  sqlite3_stmt* putBody = prepare(db, "UPDATE play SET body=? WHERE rec=?");
  sqlite3_stmt* find = prepare(db, "SELECT rec, body FROM play WHERE week=? AND name=? AND posnum=?");
  sqlite3_stmt* add = prepare(db, "INSERT INTO play VALUES(NULL,?,?,?,?,?,?)");
  sqlite3_stmt* walkPlayers = prepare(db, "SELECT rec, name, posnum, drafted FROM player ORDER BY name, posnum");
  sqlite3_stmt* setDrafted = prepare(db, "UPDATE player SET drafted=? WHERE rec=?");
  auto text = [](sqlite3_stmt* s, int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, c))); };

  const auto t0 = Clock::now();
  auto step = [] {};  // the steps of ours, one transaction here
  Exec(db, "BEGIN");
  struct W { int64_t rec; std::string name, pos, body; };
  std::vector<W> week;
  while (sqlite3_step(walkW) == SQLITE_ROW)
    week.push_back({sqlite3_column_int64(walkW, 0), text(walkW, 1), text(walkW, 2), text(walkW, 3)});
  sqlite3_reset(walkW);
  for (const W& w : week) {  // the scoring pass rewrites each play
    sqlite3_bind_text(putW, 1, w.body.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int64(putW, 2, w.rec);
    sqlite3_step(putW);
    sqlite3_reset(putW);
  }
  step();
  sqlite3_bind_text(weekRecs, 1, "01", -1, SQLITE_STATIC);  // clearing
  std::vector<std::pair<int64_t, std::string>> mine;
  while (sqlite3_step(weekRecs) == SQLITE_ROW) mine.push_back({sqlite3_column_int64(weekRecs, 0), text(weekRecs, 1)});
  sqlite3_reset(weekRecs);
  for (auto& [rec, body] : mine) {
    body = body.substr(0, 40) + std::string(336, ' ');
    sqlite3_bind_text(putBody, 1, body.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int64(putBody, 2, rec);
    sqlite3_step(putBody);
    sqlite3_reset(putBody);
  }
  step();
  for (const W& w : week) {  // posting
    sqlite3_bind_text(find, 1, "01", -1, SQLITE_STATIC);
    sqlite3_bind_text(find, 2, w.name.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(find, 3, w.pos.c_str(), -1, SQLITE_STATIC);
    const bool found = sqlite3_step(find) == SQLITE_ROW;
    const int64_t rec = found ? sqlite3_column_int64(find, 0) : 0;
    std::string body = found ? text(find, 1) : std::string(376, ' ');
    sqlite3_reset(find);
    body.replace(40, 336, w.body.substr(43, 336));
    if (found) {
      sqlite3_bind_text(putBody, 1, body.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int64(putBody, 2, rec);
      sqlite3_step(putBody);
      sqlite3_reset(putBody);
    } else {
      const std::string* v[] = {&w.name, nullptr, nullptr, nullptr, &w.pos, &body};
      for (int i = 0; i < 6; ++i) sqlite3_bind_text(add, i + 1, v[i] ? v[i]->c_str() : (i == 2 ? "0" : i == 3 ? "01" : ""), -1, SQLITE_TRANSIENT);
      sqlite3_step(add);
      sqlite3_reset(add);
    }
  }
  step();
  Exec(db, "INSERT INTO archive SELECT rec, body FROM wp");  // the archive of the week
  Exec(db, "DELETE FROM wp");
  step();
  sqlite3_bind_text(weekRecs, 1, "01", -1, SQLITE_STATIC);  // next week's lineups
  std::vector<std::string> rostered;
  while (sqlite3_step(weekRecs) == SQLITE_ROW) rostered.push_back(text(weekRecs, 1));
  sqlite3_reset(weekRecs);
  for (const std::string& body : rostered) {
    const std::string fr = field(body, 23, 2);
    if (fr.empty()) continue;
    const std::string name = field(body, 1, 20), pos = field(body, 28, 2), st = field(body, 25, 1);
    sqlite3_bind_text(find, 1, "02", -1, SQLITE_STATIC);
    sqlite3_bind_text(find, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(find, 3, pos.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(find) == SQLITE_ROW;
    sqlite3_reset(find);
    if (found) continue;
    const std::string next = body.substr(0, 26) + "02" + body.substr(28, 12) + std::string(336, ' ');
    const std::string* v[] = {&name, &fr, &st, nullptr, &pos, &next};
    for (int i = 0; i < 6; ++i) sqlite3_bind_text(add, i + 1, v[i] ? v[i]->c_str() : "02", -1, SQLITE_TRANSIENT);
    sqlite3_step(add);
    sqlite3_reset(add);
  }
  step();
  while (sqlite3_step(walkPlayers) == SQLITE_ROW) {  // drafted flags from week 2
    const int64_t rec = sqlite3_column_int64(walkPlayers, 0);
    const std::string name = text(walkPlayers, 1), pos = text(walkPlayers, 2), drafted = text(walkPlayers, 3);
    sqlite3_bind_text(find, 1, "02", -1, SQLITE_STATIC);
    sqlite3_bind_text(find, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(find, 3, pos.c_str(), -1, SQLITE_TRANSIENT);
    const bool on = sqlite3_step(find) == SQLITE_ROW && !field(text(find, 1), 23, 2).empty();
    sqlite3_reset(find);
    const char* wanted = on ? "1" : "0";
    if (drafted != wanted) {
      sqlite3_bind_text(setDrafted, 1, wanted, -1, SQLITE_STATIC);
      sqlite3_bind_int64(setDrafted, 2, rec);
      sqlite3_step(setDrafted);
      sqlite3_reset(setDrafted);
    }
  }
  sqlite3_reset(walkPlayers);
  Exec(db, "COMMIT");
  const auto t1 = Clock::now();
  for (sqlite3_stmt* s : {walkW, putW, weekRecs, putBody, find, add, walkPlayers, setDrafted}) sqlite3_finalize(s);
  sqlite3_close(db);
  return seconds(t0, t1);
}

// The totals of weeks 1 to 26: each week's and franchise's records read through the
// week-and-franchise order, their 28 points summed into starting or non-starting points.
double totalsSqlite(const fs::path& dir, const std::vector<std::string>& plays, int franchises, long& check) {
  sqlite3* db = bench::OpenTuned(dir / "totals.sqlite", "OFF");  // reads only: nothing to sync
  Exec(db, "BEGIN");
  playTable(db, plays);
  Exec(db, "COMMIT");
  sqlite3_stmt* walk = prepare(db, "SELECT status, body FROM play WHERE week=? AND franchise=? ORDER BY status, name, posnum");
  const auto t0 = Clock::now();
  check = 0;
  for (int w = 1; w <= 26; ++w)
    for (int f = 1; f <= franchises; ++f) {
      char wk[8], fr[8];
      std::snprintf(wk, sizeof wk, "%02d", w);
      std::snprintf(fr, sizeof fr, "%02d", f);
      sqlite3_bind_text(walk, 1, wk, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(walk, 2, fr, -1, SQLITE_TRANSIENT);
      while (sqlite3_step(walk) == SQLITE_ROW) {
        const std::string body(reinterpret_cast<const char*>(sqlite3_column_text(walk, 1)));
        long sum = 0;
        for (int k = 0; k < 28; ++k) sum += std::atol(body.substr(160 + 7 * k, 7).c_str());
        if (reinterpret_cast<const char*>(sqlite3_column_text(walk, 0))[0] == '1') check += sum;
      }
      sqlite3_reset(walk);
    }
  const auto t1 = Clock::now();
  sqlite3_finalize(walk);
  sqlite3_close(db);
  return seconds(t0, t1);
}

// A ratio below 1 means our side was faster: 0.003 against 0.006 seconds prints 0.500. A zero
// SQLite time prints 0 instead of dividing.
void line(const char* name, double ours, double theirs) {
  std::printf("workload %s ours_s=%.4f sqlite_s=%.4f ratio=%.3f\n", name, ours, theirs, theirs > 0 ? ours / theirs : 0.0);
}

}  // namespace

int main() {
  // The process number keeps benches running at the same time apart; the removal below clears what
  // an earlier process with the same number left.
  const fs::path base = fs::temp_directory_path() / ("pennantry-update-bench-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "sqlite");

  // One weekly update: week 1 of the demo league, loaded as the update area loads it. Each side
  // runs it on fresh files several times and the medians are compared: a run takes a few
  // milliseconds, many of them disk syncs, and a single one swings with the machine.
  std::vector<double> ourRuns, theirRuns;
  std::unique_ptr<League> first;
  for (int run = 0; run < kRuns; ++run) {
    auto demo = std::make_unique<League>(base / ("demo" + std::to_string(run)));
    demo->load(1);
    pn::SetWeekPlayFile(demo->session->store, 1);
    // The three lists must be taken before the update changes the files, since they are the
    // starting state SQLite gets.
    const auto plays = demo->records(pn::slot::PlayFile);
    const auto weekPlays = demo->records(pn::slot::WeekPlayFile);
    const auto players = demo->records(pn::slot::PlayerFile);
    const auto t0 = Clock::now();
    demo->update(1);
    ourRuns.push_back(seconds(t0, Clock::now()));
    // Stops the bench if the run ended without advancing the week, so an incomplete update is not
    // compared.
    if (demo->session->league.currentWeekText != "02") die("the update did not move the week on");
    const fs::path theirs = base / ("sqlite" + std::to_string(run));
    fs::create_directories(theirs);
    theirRuns.push_back(updateSqlite(theirs, plays, weekPlays, players));
    // Keeps the league of run 0 for the rest of the season; the later ones are destroyed at the
    // end of their pass.
    if (!first) first = std::move(demo);
  }
  line("update_run_demo_week", median(ourRuns), median(theirRuns));
  League& demo = *first;

  // The rest of the season, then the totals of week 26 rebuilt.
  for (int w = 2; w <= 26; ++w) {
    demo.load(w);
    demo.update(w);
  }
  pn::Session& s = *demo.session;
  const auto season = demo.records(pn::slot::PlayFile);
  // Removed before the clock starts, so the totals cannot come from a file left by the season's
  // updates.
  fs::remove(s.path(pn::TotalsCacheName(26)));
  pn::FranchiseTotalsTable totals;
  const auto t0 = Clock::now();
  if (!pn::LoadFranchiseTotals(s.store, s.dialogs, s.league, totals, 1, 26)) die("totals");
  const auto t1 = Clock::now();
  long ours = 0, theirs = 0;
  // Entry 0 is skipped: franchises count from 1, as in the SQLite loop.
  for (size_t f = 1; f < totals.size(); ++f) ours += totals[f].pointsFor;
  const double sqliteTime = totalsSqlite(base / "sqlite", season, s.league.franchiseCount, theirs);
  // Exact equality is needed before the time is printed, which shows that both sides summed the
  // same starting points.
  if (ours != theirs) die("the totals differ: " + std::to_string(ours) + " and " + std::to_string(theirs));
  line("franchise_totals_rebuild_week_26", seconds(t0, t1), sqliteTime);
  // The league object lives until main returns, so its files are closed by hand before their
  // directory is deleted.
  s.store.closeAll();
  s.define.close();
  fs::remove_all(base);
  return 0;
}
