/*
 * Works out the start date of a season and stores it as text in one record of the settings file.
 * The overload that takes a directory opens "DEFINE.DAT" and hands over to the one that takes an
 * open DefineFile, which does the writing. An empty date is the sign of a year out of range, and
 * both overloads test for it before they touch the file.
 */
#include "data/season_start.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "store/define_file.h"

namespace pn {
namespace {
constexpr int kSeasonStartRecord = 42;
}  // namespace

std::string SeasonStartText(int year) {
  if (year < kFirstSeasonYear || year > kLastSeasonYear) return "";
  using namespace std::chrono;
  // April 2000 began on a Saturday, so its Sundays are the 2nd, the 9th and so on, and the text is
  // "04/09/00". The type is written std::chrono::year because the parameter hides the short name.
  const year_month_day day{year_month_weekday{std::chrono::year{year} / April / Sunday[2]}};
  char text[16];
  std::snprintf(text, sizeof text, "%02u/%02u/%02d", static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()), year % 100);
  return text;
}

namespace {
// True means refused, with the message set.
bool YearRefused(int year, std::string& message) {
  if (!SeasonStartText(year).empty()) return false;
  message = "the season year must be from " + std::to_string(kFirstSeasonYear) + " to " +
            std::to_string(kLastSeasonYear);
  return true;
}
}  // namespace

int WriteSeasonStart(const std::string& dir, int year, std::string& message) {
  if (YearRefused(year, message)) return 1;
  const std::string path = (std::filesystem::path(dir) / "DEFINE.DAT").string();
  DefineFile define;
  if (const int st = define.open(path, false); st != 0) {
    message = "cannot open " + path + " (error " + std::to_string(st) + ")";
    return 1;
  }
  return WriteSeasonStart(define, year, message);
}

int WriteSeasonStart(DefineFile& define, int year, std::string& message) {
  if (YearRefused(year, message)) return 1;
  const std::string text = SeasonStartText(year);
  // The date is reported as set only when both the write and the flush succeed.
  if (!define.write(kSeasonStartRecord, text) || !define.flush()) {
    message = "cannot write the season start date to " + define.path();
    return 1;
  }
  message = "season start " + text;
  return 0;
}

}  // namespace pn
