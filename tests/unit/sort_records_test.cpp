/*
 * Checks SortRecords, which sorts an array of raw elements in place by a key at a byte offset. Its
 * arguments are the data, count, direction (0 ascending, 1 descending), element size, key offset
 * and kind of key. A positive kind is the length of a text key, a negative one picks a numeric
 * type.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "store/record_store.h"

namespace pn {
namespace {

struct Tagged {
  char key[2];
  char tag;
};

std::string order(const std::vector<Tagged>& v) {
  std::string s;
  for (auto& t : v) s += std::string(1, t.key[0]) + t.tag + " ";
  return s;
}

// Hand-worked through the quicksort's steps: equal keys come out in this (unstable) order.
TEST(SortRecords, TextKeysInTheQuicksortsOrderOfEqualKeys) {
  // The tags number equal keys in input order. A1 stands before A2 here but after it in the
  // ascending result, so a stable sort would fail this test.
  std::vector<Tagged> v{{{'B', ' '}, '1'}, {{'A', ' '}, '1'}, {{'B', ' '}, '2'}, {{'A', ' '}, '2'}};
  auto asc = v;
  SortRecords(asc.data(), 4, 0, sizeof(Tagged), 0, 2);
  EXPECT_EQ(order(asc), "A2 A1 B1 B2 ");
  auto desc = v;
  SortRecords(desc.data(), 4, 1, sizeof(Tagged), 0, 2);
  EXPECT_EQ(order(desc), "B2 B1 A2 A1 ");
}

TEST(SortRecords, TextComparesAsUnsignedBytes) {
  // As an unsigned byte E9 is 233 and sorts after 'z'; as a signed char it would be negative and
  // come first.
  std::vector<Tagged> v{{{'\xE9', ' '}, '1'}, {{'z', ' '}, '2'}, {{'a', ' '}, '3'}};
  SortRecords(v.data(), 3, 0, sizeof(Tagged), 0, 1);
  EXPECT_EQ(v[0].tag, '3');
  EXPECT_EQ(v[2].tag, '1');
}

// The kind must match T: -1 for int16_t, -2 for int32_t, -3 for float, -4 for double.
template <typename T>
std::vector<T> sorted(std::vector<T> v, int direction, int kind) {
  SortRecords(v.data(), static_cast<int>(v.size()), direction, sizeof(T), 0, kind);
  return v;
}

TEST(SortRecords, NumericKindsCompareSigned) {
  EXPECT_EQ(sorted<int16_t>({3, -1, 2, -5, 0}, 0, -1), (std::vector<int16_t>{-5, -1, 0, 2, 3}));
  EXPECT_EQ(sorted<int32_t>({70000, -70000, 5}, 1, -2), (std::vector<int32_t>{70000, 5, -70000}));
  EXPECT_EQ(sorted<float>({1.5f, -2.25f, 0.0f}, 0, -3), (std::vector<float>{-2.25f, 0.0f, 1.5f}));
  EXPECT_EQ(sorted<double>({1e10, -1e-3, 7.0}, 1, -4), (std::vector<double>{1e10, 7.0, -1e-3}));
}

TEST(SortRecords, KeyAtAnOffsetMovesWholeElements) {
  struct Rec {
    char name[4];
    int16_t score;
  };
  std::vector<Rec> v{{"AAA", 5}, {"BBB", 9}, {"CCC", 1}};
  SortRecords(v.data(), 3, 1, sizeof(Rec), offsetof(Rec, score), -1);
  EXPECT_STREQ(v[0].name, "BBB");
  EXPECT_STREQ(v[1].name, "AAA");
  EXPECT_STREQ(v[2].name, "CCC");
}

TEST(SortRecords, FewerThanTwoOrTooManyLeaveTheArray) {
  std::vector<int16_t> one{5};
  SortRecords(one.data(), 1, 0, 2, 0, -1);
  EXPECT_EQ(one[0], 5);
  // One more than 32767, the largest 16-bit signed count. An ascending sort would move the leading
  // 9 behind the zeros.
  std::vector<int16_t> big(32768, 0);
  big[0] = 9;
  SortRecords(big.data(), 32768, 0, 2, 0, -1);
  EXPECT_EQ(big[0], 9);
}

}  // namespace
}  // namespace pn
