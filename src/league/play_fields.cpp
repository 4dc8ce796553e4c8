/*
 * Locates play record fields once, in the constructor, so that the accessors can cut views
 * straight out of a record's text. The views from field() point into the caller's text, while
 * those from key() point into key_. Because weekAndFranchise() rebuilds key_ too, it also ends the
 * life of an earlier key. The store is held by reference and must outlive the object.
 */
#include "league/play_fields.h"

#include "league/week_play.h"

namespace pn {

PlayFields::PlayFields(const RecordStore& store) : store_(store) {
  const CatalogueEntry& e = store.entry(slot::PlayFile);
  fields_.resize(static_cast<size_t>(e.fieldCount()) + 1);
  // Catalogue starts count from 1 and offsets from 0, hence the - 1.
  for (int f = 1; f <= e.fieldCount(); ++f)
    fields_[Index(f)] = {static_cast<size_t>(e.starts[Index(f)] - 1), static_cast<size_t>(e.widths[Index(f)])};
  auto span = [&](int f) { return f >= 1 && Index(f) < fields_.size() ? fields_[Index(f)] : Span{}; };
  for (int t = 1; t <= kPlayTypes; ++t) {
    quantity_[Index(t)] = span(PlayFileQuantityField(t));
    points_[Index(t)] = span(PlayFilePointsField(t));
    const Span q = quantity_[Index(t)];
    // Such a field keeps mask 0, which sends quantity() to the ordinary parse.
    if (q.width == 0 || q.width > sizeof(uint64_t)) continue;
    // The patterns laid out as the field's bytes are, whatever the machine's byte order.
    unsigned char mask[8] = {}, blank[8] = {}, zero[8] = {};
    // A field of width 3 gets three 0xFF bytes, three blanks, and "0" with two blanks; the other
    // bytes stay 0, as masking leaves them.
    for (size_t i = 0; i < q.width; ++i) mask[i] = 0xFF, blank[i] = ' ', zero[i] = i == 0 ? '0' : ' ';
    Word& w = zero_[Index(t)];
    w.start = q.start;
    std::memcpy(&w.mask, mask, 8);
    std::memcpy(&w.blank, blank, 8);
    std::memcpy(&w.zero, zero, 8);
  }
}

std::string_view PlayFields::key(std::string_view text, PlayIndex k) {
  store_.buildKey(slot::PlayFile, IndexNumber(k), text, key_);
  return key_;
}

bool PlayFields::weekAndFranchise(std::string_view text, int& week, int& franchise) {
  // Its first two parts are the week and the franchise.
  store_.buildKey(slot::PlayFile, IndexNumber(PlayIndex::WeekFranchiseStatusName), text, key_, 2);
  const std::string_view k = key_;
  auto number = [&](size_t at) {
    const bool digits = k.size() >= at + 2 && k[at] >= '0' && k[at] <= '9' && k[at + 1] >= '0' && k[at + 1] <= '9';
    return digits ? (k[at] - '0') * 10 + (k[at + 1] - '0') : -1;
  };
  week = number(0);
  franchise = number(2);
  return week >= 0 && franchise >= 0;
}

}  // namespace pn
