#pragma once
// What every report routine is given: where the output goes, the ending week, the paper, the
// franchise totals, the visit's work files and the answers of the report's questions.
#include <array>
#include <cstdint>
#include <string>

#include "league/franchise_totals.h"

namespace pn {

class Session;

// A bit string of 10 bytes (80 bits): bit n is in byte n / 8 under the mask 128 >> (n % 8), so
// bit 0 is the high bit of the first byte. The weekly report set and the chosen positions.
struct ReportBits {
  std::array<uint8_t, 10> bytes{};
  bool test(int n) const {
    return n >= 0 && n < 80 && (bytes[static_cast<size_t>(n / 8)] & (128 >> (n % 8))) != 0;
  }
  void set(int n, bool on = true) {
    if (n < 0 || n >= 80) return;
    const auto mask = static_cast<uint8_t>(128 >> (n % 8));
    uint8_t& b = bytes[static_cast<size_t>(n / 8)];
    b = static_cast<uint8_t>(on ? (b | mask) : (b & ~mask));
  }
  bool operator==(const ReportBits&) const = default;
};

// Yes/no answers as the choice window numbers them.
namespace answer {
constexpr int Yes = 1, No = 2;
}

// The answers of the questions asked before a report; each report reads the ones it asked.
struct ReportAnswers {
  int reflectPlayoffs = answer::No;   // 2, 3, 4, 6, 30, 31 (the schedules print nothing for
                                      // another number)
  bool showZeroPointPlays = false;    // 4
  std::string scoringKinds = "1";     // 8: "1" ranges, "2" increments, "12" both
  int includeDrafted = answer::No;    // 16
  int league = 3;                     // 16, 18, 19, 20, 28, 29: 1 American, 2 National, 3 both
  int order = 1;                      // 16: 1 position, 2 MLB team; 18, 25: 1 name, 2 position;
                                      // the play edit report: 1 name, 2 position, 3 MLB team
  int labelLayout = 1;                // 23: 1 one column, 2 two columns
  bool showZeroValues = true;         // 25
  ReportBits positions{};             // 19, 28: bit p for position p
  int firstWeek = 0, secondWeek = 0;  // 32: the ending week (or the one before) and the next
  bool operator==(const ReportAnswers&) const = default;
};

// The work files that reports build once and later runs reuse, each with the flag that says it
// is built. Which report builds which, and when a flag is cleared, is the report table's.
enum class ReportWork {
  TopTwenty,         // TOP20WK.RPT
  TopFortyPoints,    // TOP40PT.RPT
  TopFortyStats,     // TOP40ST.RPT and TOP40ST.DAT
  ValueRanking,      // PLYRVALU.RPT
  DraftedDetail,     // DRFTSTAT
  UndraftedDetail,   // NDRFSTAT
  FranchiseHistory,  // FRANHIST
  ScoringPlays,      // SCORPLAY
  MlbRosterTeams,    // RSTRTEAM
  Count
};

// A work file's flag: built, and for the answer it was built for (the league of the Top 40
// files, the show-zero answer of SCORPLAY; 0 where no answer counts), so a different answer
// builds it again.
struct WorkBuild {
  bool built = false;
  int answer = 0;
  bool current(int forAnswer = 0) const { return built && answer == forAnswer; }
  void done(int forAnswer = 0) { built = true, answer = forAnswer; }
};

// What a visit of the report menu (or one dialog of the setup menus) builds once and later
// reports reuse.
struct ReportVisit {
  std::array<WorkBuild, static_cast<size_t>(ReportWork::Count)> builds{};
  bool graphicsAvailable = true;  // the graphics check at entry, for the two graphs

  WorkBuild& operator[](ReportWork w) { return builds[static_cast<size_t>(w)]; }
  const WorkBuild& operator[](ReportWork w) const { return builds[static_cast<size_t>(w)]; }
};

// What every report routine is given, by the report menu, `--report` and the setup and schedule
// menus alike.
struct ReportRunContext {
  int device = 2;               // OutputDevice: 1 printer, 2 screen, 3 disk
  std::string outputFile;       // the report file of screen and disk output (league directory)
  std::string weekText = "01";  // the ending week, two digits (the current week's from the setup
                                // and schedule menus)
  int paperSize = 1;            // 1 8 1/2 x 11, 2 14 x 11
  int printerKind = 1;          // 1 ordinary, 2 laser
  int copy = 1;                 // which copy of a printer run this is (1 = the first)
  FranchiseTotalsTable* totals = nullptr;  // the visit's table; a report may re-order it
  ReportVisit* visit = nullptr;            // none: every work file is built for this run alone
  ReportAnswers answers;
};

// A report routine: true when it ran to its end, false when it was cancelled or had nothing
// to print.
using ReportRoutine = bool (*)(Session& session, const ReportRunContext& context);

// The visit's flag of a work file, or `own` (cleared) when the context has no visit.
inline WorkBuild& WorkBuildOf(const ReportRunContext& c, ReportWork w, WorkBuild& own) {
  if (c.visit) return (*c.visit)[w];
  own = WorkBuild{};
  return own;
}

}  // namespace pn
