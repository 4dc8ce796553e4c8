#pragma once
// Player points and the statistic arithmetic that the play entry screen, the season statistics
// and the reports share: innings added in thirds, ERA and batting average, and the points sums
// over play records (a running sum rounded to a whole number after every addition).
#include <array>
#include <string>

#include "league/currency.h"
#include "store/record_store.h"

namespace pn {

// Play types 1..28 by number; element 0 is unused.
constexpr int kPlayTypes = 28;
using PlayAmounts = std::array<Currency, kPlayTypes + 1>;

namespace play_type {
constexpr int InningsPitched = 1, Strikeouts = 2, Walks = 3, HitsAllowed = 7, EarnedRunAverage = 9,
              EarnedRuns = 11, BattingAverage = 15, AtBats = 16, Singles = 17, Doubles = 18,
              Triples = 19, HomeRuns = 20;
}

// The user-defined play types (no standard statistic of the service fills them).
inline bool UserDefinedPlayType(int t) { return t == 13 || t == 14 || t == 27 || t == 28; }

// Innings are whole innings, a point and the further outs in thirds (5.2 is five and two
// thirds): 5.2 + 3.2 = 9.1, 5.1 + 3.2 = 9.0.
Currency AddInnings(Currency a, Currency b);
// Earned runs x 9 over the true innings (whole + thirds digit x single-precision 3.3333, the
// product rounded to four places); 0 without innings. 4 in 5.2 innings gives 6.3529.
Currency EarnedRunAverage(Currency earnedRuns, Currency innings);
// Hits (singles, doubles, triples and home runs) over at-bats; 0 without at-bats.
Currency BattingAverage(Currency atBats, Currency singles, Currency doubles, Currency triples,
                        Currency homeRuns);
// Sets ERA (element 9) and AVG (element 15) from the other elements.
void PLAYAMNT(PlayAmounts& amounts);

// A points sum's next step: the value added and the sum rounded to the nearest whole number,
// an exact half to the even neighbour.
Currency AddPoints(Currency sum, Currency value);
// The points of a play record (its text): fields 35 to 62 summed by AddPoints from 0.
long PlayRecordPoints(const RecordStore& store, const std::string& playRecord);

// These sums end at a play record or index entry that could not be read (the store showed the
// box): their callers watch the store's read faults (ReadFaultWatch).
// YTDPOINT: the player's points over the weeks first..last (play index 4 per week).
long YTDPOINT(RecordStore& store, const std::string& name, int position, int firstWeek,
              int lastWeek);
// PLYRPONT: the player's points week by week (weekly[w], weeks 1..26, every field added to its
// week by AddPoints) over all his play records (play index 5); returns their total.
using WeeklyPoints = std::array<long, 27>;
long PLYRPONT(RecordStore& store, const std::string& name, int position, WeeklyPoints& weekly);
// PONTFUNC: the franchise's starting points in the week, the points of its records of status
// "1" added up; the bench and the disabled list never count.
long PONTFUNC(RecordStore& store, int week, int franchise);

}  // namespace pn
