/*
 * Fills the week play layout's fields from a player and his quantities, then lets the store lay
 * them out as one record. A zero quantity is left blank unless it is a rate whose base quantity is
 * present.
 */
#include "league/download_record.h"

#include "league/point_rules.h"
#include "league/week_play.h"
#include "platform/text.h"

namespace pn {

std::string DownloadRecord(const RecordStore& store, const DownloadPlayer& p, const PlayAmounts& q) {
  constexpr int kSlot = slot::WeekPlayFile;
  // Field numbers start at 1, so one extra element lets them index directly.
  Fields f(static_cast<size_t>(week_play_field::Count) + 1);
  f[week_play_field::Team] = p.team;
  f[week_play_field::Name] = p.name;
  f[week_play_field::DeliveredPosition] = TwoDigits(p.position);
  f[week_play_field::DeliveredPositionCode] = p.positionCode;
  f[week_play_field::League] = p.league;
  f[week_play_field::TeamCode] = p.teamCode;
  f[week_play_field::TeamSortKey] = p.team;
  f[week_play_field::PositionNumber] = TwoDigits(p.position);
  f[week_play_field::PositionCode] = p.positionCode;
  // Counts are written when not zero; the innings' ERA and the at-bats' AVG always.
  const bool pitched = !q[play_type::InningsPitched].isZero(), batted = !q[play_type::AtBats].isZero();
  for (int t = 1; t <= kPlayTypes; ++t) {
    const Currency& v = q[static_cast<size_t>(t)];
    // A zero rate still means something once there are innings or at-bats: no earned runs in five
    // innings must appear as a zero ERA, not as a blank.
    const bool rate = (t == play_type::EarnedRunAverage && pitched) ||
                      (t == play_type::BattingAverage && batted);
    if (v.isZero() && !rate) continue;
    f[static_cast<size_t>(WeekPlayQuantityField(t))] = v.fixed(PointRuleDecimals(t));
  }
  std::string text = store.buildRecord(kSlot, f);
  // The flag byte is blanked last because buildRecord produces the whole text, first byte
  // included.
  text[0] = ' ';
  return text;
}

}  // namespace pn
