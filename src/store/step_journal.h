#pragma once
// The journal of the store's steps, "STEPLOG.$$$" in the league directory. A step's changes (the
// bytes it wrote into each file with the file's size after them, and its file operations) are
// one entry, written and synced before any of them reaches its file; so a step cut off anywhere
// is completed at the next start by replaying its entry, or never happened when its entry is not
// whole. Entries are only ever added within a generation; a checkpoint syncs every file they
// wrote and begins the next generation, which leaves the older entries out of any replay.
//
// The file: a 32-byte header ("PNSTEPS1", the generation, a check of both), then the entries one
// after another: "STEP", the payload's length, the generation, the payload, an FNV-1a 64 check of
// everything before it. The file is kept grown by zeros ahead of the entries, so an entry's sync
// overwrites blocks in place instead of growing the file.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/held_runs.h"

namespace pn {

constexpr const char* kStepJournalName = "STEPLOG.$$$";
// What a file made in a step is called until its step is on the disk.
constexpr const char* kStagedSuffix = ".STEP";

// One entry's contents. Every item can be done again with the same result: runs rewrite the same
// bytes, a rename is made only while its source is there, a removal only while the file is.
class StepEntry {
 public:
  // A file of the league directory: these runs written, then the file's size made `size`.
  void file(const std::string& name, int64_t size, const HeldRuns& runs);
  void rename(const std::string& from, const std::string& to);
  void remove(const std::string& name);
  bool empty() const { return payload_.empty(); }
  const std::string& payload() const { return payload_; }

 private:
  std::string payload_;
};

class StepJournal {
 public:
  explicit StepJournal(std::string dir) : dir_(std::move(dir)) {}
  ~StepJournal() { close(); }
  StepJournal(const StepJournal&) = delete;
  StepJournal& operator=(const StepJournal&) = delete;

  // Writes the entry after the generation's others and syncs it: 0, or the errno of a failed
  // write or sync (the entry then does not count). `files`: the names its runs write, synced at
  // the next checkpoint.
  int append(const StepEntry& entry, const std::vector<std::string>& files);
  // The generation holds entries (a checkpoint has work to do).
  bool holdsEntries() const { return entries_ > 0 || unsettled_; }
  // Bytes of the generation's entries.
  int64_t size() const { return end_ - kHeaderSize; }
  // Syncs the files the entries wrote and begins the next generation (its header written and
  // synced): 0 or an errno; the entries stay when it fails.
  int checkpoint();
  // An entry whose write-out failed: the next start replays the generation, which no
  // checkpoint may end before.
  void keepForReplay() { unsettled_ = true; }
  void close();

  static constexpr int64_t kHeaderSize = 32;

 private:
  int open();
  int grow(int64_t need);
  std::string dir_;
  int fd_ = -1;
  uint64_t generation_ = 0;
  int64_t end_ = kHeaderSize;  // where the next entry goes
  int64_t capacity_ = 0;       // the file's size: zeros from end_ on
  int entries_ = 0;
  bool unsettled_ = false;
  std::set<std::string> files_;
};

// What the start found in the journal.
struct StepReplay {
  int entries = 0;              // complete entries of the generation, replayed
  std::set<std::string> files;  // files they wrote or renamed into place
  int error = 0;                // errno of a replay that failed: the journal is kept
  std::string failedFile;
};

// At start, before any file of the league is opened: the complete entries of the current
// generation replayed in order, the files they touched synced and the next generation begun;
// then staged files (name + ".STEP") and "SEASON*.PART" folders, which no complete entry names
// any more, are removed.
StepReplay ReplaySteps(const std::string& dir);

}  // namespace pn
