// The store's fast paths against plain references: the data file's read cache through writes,
// appends and repairs; index adds that wait and go in sorted, in bulk and between other steps.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/dbf.h"
#include "platform/index_file.h"
#include "platform/io_faults.h"
#include "platform/status.h"
#include "support/test_support.h"

namespace pn {
namespace {

namespace st = status;

// Records of 1000 bytes straddle the cache's blocks, and 1500 of them outnumber its blocks, so
// blocks are shared, evicted and refilled. With writes held, the reads must see what waits in
// memory, over blocks read from the file before and after.
class DataFileReads : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(WritesHeldOrNot, DataFileReads, ::testing::Bool());

TEST_P(DataFileReads, StayTrueThroughOverwritesAppendsAndReopens) {
  const bool held = GetParam();
  test::TempDir dir;
  const std::string path = dir.file("BIG.DAT");
  std::mt19937 rng(1994);
  auto text = [&](int n) {
    std::string r(1000, ' ');
    for (int i = 1; i < 1000; i += 37) r[size_t(i)] = char('A' + (n + i) % 26);
    r.replace(1, 7, std::to_string(1000000 + n));
    return r;
  };
  std::vector<std::string> model;
  DbfFile f;
  ASSERT_EQ(f.create(path, {999}, true, {2024, 5, 6}), st::Ok);
  f.holdWrites(held);
  for (int step = 0; step < 6000; ++step) {
    if (step % 1000 == 999) {
      ASSERT_EQ(f.close(), st::Ok);
      ASSERT_EQ(f.open(path, true, 1000), st::Ok);
      f.holdWrites(held);
    } else if (step % 1000 == 499) {
      ASSERT_EQ(f.flush(), st::Ok);
    }
    const uint32_t op = rng() % 10;
    std::string got;
    if (op < 3 || model.empty()) {
      int32_t used = 0;
      ASSERT_EQ(f.write(0, text(step), &used), st::Ok);
      model.push_back(text(step));
      ASSERT_EQ(used, int32_t(model.size()));
    } else if (op < 5) {
      const auto r = int32_t(1 + rng() % model.size());
      ASSERT_EQ(f.write(r, text(step + 500000), nullptr), st::Ok);
      model[size_t(r - 1)] = text(step + 500000);
    } else {
      const auto r = int32_t(1 + rng() % model.size());
      ASSERT_EQ(f.read(r, got), st::Ok);
      ASSERT_EQ(got, model[size_t(r - 1)]) << "step " << step << " record " << r;
    }
  }
  ASSERT_EQ(f.count(), int32_t(model.size()));
  for (size_t r = 1; r <= model.size(); ++r) {
    std::string got;
    ASSERT_EQ(f.read(int32_t(r), got), st::Ok);
    ASSERT_EQ(got, model[r - 1]) << r;
  }
  // What the handle reads is what the file holds, before the handle is closed (once flushed
  // when writes are held).
  if (held) {
    ASSERT_EQ(f.flush(), st::Ok);
  }
  const std::string bytes = test::readFile(path);
  ASSERT_EQ(bytes.size(), size_t(f.headerLength()) + 1000 * model.size() + 1);
  for (size_t r = 0; r < model.size(); r += 97)
    ASSERT_EQ(bytes.substr(size_t(f.headerLength()) + 1000 * r, 1000), model[r]) << r;
  EXPECT_EQ(f.close(), st::Ok);
}

// Held writes reach the file only at the flush, and a write-out that fails is reported there
// and again at the close, never taken for done.
TEST(DataFileHeldWrites, AFailedWriteOutIsReported) {
  test::TempDir dir;
  const std::string path = dir.file("HELD.DAT");
  DbfFile f;
  ASSERT_EQ(f.create(path, {4}, false, {1994, 4, 4}), st::Ok);
  ASSERT_EQ(f.close(), st::Ok);
  const size_t empty = test::readFile(path).size();
  ASSERT_EQ(f.open(path, false, 5), st::Ok);
  f.holdWrites(true);
  for (const char* r : {" AAAA", " BBBB", " CCCC"}) ASSERT_EQ(f.write(0, r), st::Ok);
  std::string got;
  ASSERT_EQ(f.read(3, got), st::Ok);
  EXPECT_EQ(got, " CCCC");
  EXPECT_EQ(test::readFile(path).size(), empty);
  io::setFaultPlan({io::Target::Data, 1, 0, true});
  EXPECT_NE(f.flush(), st::Ok);
  io::setFaultPlan({});
  EXPECT_NE(f.close(), st::Ok);
}

TEST(DataFileCache, ACutOffPartialRecordLeavesNoStaleBytesBehind) {
  test::TempDir dir;
  const std::string path = dir.file("CUT.DAT");
  {
    DbfFile f;
    ASSERT_EQ(f.create(path, {4, 6}, false, {1994, 4, 4}), st::Ok);
    for (const char* r : {" AAAA111111", " BBBB222222", " CCCC333333"}) ASSERT_EQ(f.write(0, r), st::Ok);
    ASSERT_EQ(f.close(), st::Ok);
  }
  const std::string good = test::readFile(path);
  test::writeFile(path, good.substr(0, 97 + 2 * 11 + 7));
  DbfFile f;
  ASSERT_EQ(f.open(path, false, 11), st::Ok);
  ASSERT_EQ(f.count(), 2);
  std::string got;
  ASSERT_EQ(f.read(2, got), st::Ok);  // caches the block with the stray bytes after it
  EXPECT_EQ(got, " BBBB222222");
  ASSERT_EQ(f.flush(), st::Ok);  // cuts them off behind a new end mark
  std::string bytes = test::readFile(path);
  EXPECT_EQ(bytes[4], '\x02');  // the header count
  EXPECT_EQ(bytes.substr(97), " AAAA111111 BBBB222222\x1a");
  ASSERT_EQ(f.read(2, got), st::Ok);
  EXPECT_EQ(got, " BBBB222222");
  ASSERT_EQ(f.write(0, " DDDD444444"), st::Ok);
  ASSERT_EQ(f.read(3, got), st::Ok);
  EXPECT_EQ(got, " DDDD444444");
  ASSERT_EQ(f.write(0, " EEEE555555"), st::Ok);
  ASSERT_EQ(f.read(4, got), st::Ok);
  EXPECT_EQ(got, " EEEE555555");
  bytes = test::readFile(path);
  EXPECT_EQ(bytes[4], '\x04');
  EXPECT_EQ(bytes.substr(97), " AAAA111111 BBBB222222 DDDD444444 EEEE555555\x1a");
  EXPECT_EQ(f.close(), st::Ok);
}

// Reference order: key, then the order of adding.
using Model = std::multimap<std::string, int32_t>;

std::vector<std::pair<std::string, int32_t>> walk(IndexFile& ix) {
  std::vector<std::pair<std::string, int32_t>> out;
  IndexEntry e;
  for (int s = ix.first(e); s == st::Ok; s = ix.next(e)) out.emplace_back(e.key, e.record);
  return out;
}

std::vector<std::pair<std::string, int32_t>> walk(const Model& m) {
  return {m.begin(), m.end()};
}

// More adds than wait at once, keys of one and of several 8-byte words with many equal keys,
// batches that go in below and above what the tree holds, a removal and finds between them.
TEST(IndexBulkAdds, KeepKeyOrderAndTheOrderOfAddingAcrossBatchesAndReopens) {
  for (int keyLength : {3, 19}) {
    SCOPED_TRACE(keyLength);
    test::TempDir dir;
    const std::string path = dir.file("BULK.I01");
    std::mt19937 rng{static_cast<uint32_t>(keyLength)};
    auto key = [&](uint32_t spread) {
      std::string k(size_t(keyLength), ' ');
      const uint32_t v = rng() % spread;
      for (size_t i = 0; i < k.size(); i += 2) k[i] = char('A' + (v >> i) % 4);
      return k;
    };
    IndexFile ix;
    Model model;
    ASSERT_EQ(ix.create(path, keyLength), st::Ok);
    int32_t record = 0;
    for (int i = 0; i < 70000; ++i) {
      const std::string k = key(5000);
      ASSERT_EQ(ix.add(k, ++record), st::Ok);
      model.emplace(k, record);
    }
    ASSERT_EQ(walk(ix), walk(model));

    // A batch around the top of the tree, and one entry taken out between adds.
    IndexEntry top;
    ASSERT_EQ(ix.last(top), st::Ok);
    for (int i = 0; i < 300; ++i) {
      std::string k = i % 3 == 0 ? top.key : i % 3 == 1 ? std::string(size_t(keyLength), 'Z') : key(50);
      ASSERT_EQ(ix.add(k, ++record), st::Ok);
      model.emplace(k, record);
      if (i == 150) {
        auto it = std::next(model.begin(), long(model.size() / 2));
        ASSERT_EQ(ix.remove(it->first, it->second), st::Ok);
        model.erase(it);
      }
    }
    IndexEntry e;
    ASSERT_EQ(ix.findExact(top.key, e), st::Ok);
    EXPECT_EQ(e.record, model.find(top.key)->second);
    ASSERT_EQ(ix.flush(), st::Ok);
    ASSERT_EQ(walk(ix), walk(model));
    ASSERT_EQ(ix.close(), st::Ok);
    ASSERT_EQ(ix.open(path, keyLength), st::Ok);
    EXPECT_EQ(walk(ix), walk(model));
    EXPECT_EQ(ix.close(), st::Ok);
  }
}

// A walk moves from where it stands; a write between its steps makes it find its place again.
TEST(IndexBulkAdds, AWalkGoesOnFromItsPlaceAfterWritesBetweenItsSteps) {
  test::TempDir dir;
  IndexFile ix;
  ASSERT_EQ(ix.create(dir.file("WALK.I01"), 2), st::Ok);
  for (int32_t r = 1; r <= 6; ++r) ASSERT_EQ(ix.add(r <= 3 ? "BB" : "DD", r), st::Ok);
  IndexEntry e;
  ASSERT_EQ(ix.findExact("B", e), st::Ok);
  EXPECT_EQ(e.record, 1);
  ASSERT_EQ(ix.next(e), st::Ok);
  EXPECT_EQ(e.record, 2);
  ASSERT_EQ(ix.add("BB", 7), st::Ok);  // after 3, below DD
  ASSERT_EQ(ix.add("AA", 8), st::Ok);  // behind the walk
  ASSERT_EQ(ix.remove("BB", 3), st::Ok);
  std::vector<int32_t> rest;
  for (int s = ix.next(e); s == st::Ok; s = ix.next(e)) rest.push_back(e.record);
  EXPECT_EQ(rest, (std::vector<int32_t>{7, 4, 5, 6}));
  EXPECT_EQ(ix.next(e), st::EndOfIndex);
  ASSERT_EQ(ix.previous(e), st::Ok);
  EXPECT_EQ(e.record, 6);
  ASSERT_EQ(ix.add("EE", 9), st::Ok);
  ASSERT_EQ(ix.previous(e), st::Ok);
  EXPECT_EQ(e.record, 5);
  ASSERT_EQ(ix.next(e), st::Ok);
  EXPECT_EQ(e.record, 6);
  ASSERT_EQ(ix.next(e), st::Ok);
  EXPECT_EQ(e.record, 9);
  EXPECT_EQ(ix.close(), st::Ok);
}

}  // namespace
}  // namespace pn
