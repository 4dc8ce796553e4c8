/*
 * Does the innings, earned-run and batting arithmetic and adds up the points stored in play
 * records, all in fixed-point Currency. Points grow field by field through AddPoints, so a
 * record's sum is a whole number after every step. The three sums over records open the play file
 * through an index suited to their question, walk the entries sharing a key or key prefix, and
 * return 0 when the open fails. PLAYAMNT must run after the other elements are complete, because
 * it derives two elements from them.
 */
#include "league/points.h"

#include <cmath>

#include "league/players.h"
#include "league/roster.h"
#include "league/settings.h"
#include "store/scoped_open.h"

namespace pn {
namespace {
// Both ends belong to the loops below: 28 fields, as many as there are play types.
constexpr int kFirstPointsField = 35, kLastPointsField = 62;

// The value rounded to a whole number, an exact half to the even neighbour (BASIC's CINT).
int64_t roundHalfEven(Currency c) {
  const int64_t u = c.units(), s = Currency::kScale;
  int64_t q = u / s, r = u % s;
  // C++ division cuts towards zero, so a negative remainder is moved up: -2.5 becomes q = -3 with
  // half a unit left.
  if (r < 0) r += s, --q;  // floor division
  // On an exact half only an odd q goes up: 2.5 stays 2, 3.5 gives 4, and -2.5 goes from -3 to -2.
  if (r * 2 > s || (r * 2 == s && (q & 1) != 0)) ++q;
  return q;
}

// 3.3333 as single precision holds it, times 2^22: the float's exact value as an integer ratio.
const int64_t kThirdsFactor = static_cast<int64_t>(std::ldexp(static_cast<double>(3.3333f), 22));

// x times the single-precision factor, rounded half away from zero to four places.
Currency timesThirdsFactor(Currency x) {
  // Formed in 128 bits, since units times a factor of about 14 million could overflow 64 bits
  // before the division.
  const __int128 p = static_cast<__int128>(x.units()) * kThirdsFactor;
  const __int128 den = static_cast<__int128>(1) << 22;
  const __int128 a = p < 0 ? -p : p;
  // Half the divisor is added to the magnitude, the sign being put back afterwards, so negatives
  // also round away from zero. 0.2 gives 0.66666, hence 0.6667.
  const __int128 q = (a + den / 2) / den;
  return Currency::fromUnits(static_cast<int64_t>(p < 0 ? -q : q));
}

// An unreadable record counts as 0 here; the calling loops notice the failure through their
// ReadFaultWatch.
long pointsOf(RecordStore& store, int32_t record) {
  std::string text;
  int st = 0;
  if (!store.readRecord(slot::PlayFile, record, text, st)) return 0;
  return PlayRecordPoints(store, text);
}
}  // namespace

Currency AddInnings(Currency a, Currency b) {
  const Currency wa = Currency::fromInt(a.whole()), wb = Currency::fromInt(b.whole());
  // The digit after the point counts outs: 5.2 and 3.2 give 2 + 2 = 4 outs, which is one more
  // inning and a rest of 1, so 1 + 5 + 3 + 0.1 = 9.1.
  const int64_t ta = roundHalfEven((a - wa) * 10), tb = roundHalfEven((b - wb) * 10);
  const int64_t t = ta + tb;
  return Currency::fromInt(t / 3) + wa + wb + Currency::fromInt(t % 3) / Currency::fromInt(10);
}

Currency EarnedRunAverage(Currency earnedRuns, Currency innings) {
  if (innings.isZero()) return Currency();
  const Currency whole = Currency::fromInt(innings.whole());
  // 5.2 becomes 5 + 0.6667 = 5.6667 true innings.
  const Currency trueInnings = whole + timesThirdsFactor(innings - whole);
  return (earnedRuns * 9) / trueInnings;
}

Currency BattingAverage(Currency atBats, Currency singles, Currency doubles, Currency triples,
                        Currency homeRuns) {
  if (atBats.isZero()) return Currency();
  return (singles + doubles + triples + homeRuns) / atBats;
}

void PLAYAMNT(PlayAmounts& a) {
  namespace t = play_type;
  // The innings element must have been summed with AddInnings, as its decimal is read as thirds.
  a[t::EarnedRunAverage] = EarnedRunAverage(a[t::EarnedRuns], a[t::InningsPitched]);
  a[t::BattingAverage] =
      BattingAverage(a[t::AtBats], a[t::Singles], a[t::Doubles], a[t::Triples], a[t::HomeRuns]);
}

Currency AddPoints(Currency sum, Currency value) {
  // Rounding at each step makes the result depend on the steps: 0.5 added twice to 0 leaves 0, not
  // 1.
  return Currency::fromInt(roundHalfEven(sum + value));
}

long PlayRecordPoints(const RecordStore& store, const std::string& playRecord) {
  Currency sum;
  for (int f = kFirstPointsField; f <= kLastPointsField; ++f)
    sum = AddPoints(sum, Currency::fromText(store.fieldText(playRecord, slot::PlayFile, f)));
  return static_cast<long>(sum.whole());
}

long YTDPOINT(RecordStore& store, const std::string& name, int position, int firstWeek,
              int lastWeek) {
  ScopedOpen plays(store, slot::PlayFile, play_index::WeekPlayer);
  if (!plays.ok()) return 0;
  long total = 0;
  const ReadFaultWatch faults(store);
  for (int w = firstWeek; w <= lastWeek && !faults.met(); ++w) {
    const std::string key = PlayRecordKey(store, w, name, position);
    for (Found f = store.findKey(slot::PlayFile, play_index::WeekPlayer, key);
         f.found && f.key == key && !faults.met(); f = store.nextEntry(slot::PlayFile, play_index::WeekPlayer))
      total += pointsOf(store, f.record);
  }
  return total;
}

long PLYRPONT(RecordStore& store, const std::string& name, int position, WeeklyPoints& weekly) {
  // Cleared before the open, so a failed open also leaves zeros.
  weekly.fill(0);
  ScopedOpen plays(store, slot::PlayFile, play_index::PlayerWeeks);
  if (!plays.ok()) return 0;
  const std::string prefix =
      IndexKey(store, slot::PlayFile, play_index::PlayerWeeks, {TwoDigits(position), name});
  std::string text;
  int st = 0;
  for (Found f = store.seekKey(slot::PlayFile, play_index::PlayerWeeks, prefix);
       f.found && f.key.compare(0, prefix.size(), prefix) == 0;
       f = store.nextEntry(slot::PlayFile, play_index::PlayerWeeks)) {
    if (!store.readRecord(slot::PlayFile, f.record, text, st)) {
      if (ReadFailed(st)) break;  // the sum is short: its users watch the store's read faults
      continue;
    }
    const int w = FieldNumber(store.fieldText(text, slot::PlayFile, play_field::Week));
    // Keeps the index inside the array and element 0 at 0, so the total below can add up the whole
    // array.
    if (w < 1 || w >= static_cast<int>(weekly.size())) continue;
    // A second record of the same week carries on from the sum so far.
    Currency sum = Currency::fromInt(weekly[static_cast<size_t>(w)]);
    for (int field = kFirstPointsField; field <= kLastPointsField; ++field)
      sum = AddPoints(sum, Currency::fromText(store.fieldText(text, slot::PlayFile, field)));
    weekly[static_cast<size_t>(w)] = static_cast<long>(sum.whole());
  }
  long total = 0;
  for (long points : weekly) total += points;
  return total;
}

long PONTFUNC(RecordStore& store, int week, int franchise) {
  constexpr int k = play_index::WeekFranchiseStatusName;
  ScopedOpen plays(store, slot::PlayFile, k);
  if (!plays.ok()) return 0;
  // Week 3 and franchise 7 give "0307" followed by the starting status.
  const std::string prefix = TwoDigits(week) + TwoDigits(franchise) + lineup_status::Starting;
  long total = 0;
  const ReadFaultWatch faults(store);  // a record not read ends the sum, short
  for (Found f = store.seekKey(slot::PlayFile, k, prefix);
       f.found && f.key.compare(0, prefix.size(), prefix) == 0 && !faults.met(); f = store.nextEntry(slot::PlayFile, k))
    total += pointsOf(store, f.record);
  return total;
}

}  // namespace pn
