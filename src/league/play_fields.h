#pragma once
// A play record's fields read in place from its text, for the passes that read a few fields of
// many records: reading a record field by field copies all 65 of them.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "league/currency.h"
#include "league/league_files.h"
#include "league/points.h"
#include "store/record_store.h"

namespace pn {

class PlayFields {
 public:
  explicit PlayFields(const RecordStore& store);
  // The field's text without its trailing blanks; empty past the end of the text.
  std::string_view field(std::string_view text, int field) const {
    return field >= 1 && Index(field) < fields_.size() ? at(text, fields_[Index(field)]) : std::string_view();
  }
  std::string_view quantityText(std::string_view text, int t) const { return at(text, quantity_[Index(t)]); }
  Currency quantity(std::string_view text, int t) const {
    // Most quantities of a record are blank or a lone 0: one look at the field's bytes.
    const Word& z = zero_[Index(t)];
    if (z.mask != 0 && z.start + sizeof(uint64_t) <= text.size()) {
      uint64_t bytes = 0;
      std::memcpy(&bytes, text.data() + z.start, sizeof bytes);
      bytes &= z.mask;
      if (bytes == z.blank || bytes == z.zero) return Currency();
    }
    return value(quantityText(text, t));
  }
  Currency points(std::string_view text, int t) const { return value(at(text, points_[Index(t)])); }
  // The record's key in index k; it lasts until the next call.
  std::string_view key(std::string_view text, PlayIndex k);
  // The week and franchise that the record's index-1 key begins with, so that a walk of that
  // index under TwoDigits(week) + TwoDigits(franchise) finds it; false when the key does not
  // begin with two numbers of two digits (a player on no franchise).
  bool weekAndFranchise(std::string_view text, int& week, int& franchise);

 private:
  struct Span {
    size_t start = 0, width = 0;
  };
  static size_t Index(int t) { return static_cast<size_t>(t); }
  static std::string_view at(std::string_view text, Span f) {
    if (f.width == 0 || f.start >= text.size()) return {};
    std::string_view v = text.substr(f.start, f.width);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
  }
  // A whole number of a few digits, what most statistics are, needs no general parse.
  static Currency value(std::string_view v) {
    if (v.empty()) return Currency();
    if (v.size() <= 9) {
      int64_t n = 0;
      size_t i = 0;
      for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) n = n * 10 + (v[i] - '0');
      if (i == v.size()) return Currency::fromInt(n);
    }
    return Currency::fromText(v);
  }
  const RecordStore& store_;
  std::vector<Span> fields_;  // by field number; element 0 unused
  std::array<Span, kPlayTypes + 1> quantity_{}, points_{};  // by play type
  // A quantity field of at most 8 bytes as a word: its bytes, all blank, and "0" then blanks.
  struct Word {
    size_t start = 0;
    uint64_t mask = 0, blank = 0, zero = 0;
  };
  std::array<Word, kPlayTypes + 1> zero_{};
  std::string key_;
};

}  // namespace pn
