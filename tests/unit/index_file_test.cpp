/*
 * Exercises IndexFile on real files in temporary directories, from single calls up to long random
 * runs. The fixed cases cover creating, reopening, refusing and closing, with another program's
 * part played by a forked child, a raw flock or a second IndexFile. Two tests plant a write or
 * sync fault through the io functions, count the requests and match each failure to the close that
 * must report it. The last test sends the same random calls to an IndexFile and to Model, an
 * in-memory reference, and compares status, key and record. Since a cursor carries over from call
 * to call, Model tracks the position as well as the entries.
 */
#include "platform/index_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "platform/io_faults.h"
#include "platform/status.h"
#include "support/test_support.h"

namespace pn {
namespace {

namespace st = status;

// The sorted set makes the order of the directory walk irrelevant, and comparing it whole also
// catches a side file left next to the index.
std::set<std::string> filesIn(const test::TempDir& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.insert(e.path().filename().string());
  return names;
}

TEST(IndexFile, IsOneFileThatKeepsItsEntries) {
  test::TempDir dir;
  const std::string path = dir.file("PLAYERS.I01");
  IndexFile ix;
  ASSERT_EQ(ix.create(path, 25), st::Ok);
  ASSERT_EQ(ix.add("Smith", 7), st::Ok);
  ASSERT_EQ(ix.add(std::string(30, 'Z'), 8), st::Ok);
  ASSERT_EQ(ix.close(), st::Ok);
  EXPECT_EQ(filesIn(dir), std::set<std::string>{"PLAYERS.I01"});

  ASSERT_EQ(ix.open(path, 25), st::Ok);
  IndexEntry e;
  ASSERT_EQ(ix.first(e), st::Ok);
  EXPECT_EQ(e.key, "Smith" + std::string(20, ' '));  // padded to the key length
  EXPECT_EQ(e.record, 7);
  ASSERT_EQ(ix.next(e), st::Ok);
  EXPECT_EQ(e.key, std::string(25, 'Z'));  // cut to it
  ASSERT_EQ(ix.close(), st::Ok);
  EXPECT_EQ(filesIn(dir), std::set<std::string>{"PLAYERS.I01"});

  // Creating anew starts empty.
  ASSERT_EQ(ix.create(path, 25), st::Ok);
  // The entry still holds the Z key from the walk above, so the two checks after this show that a
  // failing call clears it.
  EXPECT_EQ(ix.first(e), st::KeyNotFound);
  EXPECT_EQ(e.key, "");
  EXPECT_EQ(e.record, 0);
  EXPECT_EQ(ix.close(), st::Ok);
}

// A clean close keeps the file's environment for the next open; that open must see the file as
// it is by then, whatever happened to it in between.
TEST(IndexFile, AReopenSeesTheFileAsItIsNow) {
  // The change runs between a clean close and the reopen, and gets the path of the index and of a
  // second one that holds just record 9. Finding 9 afterwards therefore means the new content was
  // read, and finding 1 and 2 means the old.
  struct Case {
    const char* name;
    std::function<void(const std::string& path, const std::string& other)> change;
    int opened;
    std::vector<int32_t> records;  // what a walk then finds
  };
  const std::vector<Case> cases = {
      {"left alone", [](const std::string&, const std::string&) {}, st::Ok, {1, 2}},
      {"another index renamed over it",
       [](const std::string& path, const std::string& other) { std::filesystem::rename(other, path); }, st::Ok, {9}},
      {"another index copied into it",
       [](const std::string& path, const std::string& other) { test::writeFile(path, test::readFile(other)); },
       st::Ok, {9}},
      {"written by another program",
       [](const std::string& path, const std::string&) {
         // A real second process makes the change, so nothing this process remembers about the
         // file is updated by it. The child reports through its exit code and leaves with _exit,
         // which skips the exit handlers and stream flushes it inherited from the test program.
         const pid_t child = ::fork();
         if (child == 0) {
           IndexFile theirs;
           const bool ok = theirs.open(path, 10) == st::Ok && theirs.add("c", 3) == st::Ok && theirs.close() == st::Ok;
           ::_exit(ok ? 0 : 1);
         }
         int wst = 0;
         ASSERT_EQ(::waitpid(child, &wst, 0), child);
         ASSERT_TRUE(WIFEXITED(wst) && WEXITSTATUS(wst) == 0);
       },
       st::Ok, {1, 2, 3}},
      {"damaged in place",
       [](const std::string& path, const std::string&) {
         // Keeps the file's length, so the damage has to be noticed from the content and not from
         // the size.
         test::writeFile(path, std::string(std::filesystem::file_size(path), 'x'));
       },
       st::DamagedIndex, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = dir.file("PLAYERS.I01"), other = dir.file("OTHER.I01");
    {
      IndexFile o;
      ASSERT_EQ(o.create(other, 10), st::Ok);
      ASSERT_EQ(o.add("other", 9), st::Ok);
      ASSERT_EQ(o.close(), st::Ok);
    }
    IndexFile ix;
    ASSERT_EQ(ix.create(path, 10), st::Ok);
    ASSERT_EQ(ix.add("a", 1), st::Ok);
    ASSERT_EQ(ix.add("b", 2), st::Ok);
    ASSERT_EQ(ix.close(), st::Ok);
    // Closed means unlocked: another program may take the file.
    {
      // A flock belongs to the open file description, so a lock still held by the index would
      // refuse this one even within the same process. LOCK_NB makes that a failure instead of a
      // wait, and closing the descriptor gives the lock up before the reopen.
      const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
      ::close(fd);
    }
    c.change(path, other);
    ASSERT_EQ(ix.open(path, 10), c.opened);
    std::vector<int32_t> found;
    IndexEntry e;
    // After a refused open the first call already fails, so the walk finds nothing and matches the
    // empty list of the damaged case.
    for (int r = ix.first(e); r == st::Ok; r = ix.next(e)) found.push_back(e.record);
    EXPECT_EQ(found, c.records);
    ix.close();
  }
}

TEST(IndexFile, RefusesWhatIsNotItsIndex) {
  test::TempDir dir;
  const std::string path = dir.file("POINTS.I01");
  IndexFile ix, other;
  EXPECT_EQ(ix.open(path, 12), st::FileNotFound);
  EXPECT_FALSE(std::filesystem::exists(path));

  // Neither an empty file nor one full of foreign bytes may be repaired or overwritten by an open:
  // size and content are checked after the refusal.
  test::writeFile(path, "");
  EXPECT_EQ(ix.open(path, 12), st::DamagedIndex);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  test::writeFile(path, std::string(20000, 'x'));
  EXPECT_EQ(ix.open(path, 12), st::DamagedIndex);
  EXPECT_EQ(test::readFile(path), std::string(20000, 'x'));

  ASSERT_EQ(ix.create(path, 12), st::Ok);
  ASSERT_EQ(ix.add("key", 1), st::Ok);
  // The index is still open in ix. A second object is refused even in the same process, and its
  // create must not empty the file either, as the search for the key further down confirms.
  EXPECT_EQ(other.open(path, 12), st::AccessDenied);
  EXPECT_EQ(other.create(path, 12), st::AccessDenied);
  ASSERT_EQ(ix.close(), st::Ok);
  EXPECT_EQ(ix.open(path, 13), st::DamagedIndex);  // made for another key length
  // Succeeds only if the refused open just before left no lock behind.
  ASSERT_EQ(other.open(path, 12), st::Ok);
  IndexEntry e;
  EXPECT_EQ(other.findExact("key", e), st::Ok);
  EXPECT_EQ(other.close(), st::Ok);
  EXPECT_EQ(other.close(), st::BadHandle);
  EXPECT_EQ(other.add("key", 2), st::BadHandle);
  EXPECT_EQ(other.next(e), st::BadHandle);
}

// Reference: a multimap keeps equal keys in insertion order, the sequence number marks the order.
// The position mirrors the wrapper's: before the first, past the last, or at (key, sequence);
// a failed exact find stands at (key, 0), where that key would go.
class Model {
 public:
  explicit Model(int keyLength) : keyLength_(keyLength) {}

  struct Result {
    int status;
    std::string key;
    int32_t record;
    bool operator==(const Result&) const = default;
  };

  // A multimap inserts an equal key after those already there. Sequences start at 1, so a position
  // with sequence 0 lies before any stored entry of its key. Adding does not move the position.
  int add(const std::string& key, int32_t rec) {
    map_.emplace(fit(key), Value{++sequence_, rec});
    return st::Ok;
  }
  // Of several equal pairs the oldest goes. The position stays where it was, even when its own
  // entry is removed, because it is kept as key and sequence and not as an iterator.
  int remove(const std::string& key, int32_t rec) {
    auto [it, end] = map_.equal_range(fit(key));
    for (; it != end; ++it) {
      if (it->second.record == rec) {
        map_.erase(it);
        return st::Ok;
      }
    }
    return st::KeyNotFound;
  }
  void reopen() { where_ = Before; }

  Result first() { return map_.empty() ? none(Before, st::KeyNotFound) : land(map_.begin()); }
  Result last() {
    return map_.empty() ? none(Past, st::KeyNotFound) : land(std::prev(map_.end()));
  }
  // The key is cut but not padded, so it matches as a prefix: with key length 4, "A" finds "AB  "
  // if no lower key starts with A, while "A " does not.
  Result findExact(const std::string& key) {
    const std::string k = key.substr(0, size_t(keyLength_));
    if (k.empty()) return first();
    auto it = map_.lower_bound(k);
    if (it != map_.end() && it->first.compare(0, k.size(), k) == 0) return land(it);
    where_ = At;
    posKey_ = k;
    posSeq_ = 0;
    return {st::KeyNotFound, "", 0};
  }
  // Here the key is padded, unlike in findExact. When nothing is high enough the position goes
  // past the end, so a following previous gives the last entry.
  Result findNotLess(const std::string& key) {
    auto it = map_.lower_bound(fit(key));
    return it == map_.end() ? none(Past, st::EndOfIndex) : land(it);
  }
  Result next() {
    if (where_ == Past) return none(Past, st::EndOfIndex);
    auto it = where_ == Before ? map_.begin() : from(true);
    return it == map_.end() ? none(Past, st::EndOfIndex) : land(it);
  }
  // Takes the first entry not below the position and steps back one. This also works when the
  // entry at the position has been removed meanwhile.
  Result previous() {
    if (where_ == Before) return none(Before, st::KeyNotFound);
    auto it = where_ == Past ? map_.end() : from(false);
    return it == map_.begin() ? none(Before, st::KeyNotFound) : land(std::prev(it));
  }

  size_t size() const { return map_.size(); }
  // The n-th entry in order, to pick pairs that exist.
  std::pair<std::string, int32_t> entry(size_t n) const {
    auto it = std::next(map_.begin(), long(n));
    return {it->first, it->second.record};
  }

 private:
  struct Value {
    uint64_t sequence;
    int32_t record;
  };
  using Map = std::multimap<std::string, Value>;
  enum Where { Before, At, Past };

  std::string fit(const std::string& key) const {
    std::string k = key.substr(0, size_t(keyLength_));
    k.resize(size_t(keyLength_), ' ');
    return k;
  }
  Result land(Map::iterator it) {
    where_ = At;
    posKey_ = it->first;
    posSeq_ = it->second.sequence;
    return {st::Ok, it->first, it->second.record};
  }
  Result none(Where w, int status) {
    where_ = w;
    return {status, "", 0};
  }
  // First entry above the position (strict) or not below it.
  Map::iterator from(bool strict) {
    auto it = map_.lower_bound(posKey_);
    // With position (K, 3) and entries of K numbered 3 and 5, strict skips 3 and gives 5 for next,
    // while the other form stops at 3, whose predecessor is the answer for previous. Once 3 is
    // removed both give 5.
    while (it != map_.end() && it->first == posKey_ &&
           (strict ? it->second.sequence <= posSeq_ : it->second.sequence < posSeq_))
      ++it;
    return it;
  }

  int keyLength_;
  // std::string compares its characters as unsigned bytes, so 0xC4 sorts above the letters, as the
  // index must sort it.
  Map map_;
  uint64_t sequence_ = 0;
  Where where_ = Before;
  std::string posKey_;
  uint64_t posSeq_ = 0;
};

// Closes whose commits run side by side must leave what closes one after another leave, and
// a commit that fails must be reported by its own close only.
TEST(IndexFile, CommitsTogetherAsOneCloseAfterAnother) {
  test::TempDir dir;
  constexpr int kIndexes = 3;
  const int adds[kIndexes] = {300, 300, 5};  // the last has too few changes to go along
  std::mt19937 random(7);
  std::multimap<std::string, int32_t> expected[kIndexes];
  IndexFile ix[kIndexes];
  for (int i = 0; i < kIndexes; ++i) {
    ASSERT_EQ(ix[i].create(dir.file("T.I0" + std::to_string(i + 1)), 6), st::Ok);
    for (int32_t r = 1; r <= adds[i]; ++r) {
      const std::string key = "K" + std::to_string(random() % 50);  // equal keys in add order
      ASSERT_EQ(ix[i].add(key, r), st::Ok);
      // Padded by hand to the key length of 6, as the index returns it: "K7" gets four blanks.
      // Keys have at most three characters, so the subtraction cannot wrap.
      expected[i].emplace(key + std::string(6 - key.size(), ' '), r);
    }
  }
  // The second index's commit is the second write asked for from here on: it fails.
  io::setFaultPlan({io::Target::Any, 2, 0, false});
  IndexFile::commitTogether({&ix[0], &ix[1], &ix[2]});
  EXPECT_EQ(io::writesSeen(), 2);  // asked for each that went along, in order
  EXPECT_EQ(ix[0].close(), st::Ok);
  EXPECT_EQ(ix[1].close(), st::DiskFull);  // the seam's ENOSPC
  EXPECT_EQ(ix[2].close(), st::Ok);
  // The third write is the small index's own commit. The failed one is not tried again by its
  // close.
  EXPECT_EQ(io::writesSeen(), 3);  // each commit asked once
  io::setFaultPlan({});
  // The second index is left out, since its commit failed and its entries are not promised.
  for (int i : {0, 2}) {
    SCOPED_TRACE("index " + std::to_string(i + 1));
    ASSERT_EQ(ix[i].open(dir.file("T.I0" + std::to_string(i + 1)), 6), st::Ok);
    EXPECT_FALSE(ix[i].wasLeftWriting());
    std::vector<std::pair<std::string, int32_t>> found;
    IndexEntry e;
    for (int rc = ix[i].first(e); rc == st::Ok; rc = ix[i].next(e)) found.emplace_back(e.key, e.record);
    const std::vector<std::pair<std::string, int32_t>> wanted(expected[i].begin(), expected[i].end());
    EXPECT_EQ(found, wanted);
    EXPECT_EQ(ix[i].close(), st::Ok);
  }
}

// Syncs made side by side before the closes must be asked of the seam, and reported, as the
// closes one after another would: each failing sync by its own close only.
TEST(IndexFile, SyncsTogetherAsOneCloseAfterAnother) {
  struct Case {
    std::vector<int> adds;  // an index of few changes commits and syncs in its own close
    // Counted from 1 over the whole run. Each index syncs once and in order, so failing sync 2
    // must show up in the close of the second index and in no other.
    long failSync;
  } cases[] = {{{300, 300, 300}, 2}, {{300, 300, 300}, 3}, {{300, 300, 5}, 1}, {{300, 300, 5}, 3}};
  for (const Case& c : cases) {
    std::vector<int> statuses[2];
    long syncs[2] = {};
    for (int together = 0; together < 2; ++together) {
      SCOPED_TRACE("case failing sync " + std::to_string(c.failSync) + (together ? " together" : " apart"));
      test::TempDir dir;
      // Sized once and never grown, so the pointers collected below stay valid.
      std::vector<IndexFile> ix(c.adds.size());
      std::vector<IndexFile*> all;
      for (size_t i = 0; i < ix.size(); ++i) {
        ASSERT_EQ(ix[i].create(dir.file("S.I0" + std::to_string(i + 1)), 6), st::Ok);
        for (int32_t r = 1; r <= c.adds[i]; ++r) ASSERT_EQ(ix[i].add("K" + std::to_string(r % 50), r), st::Ok);
        all.push_back(&ix[i]);
      }
      // Set after the indexes are filled, so that the count starts with the commits and closes.
      // Both rounds count from zero this way.
      io::setFaultPlan({io::Target::Any, 0, c.failSync, false});
      if (together) IndexFile::commitTogether(all, true);
      for (IndexFile& one : ix) statuses[together].push_back(one.close());
      syncs[together] = io::syncsSeen();
      io::setFaultPlan({});
    }
    EXPECT_EQ(statuses[1], statuses[0]);
    EXPECT_EQ(syncs[1], syncs[0]);
    EXPECT_EQ(syncs[1], static_cast<long>(c.adds.size()));
    ASSERT_EQ(statuses[1].size(), c.adds.size());
    for (size_t i = 0; i < c.adds.size(); ++i)
      EXPECT_EQ(statuses[1][i] == st::Ok, static_cast<long>(i) + 1 != c.failSync) << "index " << i + 1;
  }
}

TEST(IndexFile, EndsOfAnEmptyIndex) {
  test::TempDir dir;
  IndexFile ix;
  ASSERT_EQ(ix.create(dir.file("E.I01"), 3), st::Ok);
  IndexEntry e;
  EXPECT_EQ(ix.first(e), st::KeyNotFound);
  EXPECT_EQ(ix.last(e), st::KeyNotFound);
  EXPECT_EQ(ix.findExact("A", e), st::KeyNotFound);
  EXPECT_EQ(ix.findNotLess("A", e), st::EndOfIndex);
  // The search before this left the position past the end, where next stays. From there previous
  // finds nothing and reports it with the other status.
  EXPECT_EQ(ix.next(e), st::EndOfIndex);
  EXPECT_EQ(ix.previous(e), st::KeyNotFound);
}

TEST(IndexFile, BehavesLikeAnOrderedMultimapThroughWritesFlushesAndReopens) {
  test::TempDir dir;
  const std::string path = dir.file("PLAY.I03");
  const int keyLength = 4;
  // Blank, letters and a byte above 0x7F: keys compare as unsigned bytes.
  const std::string alphabet = " AB\xc4";
  // A fixed seed and a plain remainder give the same steps on each run, so a failing step number
  // can be reproduced.
  std::mt19937 rng(20240607);
  auto pick = [&](uint32_t n) { return rng() % n; };
  // Searches may also use 0xFF, above every stored key, to reach past the end.
  auto randomKey = [&](uint32_t minLength, uint32_t maxLength, bool search = false) {
    // Lengths include both bounds. Keys of 5 exceed the key length by one and test the cutting,
    // shorter ones the padding.
    std::string k(minLength + pick(maxLength - minLength + 1), ' ');
    for (char& ch : k) ch = search && pick(8) == 0 ? '\xff' : alphabet[pick(uint32_t(alphabet.size()))];
    return k;
  };

  IndexFile ix;
  ASSERT_EQ(ix.create(path, keyLength), st::Ok);
  Model model(keyLength);
  auto same = [](const Model::Result& want, int status, const IndexEntry& e) {
    return want == Model::Result{status, e.key, e.record};
  };
  for (int step = 0; step < 8000; ++step) {
    // Stale values go in, so a failing call that leaves the entry untouched differs from the
    // model's empty key and record 0.
    IndexEntry e{"stale", 99};
    const uint32_t op = pick(100);
    std::string what;
    Model::Result want{};
    int got = 0;
    if (op < 22) {
      const std::string k = randomKey(1, 5);
      const int32_t rec = int32_t(1 + pick(40));
      ASSERT_EQ(ix.add(k, rec), model.add(k, rec)) << step;
      continue;
    } else if (op < 38) {
      std::pair<std::string, int32_t> p{randomKey(4, 4), int32_t(1 + pick(40))};
      // Three times in four an existing pair is removed. The rest are random pairs that mostly
      // miss, where both sides must report the same status.
      if (model.size() > 0 && pick(4) != 0) p = model.entry(pick(uint32_t(model.size())));
      ASSERT_EQ(ix.remove(p.first, p.second), model.remove(p.first, p.second)) << step;
      continue;
    } else if (op < 42) {
      what = "first";
      got = ix.first(e);
      want = model.first();
    } else if (op < 46) {
      what = "last";
      got = ix.last(e);
      want = model.last();
    } else if (op < 56) {
      const std::string k = randomKey(1, 5, true);
      what = "findExact '" + k + "'";
      got = ix.findExact(k, e);
      want = model.findExact(k);
    } else if (op < 64) {
      const std::string k = randomKey(0, 5, true);
      what = "findNotLess '" + k + "'";
      got = ix.findNotLess(k, e);
      want = model.findNotLess(k);
    } else if (op < 82) {
      what = "next";
      got = ix.next(e);
      want = model.next();
    } else if (op < 96) {
      what = "previous";
      got = ix.previous(e);
      want = model.previous();
    } else if (op < 98) {
      // The model does nothing here: a flush must keep the position, which the next relative move
      // checks.
      ASSERT_EQ(ix.flush(), st::Ok) << step;
      continue;
    } else {
      ASSERT_EQ(ix.close(), st::Ok) << step;
      ASSERT_EQ(ix.open(path, keyLength), st::Ok) << step;
      // Entries survive the reopen but the position does not, so a following next starts at the
      // first entry.
      model.reopen();
      continue;
    }
    ASSERT_TRUE(same(want, got, e)) << "step " << step << " " << what << ": want " << want.status
                                    << " '" << want.key << "' " << want.record << ", got " << got
                                    << " '" << e.key << "' " << e.record;
  }
  EXPECT_EQ(ix.close(), st::Ok);
}

}  // namespace
}  // namespace pn
