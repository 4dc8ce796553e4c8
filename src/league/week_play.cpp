#include "league/week_play.h"

#include "league/players.h"
#include "league/settings.h"
#include "store/scoped_open.h"

namespace pn {
namespace {
constexpr int kProgressColours = 3;
constexpr int kSlot = slot::WeekPlayFile;

// The fields of play types 1..28 in play-type order, as the program has always kept them.
constexpr const char* kQuantityFields = "09101112131415161718192062632122232425262728293031326465";
constexpr const char* kPlayQuantityFields = "11121314151617181920212263642324252627282930313233346566";
constexpr const char* kPointsFields = "34353637383940414243444558594647484950515253545556576061";

int tableEntry(const char* table, int playType) {
  if (playType < 1 || playType > 28) return 0;
  const char* p = table + 2 * (playType - 1);
  return (p[0] - '0') * 10 + (p[1] - '0');
}

std::string pointsText(int points) { return std::to_string(points); }

// A pass over the week play file in name order with the progress window and the Esc question.
// `visit` changes the record text and says whether it is to be written; a record whose keys
// changed is rewritten with its index entries. False when stopped or the file would not open.
template <typename Visit>
bool walkWeek(RecordStore& store, Dialogs& dialogs, const std::string& title, Visit visit) {
  constexpr int k = week_play_index::NamePosition;
  ScopedOpen week(store, kSlot);
  if (!week.ok()) return false;
  const long total = static_cast<long>(store.recordCount(kSlot)) + 1;
  const int box = dialogs.progressWindow(title, kProgressColours, true);
  // Changing keys of other indexes never moves this walk; the walk's own index keeps its keys.
  bool completed = true;
  long done = 0;
  std::string text;
  int st = 0;
  for (Found f = store.firstEntry(kSlot, k); f.found; f = store.nextEntry(kSlot, k)) {
    if (dialogs.abortRequested("Abort Process")) {
      completed = false;
      break;
    }
    dialogs.advanceProgress(box, total, ++done);
    if (!store.readRecord(kSlot, f.record, text, st) || text.empty() || text[0] == '~') continue;
    const std::string before = text;
    if (!visit(text) || text == before) continue;
    const Keys oldKeys = store.buildKeys(kSlot, before), newKeys = store.buildKeys(kSlot, text);
    int32_t record = f.record;
    if (store.writeRecord(kSlot, record, text, st) && oldKeys != newKeys)
      store.updateKeys(kSlot, oldKeys, newKeys, record, st);
  }
  dialogs.advanceProgress(box, total, total);
  dialogs.closeWindow(box);
  return completed;
}

Currency quantityOf(const RecordStore& store, const std::string& text, int playType) {
  return Currency::fromText(store.fieldText(text, kSlot, WeekPlayQuantityField(playType)));
}

int positionOf(const RecordStore& store, const std::string& text) {
  return FieldNumber(store.fieldText(text, kSlot, week_play_field::PositionNumber));
}
}  // namespace

int WeekPlayQuantityField(int t) { return tableEntry(kQuantityFields, t); }
int WeekPlayPointsField(int t) { return tableEntry(kPointsFields, t); }
int PlayFileQuantityField(int t) { return tableEntry(kPlayQuantityFields, t); }
int PlayFilePointsField(int t) {
  const int f = tableEntry(kPointsFields, t);
  return f == 0 ? 0 : f + 1;  // play-record points follow the week-play ones one field on
}
bool StandardPlayType(int t) { return t >= 1 && t <= 28 && t != 13 && t != 14 && t != 27 && t != 28; }

std::string DownloadFileName(int week) { return "PNXPLAY." + std::to_string(week); }
std::string WeekPlayName(int week) { return "PLAY" + TwoDigits(week); }

void SetWeekPlayFile(RecordStore& store, int week) {
  const std::string name = WeekPlayName(week);
  if (store.entry(kSlot).name == name) return;
  store.closeFile(kSlot);
  store.table()[kSlot].name = name;
}

bool AssignStandardPoints(RecordStore& store, Dialogs& dialogs, const LeagueState& league,
                          int week) {
  SetWeekPlayFile(store, week);
  PointRuleBook rules;
  rules.load(store);
  ScopedOpen players(store, slot::PlayerFile, player_index::NamePosition);
  const int method = league.scoringMethod;
  return walkWeek(store, dialogs, "Verifying Player Roster and Assigning Player Points",
                  [&](std::string& text) {
    const int position = positionOf(store, text);
    if (!FindPlayer(store, store.fieldText(text, kSlot, week_play_field::Name), position).found)
      store.setField(text, kSlot, week_play_field::Match, kUnmatched);
    for (int t = 1; t <= 28; ++t) {
      if (!StandardPlayType(t)) continue;
      const PointsResult r = rules.points(method, position, t, quantityOf(store, text, t));
      store.setField(text, kSlot, WeekPlayPointsField(t), pointsText(r.points));
    }
    return true;
  });
}

bool ScoreWeekPlays(RecordStore& store, Dialogs& dialogs, const LeagueState& league, int week) {
  SetWeekPlayFile(store, week);
  PointRuleBook rules;
  rules.load(store);
  const int method = league.scoringMethod;
  return walkWeek(store, dialogs, "Scoring Plays for Week " + std::to_string(week),
                  [&](std::string& text) {
    const int position = positionOf(store, text);
    bool changed = false;
    for (int t = 1; t <= 28; ++t) {
      const int field = WeekPlayPointsField(t);
      if (!Currency::fromText(store.fieldText(text, kSlot, field)).isZero()) continue;
      const PointsResult r = rules.points(method, position, t, quantityOf(store, text, t));
      if (r.points == 0) continue;
      store.setField(text, kSlot, field, pointsText(r.points));
      changed = true;
    }
    return changed;
  });
}

bool ZeroWeekPoints(RecordStore& store, Dialogs& dialogs, int week) {
  SetWeekPlayFile(store, week);
  return walkWeek(store, dialogs, "Zeroing Point Assignments for Week " + std::to_string(week),
                  [&](std::string& text) {
    for (int t = 1; t <= 28; ++t) store.setField(text, kSlot, WeekPlayPointsField(t), "");
    return true;
  });
}

}  // namespace pn
