#include "data/demo/demo_statistics.h"

#include <algorithm>
#include <cstdint>

#include "league/currency.h"
#include "league/download_record.h"
#include "league/point_rules.h"
#include "league/points.h"
#include "league/week_play.h"
#include "platform/text.h"

namespace pn {
namespace {
constexpr uint64_t kSeed = 0x50454E4E414E54ULL;  // fixed: the demo files never change

// splitmix64: a small generator whose stream is fixed by its seed.
class Generator {
 public:
  explicit Generator(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. n - 1
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  // Successes in n tries of the given chance (in thousandths).
  int tries(int n, int perMille) {
    int k = 0;
    for (int i = 0; i < n; ++i) k += below(1000) < perMille;
    return k;
  }

 private:
  uint64_t state_;
};

using Quantities = PlayAmounts;  // by play type

// Outs as innings: whole innings, a point and the thirds.
Currency inningsOf(int outs) {
  return Currency::fromInt(outs / 3) + Currency::fromUnits((outs % 3) * 1000);
}

// A pitcher's week: starters (two of every five pitchers) make one or two starts, relievers a few
// short appearances; closers (one pitcher in ten) collect the saves. False when he did not pitch.
bool pitcherWeek(Generator& g, const DemoPlayer& p, Quantities& q) {
  const bool starter = p.index % 5 < 2, closer = p.index % 10 == 7;
  int outs = 0, wins = 0, losses = 0, saves = 0, complete = 0, shutouts = 0, noHitters = 0;
  int hits = 0, earned = 0;
  const int outings = starter ? 1 + g.chance(30) : g.below(5);
  for (int i = 0; i < outings; ++i) {
    const int o = starter ? 12 + g.below(13) : 1 + g.below(5);
    int h = g.tries(o, 290), er = std::min(h, g.tries(o, 140));
    if (starter && o >= 27 && g.chance(3)) h = 0, er = 0, ++noHitters;
    outs += o, hits += h, earned += er;
    if (starter && o >= 27) ++complete, shutouts += er == 0;
    if (starter) {
      const int r = g.below(100);
      wins += r < 45, losses += r >= 45 && r < 80;
    } else if (closer && g.chance(55)) {
      ++saves;
    } else if (g.chance(8)) {
      g.chance(50) ? ++wins : ++losses;
    }
  }
  if (outs == 0) return false;
  using namespace play_type;
  q[InningsPitched] = inningsOf(outs);
  q[2] = Currency::fromInt(g.tries(outs, 300));         // strikeouts
  q[Walks] = Currency::fromInt(g.tries(outs, 120));     // walks allowed
  q[4] = Currency::fromInt(saves);
  q[5] = Currency::fromInt(wins);
  q[6] = Currency::fromInt(losses);
  q[HitsAllowed] = Currency::fromInt(hits);
  q[8] = Currency::fromInt(shutouts);
  q[10] = Currency::fromInt(complete);
  q[EarnedRuns] = Currency::fromInt(earned);
  q[12] = Currency::fromInt(noHitters);
  PLAYAMNT(q);
  return true;
}

// A hitter's week: five to seven games of three or four at-bats, hits at about .260 split into
// singles, doubles, triples and home runs; catchers and infielders make most of the errors.
void hitterWeek(Generator& g, const DemoPlayer& p, Quantities& q) {
  const int games = 5 + g.below(3);
  int atBats = 0;
  for (int i = 0; i < games; ++i) atBats += 3 + g.chance(50);
  if (p.position == 8 && g.chance(20)) atBats -= 3;  // the designated hitter sits one out
  const int power = 40 + (p.index % 7) * 20;          // home runs in a thousand hits' worth
  int singles = 0, doubles = 0, triples = 0, homers = 0;
  for (int i = 0, hits = g.tries(atBats, 255 + p.index % 60); i < hits; ++i) {
    const int r = g.below(1000);
    if (r < power) ++homers;
    else if (r < power + 30) ++triples;
    else if (r < power + 230) ++doubles;
    else ++singles;
  }
  using namespace play_type;
  q[AtBats] = Currency::fromInt(atBats);
  q[Singles] = Currency::fromInt(singles);
  q[Doubles] = Currency::fromInt(doubles);
  q[Triples] = Currency::fromInt(triples);
  q[HomeRuns] = Currency::fromInt(homers);
  q[21] = Currency::fromInt(homers > 0 && g.chance(4));         // grand slams
  q[22] = Currency::fromInt(g.tries(games, p.position == 7 ? 120 : 40));  // stolen bases
  q[23] = Currency::fromInt(g.tries(atBats, 90));               // walks
  q[24] = Currency::fromInt(homers + g.tries(atBats, 90));      // runs batted in
  q[25] = Currency::fromInt(homers + g.tries(atBats, 100));     // runs scored
  q[26] = Currency::fromInt(g.tries(games, p.position >= 2 && p.position <= 6 ? 60 : 15));  // errors
  PLAYAMNT(q);
}
}  // namespace

std::vector<DemoPlayer> DemoUnknownPlayers() {
  // Names the shipped pool never uses: call-ups the player file has not heard of yet.
  struct Invented {
    const char *name, *code, *team, *league, *teamCode;
    int position;
  } invented[] = {
      {"QUARRY, Ansel", "P", "Orioles", "AL", "BAL", 1},
      {"VANTONGEREN, Piet", "P", "Cubs", "NL", "CHC", 1},
      {"ZELLWEGER, Otto", "C", "Twins", "AL", "MIN", 2},
      {"UMBERGER, Lonnie", "SS", "Expos", "NL", "MON", 6},
      {"XANDER, Bo", "OF", "Rangers", "AL", "TEX", 7},
      {"YOUNGBLOOD, Tex", "OF", "Padres", "NL", "SD", 7},
  };
  std::vector<DemoPlayer> out;
  int i = 9000;
  for (const Invented& p : invented)
    out.push_back({p.name, p.code, p.team, p.league, p.teamCode, p.position, i++});
  return out;
}

std::vector<std::string> DemoWeekRecords(const RecordStore& store, const std::vector<DemoPlayer>& players,
                                         int week) {
  std::vector<std::string> records;
  for (const DemoPlayer& p : players) {
    // Each player's week has a stream of its own: the same figures whatever else changes.
    Generator g(kSeed ^ (static_cast<uint64_t>(week) << 32) ^
                (static_cast<uint64_t>(p.index) * 2654435761ULL));
    if (g.chance(6)) continue;  // injured, rested or not called on this week
    Quantities q{};
    if (p.position == 1) {
      if (!pitcherWeek(g, p, q)) continue;
    } else {
      hitterWeek(g, p, q);
    }
    records.push_back(
        DownloadRecord(store, {p.name, p.positionCode, p.team, p.league, p.teamCode, p.position}, q));
  }
  return records;
}

}  // namespace pn
