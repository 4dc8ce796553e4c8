#pragma once
// The orders (indexes) of the play file and the player file as SQLite indexes, so that every
// benchmark gives SQLite the same indexes as the files it is measured against.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

// The play file's seven orders, columns of a table (name, franchise, status, week, posnum).
inline constexpr const char* kPlayOrders[] = {
    "week, franchise, status, name, posnum", "week, franchise, status, posnum, name",
    "week, franchise, name, posnum",         "week, name, posnum",
    "posnum, name, week",                    "week, franchise, posnum, name",
    "name, posnum, week"};

// The player file's ten orders (index 7 unique), columns (name, team, drafted, posnum, released,
// league).
inline constexpr const char* kPlayerOrders[] = {
    "drafted, name, posnum",         "drafted, posnum, name",          "drafted, team, posnum, name",
    "league, drafted, name, posnum", "league, drafted, posnum, name", "league, drafted, team, posnum, name",
    "name, posnum",                  "released, name, posnum",         "released, posnum, name",
    "posnum, name"};

// Runs one statement; a benchmark whose SQLite side fails measures nothing, so it stops.
inline void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", error);
    std::exit(1);
  }
}

// Opens a database as a user who tunes SQLite for this data would: the write-ahead log (a commit
// appends to the log, the database is written at checkpoints), a page cache that holds the whole
// league (256 MiB), reads through a memory map (1 GiB) and temporary tables in memory.
// `synchronous` is each workload's durability, stated where it is opened, equal to ours: in WAL
// mode FULL syncs the log at every commit, NORMAL only at checkpoints (and the one at close), OFF
// never.
inline sqlite3* OpenTuned(const std::filesystem::path& file, const char* synchronous) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: cannot open %s\n", file.string().c_str());
    std::exit(1);
  }
  Exec(db, "PRAGMA journal_mode=WAL");
  Exec(db, std::string("PRAGMA synchronous=") + synchronous);
  Exec(db, "PRAGMA cache_size=-262144");
  Exec(db, "PRAGMA mmap_size=1073741824");
  Exec(db, "PRAGMA temp_store=MEMORY");
  return db;
}

// Writes the log into the database and syncs both: what our store does when it closes the files
// a workload wrote, for a workload timed up to that close.
inline void Checkpoint(sqlite3* db) { Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)"); }

// Creates the orders on a table: index `prefix` + 1, 2, ...; `unique` (1-based, 0 none) is UNIQUE.
template <size_t N>
void CreateOrders(sqlite3* db, const char* table, const char* prefix, const char* const (&orders)[N],
                  size_t unique = 0) {
  for (size_t i = 0; i < N; ++i)
    Exec(db, std::string("CREATE ") + (i + 1 == unique ? "UNIQUE " : "") + "INDEX " + prefix +
                 std::to_string(i + 1) + " ON " + table + "(" + orders[i] + ")");
}

}  // namespace bench
