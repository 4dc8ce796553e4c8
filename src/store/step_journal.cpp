/*
 * Records a step's changes as one checked entry in a journal, so that a step cut off half way can
 * be completed at the next start. StepEntry packs file runs, renames and removals into a payload,
 * walkPayload takes the same layout apart again, and the two must change together. StepJournal
 * opens its file on the first append, syncs the entry and then moves its end on. A checkpoint
 * syncs the data files and raises the generation in the header, which puts the older entries out
 * of use without erasing them. ReplaySteps works from the path alone and belongs before the first
 * append of a run.
 */
#include "store/step_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/io_faults.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

constexpr char kHeaderMagic[8] = {'P', 'N', 'S', 'T', 'E', 'P', 'S', '1'};
constexpr char kEntryMagic[4] = {'S', 'T', 'E', 'P'};
// Offsets within an entry: magic at 0, length at 4, generation at 8, payload at 16, check at 16 +
// length. A payload of 10 bytes so takes 34 bytes in the file.
constexpr int64_t kEntryFrame = 16 + 8;           // magic, length, generation; the check after
constexpr int64_t kGrowth = int64_t(1) << 20;     // zeros added ahead of the entries at a time
constexpr uint32_t kLargestPayload = 1u << 30;

// Takes the running hash as `h`, so a check can be built over pieces: append() chains the head and
// the payload and gets the value entriesOf() computes in one pass over the same bytes.
uint64_t fnv1a(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ULL;
  }
  return h;
}
constexpr uint64_t kFnvStart = 0xcbf29ce484222325ULL;

