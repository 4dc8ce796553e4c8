/*
 * Converts statistic records between the typed StatRecord and the numbered text fields of a work
 * file, and defines that file's layout and indexes. Writes go from toFields through fill to the
 * store; reads come back through fromFields. The field numbers here, the widths in StatWorkLayout
 * and the order of its indexes must agree with one another and with StatIndex.
 */
#include "league/stat_work_file.h"

#include <algorithm>

#include "league/league_files.h"

namespace pn {
namespace {

namespace field {
constexpr int Name = 2, Position = 3, League = 4, Team = 5, Kind = 6, Status = 7, Franchise = 32;
}

// The field of statistic s (1..28): 1-12 in fields 8-19, 15-26 in 20-31, then 13, 14, 27, 28.
int StatField(int s) {
  // The ranges step around field 32, which holds the franchise: 12 gives 19, 15 gives 20, 26 gives
  // 31, while 13 gives 33 and 28 gives 36.
  if (s <= 12) return s + 7;
  if (s <= 14) return s + 20;
  if (s <= 26) return s + 5;
  return s + 8;
}

}  // namespace

CatalogueEntry StatWorkLayout(const std::string& name) {
  // Two digits per field: seven leading fields, 24 statistics in fields 8-31, the franchise in 32
  // and the last four statistics in 33-36.
  std::string widths = "01200202100101";
  for (int i = 0; i < 24; ++i) widths += "07";
  widths += "0207070707";
  CatalogueEntry e = WorkFileLayout(name, widths);
  using namespace field;
  // The order of these calls gives the index numbers that StatIndex names, so a new index goes at
  // the end.
  AddWorkIndex(e, {{Franchise, true}, {Kind}, {Status}, {Name}, {Position, true}});
  AddWorkIndex(e, {{Franchise, true}, {Name}, {Position, true}});
  AddWorkIndex(e, {{Position, true}, {Name}});
  return e;
}

StatRecord StatRecord::fromFields(const Fields& f) {
  // A field beyond the end of a short record reads as empty.
  auto at = [&](int i) { return static_cast<size_t>(i) < f.size() ? f[static_cast<size_t>(i)] : std::string(); };
  StatRecord r;
  r.name = at(field::Name);
  r.position = at(field::Position);
  r.league = at(field::League);
  r.team = at(field::Team);
  r.kind = at(field::Kind);
  r.status = at(field::Status);
  r.franchise = at(field::Franchise);
  for (int s = 1; s <= kPlayTypes; ++s) r.stat[static_cast<size_t>(s)] = at(StatField(s));
  return r;
}

void StatRecord::toFields(Fields& f) const {
  // The fields are indexed without a check, so `f` must already be sized for the whole layout, as
  // fill does. Field 1 is not touched.
  f[field::Name] = name;
  f[field::Position] = position;
  f[field::League] = league;
  f[field::Team] = team;
  f[field::Kind] = kind;
  f[field::Status] = status;
  f[field::Franchise] = franchise;
  for (int s = 1; s <= kPlayTypes; ++s) f[static_cast<size_t>(StatField(s))] = stat[static_cast<size_t>(s)];
}

PlayAmounts StatAmounts(const std::array<std::string, kPlayTypes + 1>& texts) {
  // Element 0 stays zero, as play types start at 1.
  PlayAmounts a{};
  for (int s = 1; s <= kPlayTypes; ++s) a[static_cast<size_t>(s)] = Currency::fromText(texts[static_cast<size_t>(s)]);
  return a;
}

std::string StatText(Currency value, int decimals) { return value.fixed(std::clamp(decimals, 0, 4)); }

Fields StatFile::fill(const StatRecord& r) const {
  // One element more than the field count, because fields are numbered from 1.
  Fields f(static_cast<size_t>(store_.entry(slot()).fieldCount()) + 1);
  r.toFields(f);
  return f;
}

bool StatFile::read(int32_t record, StatRecord& out) {
  int st = 0;
  // The member buffers are reused from one read to the next; on failure `out` keeps its old
  // contents.
  if (!store_.readRecordFields(slot(), record, text_, fields_, st)) return false;
  out = StatRecord::fromFields(fields_);
  return true;
}

bool StatFile::add(const StatRecord& r) {
  int st = 0;
  int32_t record = 0;
  std::string text;
  return store_.addRecordWithKeys(slot(), fill(r), record, text, st);
}

bool StatFile::add(const std::vector<StatRecord>& records) {
  std::vector<std::string> texts;
  texts.reserve(records.size());
  // Every record is turned into text first, so the store gets the whole batch in one call.
  for (const StatRecord& r : records) texts.push_back(store_.buildRecord(slot(), fill(r)));
  int st = 0;
  return store_.addTextsWithKeys(slot(), texts, st);
}

bool StatFile::rewrite(int32_t record, const StatRecord& r) {
  int st = 0;
  return store_.writeRecordFields(slot(), record, fill(r), st);
}

std::string StatFile::key(StatIndex k, const std::vector<std::string>& parts) const {
  return IndexKey(store_, slot(), n(k), parts);
}

}  // namespace pn
