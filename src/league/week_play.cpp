#include "league/week_play.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <limits>

#include "league/players.h"
#include "platform/dbf.h"
#include "platform/file_copy.h"
#include "platform/file_stamp.h"
#include "platform/input_file.h"
#include "platform/late_release.h"
#include "platform/status.h"
#include "league/settings.h"
#include "store/scoped_open.h"

namespace pn {
namespace {
constexpr int kProgressColours = 3;
constexpr int kSlot = slot::WeekPlayFile;

// The fields of play types 1..28 in play-type order, as the program has always kept them.
constexpr const char* kQuantityFields = "09101112131415161718192062632122232425262728293031326465";
// The distance to the week-play fields is not constant: types 1 to 12 and 15 to 26 lie two fields
// further on (type 1: 9 and 11), while 13, 14, 27 and 28 lie one further on (type 13: 62 and 63).
// That is why quantities need two tables.
constexpr const char* kPlayQuantityFields = "11121314151617181920212263642324252627282930313233346566";
constexpr const char* kPointsFields = "34353637383940414243444558594647484950515253545556576061";

// Each entry is two digits, so type t starts at character 2 * (t - 1). Type 15 in kQuantityFields
// reads characters 28 and 29, "21", and gives field 21. Outside 1..28 the result is 0, which no
// play type has as its field.
int tableEntry(const char* table, int playType) {
  if (playType < 1 || playType > 28) return 0;
  const char* p = table + 2 * (playType - 1);
  return (p[0] - '0') * 10 + (p[1] - '0');
}

std::string pointsText(int points) { return std::to_string(points); }

// A pass over the week play file in name order with the progress window and the Esc question.
// `visit` changes the record text and says whether it is to be written; a record whose keys
// changed is rewritten with its index entries. False when stopped, when the file would not open
// or a record or the index could not be read (the pass stops there). The bar counts the records,
// and one step more when `extraStep` (the points passes).
template <typename Visit>
bool walkWeek(RecordStore& store, Dialogs& dialogs, const std::string& title, bool extraStep, Visit visit) {
  constexpr int k = IndexNumber(WeekPlayIndex::NamePosition);
  ScopedOpen week(store, kSlot);
  if (!week.ok()) return false;
  const long total = static_cast<long>(store.recordCount(kSlot)) + (extraStep ? 1 : 0);
  const int box = dialogs.progressWindow(title, kProgressColours, true);
  // Changing keys of other indexes never moves this walk; the walk's own index keeps its keys.
  bool completed = true;
  long done = 0;
  std::string text;
  int st = 0;
  const ReadFaultWatch faults(store);  // the visit's own look-ups too
  Found f = store.firstEntry(kSlot, k);
  for (; f.found; f = store.nextEntry(kSlot, k)) {
    if (dialogs.abortRequested("Abort Process")) {
      completed = false;
      break;
    }
    dialogs.advanceProgress(box, total, ++done);
    if (!store.readRecord(kSlot, f.record, text, st)) {
      if (ReadFailed(st)) {
        completed = false;
        break;
      }
      continue;
    }
    if (text[0] == '~') continue;
    const std::string before = text;
    const bool changed = visit(text) && text != before;
    if (faults.met()) {
      completed = false;
      break;
    }
    if (!changed) continue;
    int32_t record = f.record;
    // A write that failed (the store showed it) ends the walk as not completed. Most passes
    // change no key's bytes: their keys are not built.
    if (!store.writeRecord(kSlot, record, text, st) ||
        (!store.sameKeys(kSlot, before, text) &&
         !store.updateKeys(kSlot, store.buildKeys(kSlot, before), store.buildKeys(kSlot, text), record, st))) {
      completed = false;
      break;
    }
  }
  if (f.fault()) completed = false;
  dialogs.advanceProgress(box, total, total);
  dialogs.closeWindow(box);
  return completed;
}

Currency quantityOf(const RecordStore& store, const std::string& text, int playType) {
  return Currency::fromText(store.fieldView(text, kSlot, WeekPlayQuantityField(playType)));
}

int positionOf(const RecordStore& store, const std::string& text) {
  return FieldNumber(store.fieldText(text, kSlot, week_play_field::PositionNumber));
}
}  // namespace

int WeekPlayQuantityField(int t) { return tableEntry(kQuantityFields, t); }
int WeekPlayPointsField(int t) { return tableEntry(kPointsFields, t); }
int PlayFileQuantityField(int t) { return tableEntry(kPlayQuantityFields, t); }
int PlayFilePointsField(int t) {
  // Type 13 has its points in week-play field 58 and play field 59. The 0 of an invalid type must
  // stay 0, since adding one would turn it into field 1, the record flag.
  const int f = tableEntry(kPointsFields, t);
  return f == 0 ? 0 : f + 1;  // play-record points follow the week-play ones one field on
}
// Works out all offsets once from the two catalogue layouts, giving two copies per play type, 56
// in all. A posting object therefore fits only records of the layouts the store had when it was
// built.
StatisticsPosting::StatisticsPosting(const RecordStore& store) {
  const CatalogueEntry& week = store.entry(kSlot);
  const CatalogueEntry& play = store.entry(slot::PlayFile);
  auto add = [&](int from, int to) {
    // Catalogue starts count from 1 and string offsets from 0, hence the minus one.
    const auto at = [](const CatalogueEntry& e, int f) { return static_cast<size_t>(e.starts[static_cast<size_t>(f)] - 1); };
    const auto width = [](const CatalogueEntry& e, int f) { return static_cast<size_t>(e.widths[static_cast<size_t>(f)]); };
    // `taken` is the smaller of the two widths. From a 6-character field into one of 4, only the
    // first 4 characters are copied, so a copy cannot run into the next play field.
    copies_.push_back({at(week, from), at(play, to), width(play, to), std::min(width(week, from), width(play, to))});
  };
  for (int t = 1; t <= kPlayTypes; ++t) {
    add(WeekPlayQuantityField(t), PlayFileQuantityField(t));
    add(WeekPlayPointsField(t), PlayFilePointsField(t));
  }
  // The check for gaps needs the copies in order of their place in the play record, whereas
  // copies_ is in play-type order. The two tables together name play fields 11 to 66 once each, so
  // the places tile whenever those fields adjoin.
  std::vector<Copy> places = copies_;
  std::sort(places.begin(), places.end(), [](const Copy& a, const Copy& b) { return a.to < b.to; });
  tiled_ = !places.empty();
  for (size_t i = 1; tiled_ && i < places.size(); ++i) tiled_ = places[i].to == places[i - 1].to + places[i - 1].width;
  if (tiled_) begin_ = places.front().to, end_ = places.back().to + places.back().width;
}

void StatisticsPosting::post(const std::string& weekText, std::string& playText) const {
  // The single blanking is allowed only if nothing but copied fields lies between begin_ and end_;
  // otherwise it would wipe other data of the play record. A play text shorter than end_ takes the
  // field-by-field way below.
  if (tiled_ && end_ <= playText.size()) {  // 56 fields of a few characters, for every record
    char* out = playText.data();
    std::memset(out + begin_, ' ', end_ - begin_);
    for (const Copy& c : copies_) {
      // A week text that ends early gives fewer characters, or none when the field starts beyond
      // its end; the rest of the play field stays blank.
      const size_t n = c.from < weekText.size() ? std::min(c.taken, weekText.size() - c.from) : 0;
      const char* in = weekText.data() + c.from;
      for (size_t i = 0; i < n; ++i) out[c.to + i] = in[i];
    }
    return;
  }
  for (const Copy& c : copies_) {
    // A field that does not fit whole into the play text is left as it was, so posting never
    // changes the text's length.
    if (c.to + c.width > playText.size()) continue;
    const size_t n = c.from < weekText.size() ? std::min(c.taken, weekText.size() - c.from) : 0;
    if (n > 0) std::memcpy(playText.data() + c.to, weekText.data() + c.from, n);
    // Blanks the rest of the field, or digits of an earlier, longer value would remain behind the
    // new one.
    std::memset(playText.data() + c.to + n, ' ', c.width - n);
  }
}

bool StandardPlayType(int t) { return t >= 1 && t <= 28 && t != 13 && t != 14 && t != 27 && t != 28; }

std::string DownloadFileName(int week) { return "PNXPLAY." + std::to_string(week); }
std::string WeekPlayName(int week) { return "PLAY" + TwoDigits(week); }

void SetWeekPlayFile(RecordStore& store, int week) {
  const std::string name = WeekPlayName(week);
  // When the entry already names this week the file stays open if it was open. Callers that need
  // it closed must therefore call closeFile themselves after this.
  if (store.entry(kSlot).name == name) return;
  // The close comes before the renaming, while the entry still carries the name under which the
  // file was opened.
  store.closeFile(kSlot);
  store.table()[kSlot].name = name;
}

std::string DownloadFilePath(const RecordStore& store, int week) {
  const std::string name = DownloadFileName(week);
  const std::string found = FindFileIgnoringCase(store.path("."), name);
  return store.path(found.empty() ? name : found);
}

void StampWeekPlayFile(RecordStore& store, int week) {
  SetWeekPlayFile(store, week);
  store.closeFile(kSlot);
  const std::optional<int64_t> stamp = FileStamp(DownloadFilePath(store, week));
  const std::string data = store.path(store.entry(kSlot).dataFileName());
  std::error_code ec;
  if (stamp && std::filesystem::exists(data, ec)) SetFileStamp(data, *stamp);
}

std::string DownloadFileFault(const std::string& path) {
  if (std::string why = InputFileFault(path); !why.empty()) return why;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return "it cannot be read";
  if (size == 0) return "the file is empty";
  // Read only: a file refused must stay as it came, so that what was wrong can still be seen
  // (an open for writing would cut a partial record and set the header's count at its close).
  DbfFile file;
  const int st = file.openReadOnly(path);
  if (st == status::DamagedFile) return "it is not a dBASE data file";
  if (st != status::Ok) return "it cannot be read (error " + std::to_string(st) + ")";
  if (file.recordLength() != kWeekPlayRecordLength)
    return "its records are " + std::to_string(file.recordLength()) + " bytes long, not " +
           std::to_string(kWeekPlayRecordLength);
  CatalogueEntry layout;
  layout.setFieldWidths(fixedFieldWidths(kSlot));
  const std::vector<int> want(layout.widths.begin() + 2, layout.widths.end());  // after the flag
  const std::vector<int>& have = file.fieldWidths();
  if (have.size() != want.size())
    return "it has " + std::to_string(have.size()) + " fields, not " + std::to_string(want.size());
  for (size_t i = 0; i < want.size(); ++i)
    if (have[i] != want[i])
      return "its field " + std::to_string(i + 1) + " is " + std::to_string(have[i]) +
             " characters wide, not " + std::to_string(want[i]);
  // The records begin where the header says: after the field descriptors and their end mark
  // (one more byte, which some writers add, is allowed). Anywhere else they would be read out
  // of place.
  const int headerNeeds = 32 * (int(want.size()) + 1) + 1;  // 32 bytes fixed, 32 a field, the mark
  if (file.headerLength() != headerNeeds && file.headerLength() != headerNeeds + 1)
    return "its header is " + std::to_string(file.headerLength()) + " bytes long, not " +
           std::to_string(headerNeeds);
  // Whole records, perhaps the end mark after them: any other bytes are a record cut short or
  // something that is no record.
  if (file.partialBytes() > 0)
    return "it ends inside a record (" + std::to_string(file.partialBytes()) +
           " bytes after record " + std::to_string(file.count()) + ")";
  const std::string counts = "its header counts " + std::to_string(file.headerCount()) +
                             " records, it holds " + std::to_string(file.count());
  if (file.headerCount() > file.count()) return "it is cut short: " + counts;
  if (file.headerCount() < file.count()) return counts;
  return "";
}

int WriteDownloadFile(const std::string& path, const std::vector<std::string>& records) {
  CatalogueEntry layout;
  layout.setFieldWidths(fixedFieldWidths(kSlot));
  DbfFile file;
  int st = file.create(path, std::vector<int>(layout.widths.begin() + 2, layout.widths.end()),
                       false, DbfDate{});
  for (size_t i = 0; st == status::Ok && i < records.size(); ++i) st = file.write(0, records[i]);
  // The file is closed even after a failed write. The first failure is the one returned, and a
  // failing close is reported only when everything before it went well.
  const int closed = file.isOpen() ? file.close() : status::Ok;
  return st != status::Ok ? st : closed;
}

void DeleteWeekPlayFiles(RecordStore& store, int week, LateReleases& later) {
  SetWeekPlayFile(store, week);
  store.removeFiles(kSlot, &later);  // in a step, at its end
}

void DeleteWeekPlayFiles(RecordStore& store, int week) {
  LateReleases later;  // a week's files are large: their blocks are freed on a thread of their own
  DeleteWeekPlayFiles(store, week, later);
}

namespace {
// The purge's frame: nothing when the week has no play file, else its busy window, and an error
// box when the transfer to the download file fails.
template <typename Transfer>
bool purgeWith(RecordStore& store, Dialogs& dialogs, int week, Transfer transfer) {
  if (!store.settleSteps()) return false;  // the file moves outside the store
  SetWeekPlayFile(store, week);
  store.closeFile(kSlot);
  const std::string data = store.entry(kSlot).dataFileName();
  std::error_code ec;
  if (!std::filesystem::exists(store.path(data), ec)) return false;
  const int box = dialogs.messageBox("Purging Play File", 3, true);
  LateReleases later;
  const int st = transfer(store.path(data), DownloadFilePath(store, week), later);
  if (box != 0) dialogs.closeWindow(box);
  if (st != status::Ok)
    dialogs.errorBox("ERROR " + std::to_string(quotedStatus(st)) + " COPYING " + data + " TO " +
                         DownloadFileName(week) + diskFullLine(st, true),
                     2);
  return st == status::Ok;
}
}  // namespace

bool PurgeWeekPlayFile(RecordStore& store, Dialogs& dialogs, int week) {
  return purgeWith(store, dialogs, week, [&](const std::string& from, const std::string& to, LateReleases& later) {
    // The clean-up runs only after a successful move, so a failed one leaves the play file and its
    // indexes in place. The status returned is the move's alone.
    const int st = MoveFileThrough(from, to, 2048, true, &later);
    if (st == status::Ok) DeleteWeekPlayFiles(store, week, later);
    return st;
  });
}

bool ArchiveWeekPlayFile(RecordStore& store, Dialogs& dialogs, int week) {
  return purgeWith(store, dialogs, week, [](const std::string& from, const std::string& to, LateReleases& later) {
    return LinkFileThrough(from, to, 2048, &later);
  });
}

bool AssignStandardPoints(RecordStore& store, Dialogs& dialogs, const LeagueState& league,
                          int week) {
  SetWeekPlayFile(store, week);
  PointRuleBook rules;
  if (!rules.load(store)) return false;
  ScopedOpen players(store, slot::PlayerFile, player_index::NamePosition);
  const int method = league.scoringMethod;
  return walkWeek(store, dialogs, "Verifying Player Roster and Assigning Player Points", true,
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
  if (!rules.load(store)) return false;
  const int method = league.scoringMethod;
  // Each play type's points and quantity places, looked up once: the pass reads 28 of each in
  // every record of the week.
  const CatalogueEntry& e = store.entry(kSlot);
  struct Place {
    size_t at = 0, width = 0;
    std::string_view in(std::string_view text) const {
      if (at >= text.size()) return {};
      std::string_view v = text.substr(at, std::min(width, text.size() - at));
      while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
      return v;
    }
  };
  const auto placeOf = [&e](int field) {
    return Place{static_cast<size_t>(e.starts[static_cast<size_t>(field)] - 1),
                 static_cast<size_t>(e.widths[static_cast<size_t>(field)])};
  };
  std::array<Place, 29> points, quantities;
  for (int t = 1; t <= 28; ++t) {
    points[static_cast<size_t>(t)] = placeOf(WeekPlayPointsField(t));
    quantities[static_cast<size_t>(t)] = placeOf(WeekPlayQuantityField(t));
  }
  // Most quantities are 0: their points are found once for each position and play type.
  static constexpr int kUnknown = std::numeric_limits<int>::min();
  std::vector<std::array<int, 29>> pointsForZero;
  const auto pointsOf = [&](int position, int t, Currency quantity) {
    if (!quantity.isZero() || position < 0 || position > 99) return rules.points(method, position, t, quantity).points;
    if (pointsForZero.empty()) pointsForZero.assign(100, [] { std::array<int, 29> a; a.fill(kUnknown); return a; }());
    int& p = pointsForZero[static_cast<size_t>(position)][static_cast<size_t>(t)];
    if (p == kUnknown) p = rules.points(method, position, t, quantity).points;
    return p;
  };
  return walkWeek(store, dialogs, "Scoring Plays for Week " + std::to_string(week), true,
                  [&](std::string& text) {
    const int position = positionOf(store, text);
    bool changed = false;
    for (int t = 1; t <= 28; ++t) {
      const int field = WeekPlayPointsField(t);
      if (!Currency::fromText(points[static_cast<size_t>(t)].in(text)).isZero()) continue;
      const int p = pointsOf(position, t, Currency::fromText(quantities[static_cast<size_t>(t)].in(text)));
      if (p == 0) continue;
      store.setField(text, kSlot, field, pointsText(p));
      changed = true;
    }
    return changed;
  });
}

bool ZeroWeekPoints(RecordStore& store, Dialogs& dialogs, int week) {
  SetWeekPlayFile(store, week);
  return walkWeek(store, dialogs, "Zeroing Point Assignments for Week " + std::to_string(week), false,
                  [&](std::string& text) {
    // Clears all 28 types, the user-defined ones and hand entries included, which the scoring pass
    // would have kept. After this, scoring works out every field anew from its quantity.
    for (int t = 1; t <= 28; ++t) store.setField(text, kSlot, WeekPlayPointsField(t), "");
    return true;
  });
}

}  // namespace pn
