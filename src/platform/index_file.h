#pragma once
// Index files: ordered (key, record number) pairs with fixed-length character keys, on LMDB.
// Equal keys come back in the order they were added. Writes are batched in one write transaction
// while the index is open and committed on close() or flush(); adds wait in memory until another
// operation needs them and then go into the tree in key order (a failure to put them in is
// reported by flush() and close()). From the first write of an open until its clean close the
// index carries a writing mark in its meta data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pn {

class LateReleases;

struct IndexEntry {
  std::string key;
  int32_t record = 0;
};

class IndexFile {
 public:
  IndexFile();
  ~IndexFile();
  IndexFile(const IndexFile&) = delete;
  IndexFile& operator=(const IndexFile&) = delete;

  // Creates an empty index (an old file of that name is removed first) and leaves it open.
  int create(const std::string& path, int keyLength);
  int open(const std::string& path, int keyLength);
  // Without sync the committed pages are left to the system, for a caller that syncs the file
  // itself (io::syncFiles) before anything trusts it.
  int close(bool sync = true);
  // Closes leaving the writing mark set: what this open wrote is not to be trusted (a step
  // given up), so the next open rebuilds the index.
  int closeKeepingMark();
  // The close's commits of those with many changes (the sort and the puts of their waiting adds,
  // the writing of the pages they touched) made side by side, each on a side job: their
  // environments share nothing.
  // Each close() that follows has nothing left to commit and reports what its commit found.
  // With `sync` (closes that will sync) and nothing else left for those closes to do, their syncs
  // are made side by side here too, and each close reports its own.
  static void commitTogether(const std::vector<IndexFile*>& indexes, bool sync = false);
  // Deletes an index file (closed), giving back what its last close kept of it; with `later`
  // the file's blocks and what was kept are freed on its thread.
  static void removeFile(const std::string& path, LateReleases* later = nullptr);
  int flush();
  bool isOpen() const;

  // Opened with its writing mark set: an earlier open wrote to it and never closed it cleanly
  // (a kill, a lost batch, a failed close), so its entries cannot be trusted.
  bool wasLeftWriting() const;
  // Walks every entry: the tree must be readable, in key order, and hold what its statistics
  // say. Gives the number of entries, or DamagedIndex.
  int verify(int64_t& entries);

  // Keys shorter than the key length are padded with blanks; longer ones are cut.
  int add(const std::string& key, int32_t record);
  int remove(const std::string& key, int32_t record);

  // Positioning. Each returns Ok and fills the entry, or KeyNotFound / EndOfIndex.
  int first(IndexEntry& out);
  int last(IndexEntry& out);
  // Exact match over the given key's length (a shorter key finds the first entry that begins with it).
  int findExact(const std::string& key, IndexEntry& out);
  // First entry whose key is not less than the given key (compared over the key length).
  int findNotLess(const std::string& key, IndexEntry& out);
  int next(IndexEntry& out);
  int previous(IndexEntry& out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pn
