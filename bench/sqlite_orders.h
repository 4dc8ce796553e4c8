#pragma once
// The orders (indexes) of the play file and the player file as SQLite indexes, so that every
// benchmark gives SQLite the same indexes as the files it is measured against.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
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

// Creates the orders on a table: index `prefix` + 1, 2, ...; `unique` (1-based, 0 none) is UNIQUE.
template <size_t N>
void CreateOrders(sqlite3* db, const char* table, const char* prefix, const char* const (&orders)[N],
                  size_t unique = 0) {
  for (size_t i = 0; i < N; ++i)
    Exec(db, std::string("CREATE ") + (i + 1 == unique ? "UNIQUE " : "") + "INDEX " + prefix +
                 std::to_string(i + 1) + " ON " + table + "(" + orders[i] + ")");
}

}  // namespace bench