// Lowest byte first, whatever the byte order of the machine: 0x1234 in 2 bytes is stored as 34 12.
void putLe(char* p, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint64_t le(const char* p, int bytes) {
  uint64_t v = 0;
  // Without the cast to unsigned char, a byte of 0x80 or more could be widened as a negative
  // number and set all the bits above it.
  for (int i = 0; i < bytes; ++i) v |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

void appendLe(std::string& s, uint64_t v, int bytes) {
  char b[8];
  putLe(b, v, bytes);
  s.append(b, size_t(bytes));
}
// A two-byte length and then the bare characters, with no terminator: "A.DAT" becomes 05 00 and
// five letters.
void appendName(std::string& s, const std::string& name) {
  appendLe(s, name.size(), 2);
  s += name;
}

// The magic fills bytes 0 to 7, the generation 8 to 15 and the check of those sixteen 16 to 23;
// the last eight stay zero.
std::string headerBytes(uint64_t generation) {
  std::string h(size_t(StepJournal::kHeaderSize), '\0');
  std::memcpy(h.data(), kHeaderMagic, sizeof kHeaderMagic);
  putLe(h.data() + 8, generation, 8);
  putLe(h.data() + 16, fnv1a(kFnvStart, h.data(), 16), 8);
  return h;
}

// The generation of a header, 0 when it is not one.
uint64_t headerGeneration(const std::string& bytes) {
  // The size is tested first, so the later reads stay inside the string; an empty string, which
  // readWhole() gives for a missing file, ends here. 0 can stand for "no header" because open()
  // starts a new journal at generation 1.
  if (bytes.size() < size_t(StepJournal::kHeaderSize) ||
      std::memcmp(bytes.data(), kHeaderMagic, sizeof kHeaderMagic) != 0 ||
      le(bytes.data() + 16, 8) != fnv1a(kFnvStart, bytes.data(), 16))
    return 0;
  return le(bytes.data() + 8, 8);
}

// The payloads of the generation's complete entries, from the header on; `end` where the next
// one goes.
std::vector<std::string_view> entriesOf(const std::string& file, uint64_t generation, int64_t& end) {
  // The views point into `file`, so the caller has to keep that string alive and unchanged while
  // it uses them.
  std::vector<std::string_view> out;
  end = StepJournal::kHeaderSize;
  for (;;) {
    const auto at = size_t(end);
    // The usual end of the walk: the zeros kept ahead of the entries do not match the magic.
    if (at + size_t(kEntryFrame) > file.size() || std::memcmp(file.data() + at, kEntryMagic, 4) != 0) break;
    const uint64_t length = le(file.data() + at + 4, 4);
    // The length comes from the file, so it is bounded before it is used to reach the check behind
    // the payload.
    if (length > kLargestPayload || at + size_t(kEntryFrame) + length > file.size()) break;
    // A checkpoint leaves old entries where they are. If generation 5 writes a 100-byte entry over
    // a 100-byte one of generation 4, the walk arrives at 132 on the next old entry, which is
    // whole and has a right check; its generation is what stops it.
    if (le(file.data() + at + 8, 8) != generation) break;
    const uint64_t check = fnv1a(kFnvStart, file.data() + at, size_t(16 + length));
    if (le(file.data() + at + 16 + length, 8) != check) break;  // torn: it never counted
    out.emplace_back(file.data() + at + 16, size_t(length));
    end += kEntryFrame + int64_t(length);
  }
  return out;
}

// Goes on after a short write and after an interrupted call. The position is passed with each
// write, so the descriptor's own offset plays no part.
bool pwriteAll(int fd, const char* p, size_t n, int64_t at) {
  while (n > 0) {
    const ssize_t r = ::pwrite(fd, p, n, off_t(at));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= size_t(r);
    at += r;
  }
  return true;
}

// A name of the league directory, never a path out of it.
bool plainName(std::string_view name) {
  // The NUL test matters because the name is later handed to open() as a C string, which would end
  // at the NUL and name another file than the one checked here.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// The items of a payload, in order; false when it is not well formed.
struct Items {
  // A callback that returns false ends the walk, and walkPayload() then returns false as it does
  // for a malformed payload. ReplaySteps tells the two apart by whether an error was recorded. The
  // runs are views into the payload.
  std::function<bool(const std::string& name, int64_t size,
                     const std::vector<std::pair<int64_t, std::string_view>>& runs)>
      file;
  std::function<bool(const std::string& from, const std::string& to)> rename;
  std::function<bool(const std::string& name)> remove;
};

// Items are handed to the callbacks as soon as each is read, in the order the step recorded them,
// so a later item can rely on an earlier rename or removal.
bool walkPayload(std::string_view p, const Items& items) {
  size_t at = 0;
  auto take = [&](size_t n, std::string_view& out) {
    // `at` does not pass p.size(), so the subtraction cannot wrap, whatever length was read from
    // the payload.
    if (p.size() - at < n) return false;
    out = p.substr(at, n);
    at += n;
    return true;
  };
  auto number = [&](int bytes, uint64_t& v) {
    std::string_view b;
    if (!take(size_t(bytes), b)) return false;
    v = le(b.data(), bytes);
    return true;
  };
  auto name = [&](std::string& out) {
    uint64_t n = 0;
    std::string_view b;
    if (!number(2, n) || !take(size_t(n), b) || !plainName(b)) return false;
    out.assign(b);
    return true;
  };
  while (at < p.size()) {
    const char kind = p[at++];
    std::string a, b;
    if (kind == 'F') {
      uint64_t size = 0, count = 0;
      // The limit on the size keeps it, and the offsets tested against it below, positive when
      // they become int64_t.
      if (!name(a) || !number(8, size) || !number(4, count) || size > (uint64_t(1) << 62)) return false;
      std::vector<std::pair<int64_t, std::string_view>> runs;
      for (uint64_t i = 0; i < count; ++i) {
        uint64_t offset = 0, length = 0;
        std::string_view bytes;
        // An offset equal to the size is accepted. Where a run ends is not compared with the size,
        // which the replay sets after the runs are written.
        if (!number(8, offset) || !number(4, length) || offset > size || !take(size_t(length), bytes))
          return false;
        runs.emplace_back(int64_t(offset), bytes);
      }
      if (!items.file(a, int64_t(size), runs)) return false;
    } else if (kind == 'M') {
      if (!name(a) || !name(b) || !items.rename(a, b)) return false;
    } else if (kind == 'D') {
      if (!name(a) || !items.remove(a)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// A file that is missing, unreadable, empty or not a regular one comes back as an empty string,
// which the callers take as a journal without a header.
std::string readWhole(const std::string& path) {
  std::string out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  struct stat sb {};
  if (::fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_size > 0) {
    out.resize(size_t(sb.st_size));
    size_t got = 0;
    while (got < out.size()) {
      const ssize_t r = ::pread(fd, out.data() + got, out.size() - got, off_t(got));
      if (r < 0 && errno == EINTR) continue;
      // An error or an early end keeps what was read so far; the entry checks decide how much of
      // it counts.
      if (r <= 0) break;
      got += size_t(r);
    }
    out.resize(got);
  }
  ::close(fd);
  return out;
}

std::string joined(const std::string& dir, const std::string& name) {
  // For the current directory the bare name is returned, without a "./" in front.
  return dir.empty() || dir == "." ? name : (fs::path(dir) / name).string();
}

// Staged files and archive folders left by steps that never reached the journal.
void removeLeftovers(const std::string& dir) {
  std::error_code ec;
  // The paths are collected first and removed after the loop, so the directory does not change
  // under its iterator.
  std::vector<fs::path> left;
  const size_t suffix = std::strlen(kStagedSuffix);
  for (const auto& e : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
    const std::string name = e.path().filename().string();
    std::error_code kind;
    const bool folder = e.is_directory(kind);
    if (!folder && name.size() > suffix && name.compare(name.size() - suffix, suffix, kStagedSuffix) == 0)
      left.push_back(e.path());
    // 11 is the length of "SEASON" and ".PART" together, so something must stand between them:
    // "SEASON1.PART" matches, "SEASON.PART" does not.
    if (folder && name.size() > 11 && name.compare(0, 6, "SEASON") == 0 &&
        name.compare(name.size() - 5, 5, ".PART") == 0)
      left.push_back(e.path());
  }
  for (const fs::path& p : left) fs::remove_all(p, ec);
}

}  // namespace

// Layout: 'F', the name, the size in 8 bytes, the number of runs in 4, then for each run its
// offset in 8, its length in 4 and its bytes. One run of 3 bytes for "A.DAT" takes 1 + 7 + 8 + 4 +
// 8 + 4 + 3 = 35 bytes.
void StepEntry::file(const std::string& name, int64_t size, const HeldRuns& runs) {
  payload_ += 'F';
  appendName(payload_, name);
  appendLe(payload_, uint64_t(size), 8);
  appendLe(payload_, runs.runs().size(), 4);
  for (const auto& [at, bytes] : runs.runs()) {
    appendLe(payload_, uint64_t(at), 8);
    appendLe(payload_, bytes.size(), 4);
    payload_ += bytes;
  }
}

// The source goes first and the target second, the order in which walkPayload() hands them to its
// rename callback.
void StepEntry::rename(const std::string& from, const std::string& to) {
  payload_ += 'M';
  appendName(payload_, from);
  appendName(payload_, to);
}

void StepEntry::remove(const std::string& name) {
  payload_ += 'D';
  appendName(payload_, name);
}

// Opens the journal (made when missing) and goes on after the generation's entries.
int StepJournal::open() {
  const std::string path = joined(dir_, kStepJournalName);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const std::string bytes = readWhole(path);
  generation_ = headerGeneration(bytes);
  int err = 0;
  if (generation_ == 0) {
    // A new journal: its header and its name on the disk before any entry counts on them.
    generation_ = 1;
    const std::string h = headerBytes(generation_);
    if ((err = io::before(io::Op::Write, io::Target::Journal)) == 0 &&
        !pwriteAll(fd, h.data(), h.size(), 0))
      err = errno;
    if (err == 0 && (err = io::before(io::Op::Sync, io::Target::Journal)) == 0 && ::fdatasync(fd) != 0)
      err = errno;
    if (err == 0) err = io::syncDirectory(dir_.empty() ? "." : dir_);
    end_ = kHeaderSize;
    entries_ = 0;
  } else {
    // Entries nobody replayed yet (a store opened without the start's replay) stay ahead.
    entries_ = int(entriesOf(bytes, generation_, end_).size());
  }
  // fd_ is set further down, once nothing can fail any more, so after an error the next append()
  // tries the whole opening again.
  if (err != 0) {
    ::close(fd);
    return err;
  }
  struct stat sb {};
  capacity_ = ::fstat(fd, &sb) == 0 ? int64_t(sb.st_size) : end_;
  fd_ = fd;
  return 0;
}

// Needs `need` above capacity_, which append() has tested. The new size is rounded up to a whole
// MiB: a fresh journal of 32 bytes asked for 100 gets 1,048,544 zeros and is then 1,048,576 long.
int StepJournal::grow(int64_t need) {
  const int64_t to = ((need + kGrowth - 1) / kGrowth) * kGrowth;
  const std::string zeros(size_t(to - capacity_), '\0');
  int err = io::before(io::Op::Write, io::Target::Journal);
  if (err == 0 && !pwriteAll(fd_, zeros.data(), zeros.size(), capacity_)) err = errno;
  if (err == 0 && (err = io::before(io::Op::Sync, io::Target::Journal)) == 0 && ::fdatasync(fd_) != 0)
    err = errno;
  if (err != 0) {
    // Cuts off what was partly added, to bring the file back to the size capacity_ still holds.
    // The first error is the one reported, whatever comes of the cut.
    if (::ftruncate(fd_, off_t(capacity_)) != 0) {
    }
    return err;
  }
  capacity_ = to;
  return 0;
}

// end_, entries_ and files_ change after the sync has succeeded, so an entry that failed is not
// counted and the next one goes to the same place.
int StepJournal::append(const StepEntry& entry, const std::vector<std::string>& files) {
  if (fd_ < 0)
    if (int err = open()) return err;
  const std::string& payload = entry.payload();
  const int64_t size = kEntryFrame + int64_t(payload.size());
  if (end_ + size > capacity_)
    if (int err = grow(end_ + size)) return err;
  char head[16], tail[8];
  std::memcpy(head, kEntryMagic, 4);
  putLe(head + 4, payload.size(), 4);
  putLe(head + 8, generation_, 8);
  putLe(tail, fnv1a(fnv1a(kFnvStart, head, sizeof head), payload.data(), payload.size()), 8);
  // One call writes the three parts in a row without copying the payload. iovec has no const
  // pointer, hence the cast; pwritev only reads from it.
  iovec parts[3] = {{head, sizeof head}, {const_cast<char*>(payload.data()), payload.size()}, {tail, sizeof tail}};
  int err = io::before(io::Op::Write, io::Target::Journal);
  if (err == 0) {
    const ssize_t n = ::pwritev(fd_, parts, 3, off_t(end_));
    // A short write is not continued here: it counts as EIO and the step is given up.
    if (n != ssize_t(size)) err = n < 0 ? errno : EIO;
  }
  if (err == 0 && (err = io::before(io::Op::Sync, io::Target::Journal)) == 0 && ::fdatasync(fd_) != 0)
    err = errno;
  if (err != 0) {
    // The step is given up: an entry that reached the cache must never count at a replay.
    const char none[4] = {};
    // Blanking the four magic bytes is enough, since entriesOf() stops where they do not match.
    if (!pwriteAll(fd_, none, sizeof none, end_)) {
    }
    return err;
  }
  end_ += size;
  ++entries_;
  files_.insert(files.begin(), files.end());
  return 0;
}

// The data files are synced before the new header is written. The other way round, a cut between
// the two could lose changes that had not reached their files and that no replay would look at any
// more.
int StepJournal::checkpoint() {
  if (unsettled_) return EIO;  // an entry is not in its files: only a replay may end it
  if (entries_ == 0) return 0;
  std::vector<std::string> paths;
  for (const std::string& name : files_) {
    const std::string p = joined(dir_, name);
    struct stat sb {};
    // A name that is no longer there, for instance because a later step removed or renamed the
    // file, is left out of the sync.
    if (::stat(p.c_str(), &sb) == 0 && S_ISREG(sb.st_mode)) paths.push_back(p);
  }
  if (int err = io::syncFiles(paths, io::Target::Data)) return err;
  const std::string h = headerBytes(generation_ + 1);
  int err = io::before(io::Op::Write, io::Target::Journal);
  if (err == 0 && !pwriteAll(fd_, h.data(), h.size(), 0)) err = errno;
  if (err == 0 && (err = io::before(io::Op::Sync, io::Target::Journal)) == 0 && ::fdatasync(fd_) != 0)
    err = errno;
  if (err != 0) return err;
  ++generation_;
  // Writing starts again right behind the header. capacity_ stays, so the space already grown is
  // used once more.
  end_ = kHeaderSize;
  entries_ = 0;
  files_.clear();
  return 0;
}

// Can be called again, as the destructor does. An append() after it opens the journal anew and
// takes generation, end and entry count from the file.
void StepJournal::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

StepReplay ReplaySteps(const std::string& dir) {
  StepReplay result;
  const std::string journal = joined(dir, kStepJournalName);
  // The entries below are views into `bytes`, which therefore has to live as long as the replay.
  const std::string bytes = readWhole(journal);
  const uint64_t generation = headerGeneration(bytes);
  int64_t end = 0;
  const std::vector<std::string_view> entries =
      generation == 0 ? std::vector<std::string_view>{} : entriesOf(bytes, generation, end);
  bool renamed = false;
  std::set<std::string> written;
  // Returns false in every case, so a callback can record its error and stop the walk in one
  // expression.
  auto failed = [&](int err, const std::string& name) {
    result.error = err;
    result.failedFile = name;
    return false;
  };
  const Items items{
      [&](const std::string& name, int64_t size, const std::vector<std::pair<int64_t, std::string_view>>& runs) {
        const std::string p = joined(dir, name);
        const int fd = ::open(p.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return errno == ENOENT ? true : failed(errno, name);  // gone with a later step
        bool ok = true;
        for (const auto& [at, run] : runs) {
          const int err = io::before(io::Op::Write, io::Target::Data);
          if (err != 0 || !pwriteAll(fd, run.data(), run.size(), at)) {
            ok = failed(err != 0 ? err : errno, name);
            break;
          }
        }
        struct stat sb {};
        // The size is set after the runs: it is the file's size at the end of the step, and a run
        // may have made the file longer or the step may have shortened it.
        if (ok && ::fstat(fd, &sb) == 0 && int64_t(sb.st_size) != size && ::ftruncate(fd, off_t(size)) != 0)
          ok = failed(errno, name);
        ::close(fd);
        written.insert(name);
        result.files.insert(name);
        return ok;
      },
      [&](const std::string& from, const std::string& to) {
        std::error_code ec;
        if (!fs::exists(joined(dir, from), ec)) return true;  // made before the cut
        if (int err = io::renameFile(joined(dir, from), joined(dir, to))) return failed(err, to);
        renamed = true;
        result.files.insert(to);
        return true;
      },
      [&](const std::string& name) {
        std::error_code ec;
        // Removing a file that is already gone sets no error, so a removal can be replayed any
        // number of times.
        fs::remove(joined(dir, name), ec);
        renamed = true;
        return !ec || failed(ec.value(), name);
      }};
  for (std::string_view e : entries) {
    if (!walkPayload(e, items)) {
      // Returns before the header is renewed and before the leftovers are removed: the next start
      // has to find the same entries, and the staged files their renames take as source.
      if (result.error != 0) return result;
      break;  // checked yet not well formed: nothing past it can be trusted
    }
    ++result.entries;
  }
  if (result.entries > 0) {
    std::vector<std::string> paths;
    for (const std::string& name : written)
      if (fs::exists(joined(dir, name))) paths.push_back(joined(dir, name));
    int err = io::syncFiles(paths, io::Target::Data);
    // The directory is synced as well when names changed, since syncing a file does not by itself
    // secure its name. Both syncs come before the new header, for the same reason as in
    // checkpoint().
    if (err == 0 && renamed) err = io::syncDirectory(dir.empty() ? "." : dir);
    // The next generation: what was replayed is on the disk and is never replayed again.
    const std::string h = headerBytes(generation + 1);
    const int fd = err == 0 ? ::open(journal.c_str(), O_WRONLY | O_CLOEXEC) : -1;
    if (err == 0 && fd < 0) err = errno;
    if (err == 0 && (err = io::before(io::Op::Write, io::Target::Journal)) == 0 &&
        !pwriteAll(fd, h.data(), h.size(), 0))
      err = errno;
    if (err == 0 && (err = io::before(io::Op::Sync, io::Target::Journal)) == 0 && ::fdatasync(fd) != 0)
      err = errno;
    if (fd >= 0) ::close(fd);
    if (err != 0) {
      result.error = err;
      result.failedFile = kStepJournalName;
      return result;
    }
  }
  // Comes last because the staged files are the sources of the renames above; removed earlier,
  // they would be missing when an entry needs them.
  removeLeftovers(dir);
  return result;
}

}  // namespace pn
