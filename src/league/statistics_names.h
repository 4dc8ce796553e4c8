#pragma once
// Players' names as statistics exports write them, turned into the form the player file stores
// names in ("LAST, First"), and the keys that compare them with the player file's whatever their
// letter case, accents and punctuation.
#include <string>
#include <string_view>
#include <vector>

namespace pn {

struct StatisticsName {
  // "LAST, First" cut to the name field, the first way of reading the name; the others after it
  // ("Juan De La Rosa" is "ROSA, Juan de la", then "LA ROSA, Juan de", then "DE LA ROSA, Juan").
  std::vector<std::string> stored;
  bool cut = false;  // the first reading is longer than the name field
};

// A name cell in the system's code page: a "\id" suffix and the marks of handedness and the Hall
// of Fame ("*", "#", "+", "?") dropped; "John Smith", "Smith, John", "John Smith Jr.", "Smith
// Jr., John", "Smith, John Jr." and "John Smith, Jr." (the suffix goes with the last name, as
// "JR.", "SR.", "II", "III", "IV"); the last name in capitals, the first name capitalised, by the
// code page's letters. No reading when the cell holds no name.
StatisticsName ReadStatisticsName(std::string_view cell);

// The first reading of ReadStatisticsName.
std::string StatisticsPlayerName(const std::string& written);

// The key that two forms of one name share: its letters and digits without accents, in
// capitals, the last name's apart from the first's ("RIDDLE, Jose" and "Riddle, José" give
// "RIDDLE,JOSE"). `withoutSuffix` leaves a "Jr." and the like out, for a player file that keeps
// a name without it.
std::string NameKey(std::string_view stored, bool withoutSuffix = false);

// Whether a name cell names a line of totals or averages rather than a player ("Team Totals",
// "League Average", "LgAvg per 600 PA", "Rank in 15 AL teams").
bool IsTotalsLine(std::string_view cell);

}  // namespace pn
