#pragma once
// What the report menu hands every report routine: where the output goes, the ending week, the
// paper, the franchise totals and the answers of the report's questions.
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

// The answers of the questions asked before a report; each report reads the ones it asked.
struct ReportAnswers {
  bool reflectPlayoffs = false;     // 2, 3, 4, 6, 30, 31
  bool showZeroPointPlays = false;  // 4
  std::string scoringKinds = "1";   // 8: "1" ranges, "2" increments, "12" both
  int includeDrafted = 2;           // 16: 1 yes, 2 no
  int league = 3;                   // 16, 18, 19, 20, 28, 29: 1 American, 2 National, 3 both
  int order = 1;                    // 16: 1 position, 2 MLB team; 18, 25: 1 name, 2 position
  int labelLayout = 1;              // 23: 1 one column, 2 two columns
  bool showZeroValues = true;       // 25
  ReportBits positions;             // 19, 28: bit p for position p
  int firstWeek = 0, secondWeek = 0;  // 32: the ending week (or the one before) and the next
};

// A work file built for a league answer (1 American, 2 National, 3 both): built again when the
// answer differs from the one it was built for.
struct LeagueBuild {
  bool built = false;
  int league = 0;
  bool current(int answer) const { return built && league == answer; }
  void done(int answer) { built = true, league = answer; }
};

// What a visit of the report menu builds once and later reports of the visit reuse. Every work
// file's flag lives here, so a change of the ending week clears those of the week in one place.
struct ReportVisit {
  bool topTwentyBuilt = false;        // TOP20WK.RPT, for the ending week
  LeagueBuild topFortyPoints;         // TOP40PT.RPT
  LeagueBuild topFortyStats;          // TOP40ST.RPT and TOP40ST.DAT
  bool valueRankingBuilt = false;     // PLYRVALU.RPT
  bool draftedDetailBuilt = false;    // DRFTSTAT
  bool undraftedDetailBuilt = false;  // NDRFSTAT
  bool franchiseHistoryBuilt = false;  // FRANHIST
  bool scoringPlaysBuilt = false;     // SCORPLAY, for the show-zero answer below
  bool scoringPlaysShowZero = false;
  bool graphicsAvailable = true;      // the graphics check at entry, for the two graphs

  // The work files that hold one week's figures are built again for the new ending week.
  void endingWeekChanged() {
    topTwentyBuilt = draftedDetailBuilt = undraftedDetailBuilt = franchiseHistoryBuilt =
        scoringPlaysBuilt = false;
  }
};

struct ReportRunContext {
  int device = 2;               // OutputDevice: 1 printer, 2 screen, 3 disk
  std::string outputFile;       // the report file of screen and disk output (league directory)
  std::string weekText = "01";  // the ending week, two digits
  int paperSize = 1;            // 1 8 1/2 x 11, 2 14 x 11
  int printerKind = 1;          // 1 ordinary, 2 laser
  int copy = 1;                 // which copy of a printer run this is (1 = the first)
  FranchiseTotalsTable* totals = nullptr;  // the visit's table; a report may re-order it
  ReportVisit* visit = nullptr;
  ReportAnswers answers;
};

// A report routine: true when it ran to its end, false when it was cancelled or had nothing
// to print.
using ReportRoutine = bool (*)(Session& session, ReportRunContext& context);

}  // namespace pn
