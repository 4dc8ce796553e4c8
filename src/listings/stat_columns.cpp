/*
 * Lays out the 14-figure rows shared by the season statistics reports, together with their
 * headings and the franchise block. StatHeading and PrintStatHalf depend on each other: the blanks
 * in the heading texts and the column arithmetic describe the same positions, so a change to one
 * needs the other. A player's row takes two calls in order, PrintStatPlayer leaving the line open
 * and PrintStatHalf ending it.
 */
#include "listings/stat_columns.h"

#include "league/league_files.h"
#include "league/schedule.h"
#include "listings/listing_frame.h"
#include "session/session.h"
#include "ui/report_text.h"

namespace pn {
namespace {

// One blank more before IP than in kDetailPitching, matching the start columns 38 and 37 in
// PrintStatHalf; IP ends at column 44 here and at 43 there.
constexpr const char* kHistoryPitching = "Player Name          MLB Team /  Lg       IP     K    BB    SV     W     L    HA    SO    ERA    CG    ER    NH";
constexpr const char* kDetailPitching = "Player Name          MLB Team /  Lg      IP     K    BB    SV     W     L    HA    SO    ERA    CG    ER    NH";
constexpr const char* kHitting = "Player Name          MLB Team / Lg     AVG    AB    1B    2B    3B    HR    GS    SB Walks   RBI    RS     E";

// A user-defined play type's name cut or padded to 5, right-justified in 6.
std::string UserColumn(const LeagueState& L, int t) {
  return rightJustify(leftJustify(L.playTypeNames[static_cast<size_t>(t)], 5), 6);
}

}  // namespace

std::string StatHeading(const LeagueState& L, bool pitching, StatLayout layout) {
  if (!pitching) return std::string(kHitting) + UserColumn(L, 27) + UserColumn(L, 28);
  return std::string(layout == StatLayout::FranchiseHistory ? kHistoryPitching : kDetailPitching) +
         UserColumn(L, 13) + UserColumn(L, 14);
}

void PrintStatHalf(ReportWriter& w, bool pitching, StatLayout layout, const StatHalfTexts& texts) {
  for (size_t i = 0; i < texts.size(); ++i) {
    const bool last = i + 1 == texts.size();
    if (!pitching) {
      w.printRight(38 + 6 * static_cast<int>(i), texts[i], 5, last);
      continue;
    }
    const int start = layout == StatLayout::FranchiseHistory ? 38 : 37;
    // IP in 7, seven counts in 5, ERA in 6, five counts in 5.
    int column = start, width = 5;
    // The last count before ERA ends at start + 48 and ERA fills start + 50 to start + 55, so with
    // start 37 ERA stands in columns 87 to 92.
    if (i == 0) width = 7;
    else if (i <= 7) column = start + 8 + 6 * static_cast<int>(i - 1);
    else if (i == 8) column = start + 50, width = 6;
    else column = start + 57 + 6 * static_cast<int>(i - 9);
    w.printRight(column, texts[i], width, last);
  }
}

void PrintStatPlayer(ReportWriter& w, const std::string& name, const std::string& team,
                     const std::string& league) {
  w.printColumn(1, name);
  w.printColumn(22, team);
  w.printColumn(34, league);
}

void PrintFranchiseBlock(Session& s, ReportWriter& w, int franchise, bool labelsWhenMissing) {
  FranchiseFile file(s.store, FranchiseIndex::Number);
  FranchiseRecord r;
  const Found e = file.find(FranchiseIndex::Number, franchise_key::Number(s.store, franchise));
  const bool found = e.found && file.read(e.record, r);
  // A failed read may have filled part of r, so the labels print from a blank record.
  if (!found) r = FranchiseRecord{};
  // An empty second text drops the comma as well.
  auto both = [](const std::string& one, const std::string& two) {
    return two.empty() ? one : one + ", " + two;
  };
  w.printColumn(1, "Franchise.: " + FranchiseNameOf(s.league, franchise), true);
  if (!found && !labelsWhenMissing) return;
  w.printColumn(1, "Owners....: " + both(r.owner1, r.owner2), true);
  w.printColumn(1, "Home Phone: " + both(r.home1, r.home2), true);
  w.printColumn(1, "Work Phone: " + both(r.work1, r.work2), true);
  w.printColumn(1, "Fax Phone.: " + both(r.fax1, r.fax2), true);
}

}  // namespace pn
