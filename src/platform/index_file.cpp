#include "platform/index_file.h"

#include <fcntl.h>
#include <lmdb.h>
#include <malloc.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/io_faults.h"
#include "platform/late_release.h"
#include "platform/side_jobs.h"
#include "platform/status.h"

namespace pn {

namespace {

constexpr size_t kDataSize = 12;  // big-endian insertion sequence (8), big-endian record number (4)
constexpr const char* kEntriesDb = "entries";
constexpr const char* kMetaDb = "meta";
constexpr const char* kKeyLengthName = "keylength";
constexpr const char* kSequenceName = "sequence";
// 1 from the first write of an open until its clean close: an index found so was left half
// written (a kill, a lost batch, a failed close) and must not be trusted.
constexpr const char* kWritingName = "writing";
constexpr size_t kMapSize = size_t(1) << 30;
// Adds wait in memory up to these bounds and then go into the tree in key order.
constexpr size_t kPendingEntries = size_t(1) << 16;
constexpr size_t kPendingKeyBytes = size_t(8) << 20;


// LMDB's own codes (all negative) mean the file is not a sound index; others are errno values.
int statusOfLmdb(int rc, int otherwise) {
  if (rc < 0) return status::DamagedIndex;
  return statusFromErrno(rc, otherwise);
}

void putBe(unsigned char* p, uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i, v >>= 8) p[i] = v & 0xFF;
}

uint64_t getBe(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// A big-endian word of key bytes: words compare as the bytes do.
uint64_t word(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

MDB_val val(const std::string& s) { return MDB_val{s.size(), const_cast<char*>(s.data())}; }

bool same(const MDB_val& v, const std::string& s) {
  return v.mv_size == s.size() && std::memcmp(v.mv_data, s.data(), s.size()) == 0;
}

// A cursor for one removal: it closes with the step.
class Cursor {
 public:
  Cursor(MDB_txn* txn, MDB_dbi dbi) { rc_ = mdb_cursor_open(txn, dbi, &c_); }
  ~Cursor() {
    if (rc_ == 0) mdb_cursor_close(c_);
  }
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;
  int opened() const { return rc_; }
  int get(MDB_val& k, MDB_val& d, MDB_cursor_op op) { return mdb_cursor_get(c_, &k, &d, op); }
  int del() { return mdb_cursor_del(c_, 0); }

 private:
  MDB_cursor* c_ = nullptr;
  int rc_ = 0;
};


// Damage must never end the program. A damaged page can make LMDB read past the end of its map
// (SIGBUS), follow a wild page number (SIGSEGV) or fail one of its assertions (which would
// abort). Every LMDB call runs under a guard: the fault handler and the assertion callback jump
// back to the guarded call, which gives up the index as damaged (101) and never calls LMDB on
// that environment again. A fault outside a guard goes on to whatever handled it before.
thread_local sigjmp_buf* tGuard = nullptr;
struct sigaction gPreviousBus, gPreviousSegv;

extern "C" void onIndexFault(int sig, siginfo_t*, void*) {
  if (tGuard) siglongjmp(*tGuard, 1);
  sigaction(sig, sig == SIGBUS ? &gPreviousBus : &gPreviousSegv, nullptr);  // the fault comes again
}

extern "C" void onLmdbAssert(MDB_env*, const char*) {
  if (tGuard) siglongjmp(*tGuard, 1);
}

void installFaultHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction sa {};
  sa.sa_sigaction = onIndexFault;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO | SA_NODEFER;  // the jump leaves the handler: the signal stays open
  sigaction(SIGBUS, &sa, &gPreviousBus);
  sigaction(SIGSEGV, &sa, &gPreviousSegv);
}

// Each LMDB environment allocates about 3 MiB of page tables with calloc. Once glibc has seen
// such a block freed it serves the next from the heap and clears it byte by byte, which made
// the clearing half the cost of opening an index. A fixed threshold keeps them mapped: mapped
// pages come zeroed from the system and only those LMDB touches are ever paid for. The fixed
// threshold also fixes the heap's trim threshold at 128 KiB: a pass that freed its records gave
// their pages back, and the next pass paid a page fault for each it took again. Freed heap
// stays with the process.
void keepLargeBlocksMapped() {
  static const bool set =
      mallopt(M_MMAP_THRESHOLD, 512 * 1024) == 1 && mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024) == 1;
  (void)set;
}

class FaultGuard {
 public:
  explicit FaultGuard(sigjmp_buf* buf) : outer_(tGuard) { tGuard = buf; }
  ~FaultGuard() { tGuard = outer_; }
  FaultGuard(const FaultGuard&) = delete;
  FaultGuard& operator=(const FaultGuard&) = delete;
  void end() { tGuard = outer_; }

 private:
  sigjmp_buf* outer_;
};

}  // namespace

// Opens a guard in the calling method's own frame; a fault comes back here and the method
// returns `onFault` with the index given up.
#define PN_INDEX_GUARD(m, onFault)            \
  sigjmp_buf guardBuffer;                     \
  FaultGuard guard(&guardBuffer);             \
  if (sigsetjmp(guardBuffer, 0) != 0) {       \
    guard.end();                              \
    (m).abandon();                            \
    return onFault;                           \
  }

namespace {

// Environments kept after a clean close. Opening an LMDB environment maps the file and reads its
// pages in again, closing one unmaps it, and the areas open and close the same indexes many times
// in a row (every scoped walk does). A clean close therefore keeps the environment, unlocked, and
// the next open of the same file takes it back when the file is exactly as that close left it:
// same device and inode, size, change times and both meta pages. Anything else (another
// program's writes, a rebuild renamed over it, damage) opens afresh.
struct KeptEnvironment {
  MDB_env* env = nullptr;
  MDB_dbi entries = 0, meta = 0;
  int fd = -1;  // the lock descriptor
  pid_t owner = 0;
  struct stat sb {};
  std::string metaPages;
};

constexpr size_t kKeptEnvironments = 32;

std::vector<KeptEnvironment>& keptEnvironments() {
  static std::vector<KeptEnvironment> kept;
  return kept;
}

std::string metaPagesOf(int fd) {
  std::string pages(size_t(2) * size_t(::sysconf(_SC_PAGESIZE)), '\0');
  const ssize_t n = ::pread(fd, pages.data(), pages.size(), 0);
  pages.resize(n > 0 ? size_t(n) : 0);
  return pages;
}

bool sameTimes(const struct stat& a, const struct stat& b) {
  return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

void closeKept(KeptEnvironment& k) {
  // An environment inherited over fork() is the parent's: it is forgotten, never used or closed.
  if (k.owner != ::getpid()) return;
  mdb_env_close(k.env);
  ::close(k.fd);
}

// Takes the kept environment of the file sb describes out of the pool (closing it when the file
// was changed since); true, with `out` filled, when it can be used as it is.
bool takeKept(const struct stat& sb, int fd, KeptEnvironment& out) {
  auto& kept = keptEnvironments();
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->sb.st_dev != sb.st_dev || it->sb.st_ino != sb.st_ino) continue;
    KeptEnvironment k = std::move(*it);
    kept.erase(it);
    if (k.owner == ::getpid() && k.sb.st_size == sb.st_size && sameTimes(k.sb, sb) &&
        metaPagesOf(fd) == k.metaPages) {
      out = std::move(k);
      return true;
    }
    closeKept(k);
    return false;
  }
  return false;
}

void keep(KeptEnvironment k) {
  auto& kept = keptEnvironments();
  if (kept.size() >= kKeptEnvironments) {
    closeKept(kept.front());
    kept.erase(kept.begin());
  }
  kept.push_back(std::move(k));
}

}  // namespace

struct IndexFile::Impl {
  enum class Where { BeforeFirst, At, PastLast };

  MDB_env* env = nullptr;
  MDB_txn* txn = nullptr;  // the batch: open for as long as the index is
  MDB_dbi entries = 0;
  MDB_dbi meta = 0;
  int lockFd = -1;
  int keyLength = 0;
  uint64_t nextSequence = 1;
  bool dirty = false;      // uncommitted writes in txn (or waiting in pending)
  size_t changed = 0;      // entries added or removed since the last commit
  bool committed = false;  // committed since opened: close() syncs
  int syncedErr = 0;       // a sync made before the close (commitTogether), for close() to report
  int lost = status::Ok;   // a batch that could not be written, reported again at close
  bool leftWriting = false;    // opened with the writing mark set
  bool markedWriting = false;  // the mark is set on disk (by this open, or found so)
  bool keepMark = false;       // this close leaves the mark (closeKeepingMark)

  // Adds not yet in the tree. Put in key order they land on neighbouring pages, and those above
  // every stored key are appended without a search; any other operation puts them in first.
  // Add i (counted from 0) has the sequence firstPending + i, its record in pendingRecords[i] and
  // its key in pendingKeys at i * stride(), zero-padded to whole 8-byte words that compare as
  // numbers.
  struct Pending {
    uint64_t head;  // the key's first word
    uint32_t index;
  };
  std::vector<Pending> pending;
  std::vector<int32_t> pendingRecords;
  std::string pendingKeys;
  uint64_t firstPending = 0;
  size_t keyWords() const { return (size_t(keyLength) + 7) / 8; }
  size_t stride() const { return 8 * keyWords(); }
  void dropPending() {
    pending.clear();
    pendingRecords.clear();
    pendingKeys.clear();
  }

  // The cursor of the positioning steps. It lives only while nothing is written: every write
  // closes it first, so none stays open across a write.
  MDB_cursor* cursor = nullptr;
  bool onPosition = false;  // the cursor stands on the entry at the position

  // Our own position: LMDB keeps none across writes for us, and a failed cursor move leaves its
  // cursor on the first or last entry. At a failed exact find the position is the place the key
  // would take (its key with an all-zero data part, below every real entry of that key).
  Where where = Where::BeforeFirst;
  std::string posKey;
  unsigned char posData[kDataSize] = {};
  std::string scratch;  // a key fitted to the key length

  const std::string& fit(const std::string& key) {
    scratch.assign(key, 0, std::min(key.size(), size_t(keyLength)));
    scratch.resize(size_t(keyLength), ' ');
    return scratch;
  }

  int attach(const std::string& path, int keyLen, bool fresh);
  // keepEnvironment: a clean close, whose environment the next open of the file may take back.
  void detach(bool keepEnvironment = false);
  void abandon();
  bool faulted = false;  // given up after a fault: every call answers 101 until closed
  int envFd = -1;
  int commit(bool restart, bool finish = false);
  int presetBefore = -1;  // the seam's answer for the next commit, asked beforehand (commitTogether)
  int markWriting();
  int writeFailed(int rc);
  int putMeta(const char* name, uint64_t v, int bytes);
  int putPending();

  // Lets waiting adds in and gives the positioning cursor, or null with the status. Adds that
  // fail to go in are kept in lost (flush and close report it); the step answers from the tree.
  MDB_cursor* ready(int& st) {
    if (!env || !txn) {
      st = faulted ? status::DamagedIndex : status::BadHandle;
      return nullptr;
    }
    if (!pending.empty()) putPending();
    if (txn && !cursor && mdb_cursor_open(txn, entries, &cursor) != 0) cursor = nullptr;
    if (!cursor) {
      onPosition = false;
      st = txn ? status::ReadFault : status::BadHandle;
    }
    return cursor;
  }
  void closeCursor() {
    if (cursor) mdb_cursor_close(cursor);
    cursor = nullptr;
    onPosition = false;
  }

  int land(const MDB_val& k, const MDB_val& d, IndexEntry& out) {
    if (d.mv_size != kDataSize) {
      onPosition = false;
      return status::DamagedIndex;
    }
    where = Where::At;
    onPosition = true;
    posKey.assign(static_cast<const char*>(k.mv_data), k.mv_size);
    std::memcpy(posData, d.mv_data, kDataSize);
    out.key = posKey;
    out.record = int32_t(uint32_t(getBe(posData + 8, 4)));
    return status::Ok;
  }
  // A positioning reads the index through its map: the fault seam is asked first, and a read
  // that fails leaves the position where it was.
  bool unreadable() const { return env && txn && io::before(io::Op::Read, io::Target::Index) != 0; }
  static int none(IndexEntry& out, int st) {
    out.key.clear();
    out.record = 0;
    return st;
  }
  int pastLast(IndexEntry& out, int st = status::EndOfIndex) {
    where = Where::PastLast;
    onPosition = false;
    return none(out, st);
  }
  int beforeFirst(IndexEntry& out) {
    where = Where::BeforeFirst;
    onPosition = false;
    return none(out, status::KeyNotFound);
  }

  // Puts the cursor on the smallest entry above (or, when !strict, not below) the position.
  static int seekFrom(MDB_cursor* c, const std::string& key, const unsigned char* data,
                      size_t keyLength, bool strict, MDB_val& k, MDB_val& d) {
    int rc = MDB_NOTFOUND;
    if (key.size() == keyLength) {
      k = val(key);
      d = MDB_val{kDataSize, const_cast<unsigned char*>(data)};
      rc = mdb_cursor_get(c, &k, &d, MDB_GET_BOTH_RANGE);
      if (rc == 0) {
        if (strict && std::memcmp(d.mv_data, data, kDataSize) == 0)
          rc = mdb_cursor_get(c, &k, &d, MDB_NEXT);
        return rc;
      }
      if (rc != MDB_NOTFOUND) return rc;
    }
    k = val(key);
    rc = mdb_cursor_get(c, &k, &d, MDB_SET_RANGE);
    if (rc == 0 && same(k, key))
      rc = mdb_cursor_get(c, &k, &d, MDB_NEXT_NODUP);  // every entry of it is below
    return rc;
  }
};

int IndexFile::Impl::putPending() {
  closeCursor();
  const size_t kl = size_t(keyLength);
  const size_t words = keyWords(), step = stride();
  const char* keys = pendingKeys.data();
  auto less = [keys, words, step](const Pending& a, const Pending& b) {
    if (a.head != b.head) return a.head < b.head;
    const char* x = keys + a.index * step;
    const char* y = keys + b.index * step;
    for (size_t w = 1; w < words; ++w) {
      const uint64_t u = word(x + 8 * w), v = word(y + 8 * w);
      if (u != v) return u < v;
    }
    return a.index < b.index;  // equal keys by sequence: each goes in after the one before
  };
  std::sort(pending.begin(), pending.end(), less);
  // Keys above the largest stored one are appended: no search, and full pages. Order as LMDB's:
  // bytes over the shorter length, then the shorter first.
  MDB_cursor* c = nullptr;
  int rc = mdb_cursor_open(txn, entries, &c);
  if (rc != 0) {
    dropPending();
    return writeFailed(rc);
  }
  std::string top;
  bool haveTop = false;
  {
    MDB_val k{}, d{};
    if (mdb_cursor_get(c, &k, &d, MDB_LAST) == 0) {
      top.assign(static_cast<const char*>(k.mv_data), k.mv_size);
      haveTop = true;
    }
  }
  const char* topKey = top.data();
  size_t topLength = top.size();
  for (const Pending& p : pending) {
    const char* key = keys + p.index * step;
    unsigned flags = 0;
    if (haveTop) {
      const int cmp = std::memcmp(key, topKey, std::min(kl, topLength));
      if (cmp > 0 || (cmp == 0 && kl > topLength)) flags = MDB_APPEND;
    } else {
      flags = MDB_APPEND;
    }
    if (flags == MDB_APPEND) {
      topKey = key;
      topLength = kl;
      haveTop = true;
    }
    unsigned char data[kDataSize];
    putBe(data, firstPending + p.index, 8);
    putBe(data + 8, uint32_t(pendingRecords[p.index]), 4);
    MDB_val kv{kl, const_cast<char*>(key)}, dv{kDataSize, data};
    if ((rc = mdb_cursor_put(c, &kv, &dv, flags)) != 0) break;
  }
  mdb_cursor_close(c);
  dropPending();
  if (rc != 0) return writeFailed(rc);
  dirty = true;
  return status::Ok;
}

int IndexFile::Impl::attach(const std::string& path, int keyLen, bool fresh) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (fresh ? O_CREAT : 0), 0666);
  if (fd < 0) return statusFromErrno(errno, status::DamagedIndex);
  auto fail = [&](int st) {
    if (txn) mdb_txn_abort(txn);
    txn = nullptr;
    if (env) mdb_env_close(env);
    env = nullptr;
    ::close(fd);
    return st;
  };
  // The lock sits on a descriptor of our own, taken before LMDB touches the file: LMDB itself
  // locks nothing under MDB_NOLOCK.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return fail(statusFromErrno(errno, status::AccessDenied));
  }
  struct stat sb {};
  if (::fstat(fd, &sb) != 0) return fail(statusFromErrno(errno, status::DamagedIndex));
  if (!S_ISREG(sb.st_mode)) return fail(status::AccessDenied);
  KeptEnvironment kept;
  const bool reused = takeKept(sb, fd, kept) && !fresh;
  if (reused) {
    ::close(kept.fd);  // the lock is held on the new descriptor
    env = kept.env;
    entries = kept.entries;
    meta = kept.meta;
  } else if (kept.env) {
    closeKept(kept);
  }
  if (fresh) {
    // An empty file is a new environment to LMDB; the old contents go with the truncation.
    if (::ftruncate(fd, 0) != 0) return fail(statusFromErrno(errno, status::WriteFault));
  } else if (sb.st_size == 0) {
    return fail(status::DamagedIndex);  // LMDB would take it for a new one and write into it
  }

  installFaultHandlers();
  keepLargeBlocksMapped();
  faulted = false;
  int rc = 0;
  if (!reused) {
    rc = mdb_env_create(&env);
    if (rc != 0) {
      env = nullptr;
      return fail(statusOfLmdb(rc, status::DamagedIndex));
    }
    if ((rc = mdb_env_set_mapsize(env, kMapSize)) != 0 || (rc = mdb_env_set_maxdbs(env, 2)) != 0)
      return fail(statusOfLmdb(rc, status::DamagedIndex));
    mdb_env_set_assert(env, onLmdbAssert);
    if (keyLen < 1 || keyLen > mdb_env_get_maxkeysize(env)) return fail(status::DamagedIndex);
    // MDB_NOSYNC: commits at flush() only hand the pages to the system; close() syncs once.
    rc = mdb_env_open(env, path.c_str(), MDB_NOSUBDIR | MDB_NOLOCK | MDB_NOSYNC, 0666);
    if (rc != 0) return fail(statusOfLmdb(rc, status::DamagedIndex));
  }
  {
    mdb_filehandle_t h{};
    envFd = mdb_env_get_fd(env, &h) == 0 ? h : -1;
  }
  if ((rc = mdb_txn_begin(env, nullptr, 0, &txn)) != 0)
    return fail(statusOfLmdb(rc, status::DamagedIndex));
  if (!reused) {
    const unsigned create = fresh ? MDB_CREATE : 0;
    if ((rc = mdb_dbi_open(txn, kEntriesDb, MDB_DUPSORT | MDB_DUPFIXED | create, &entries)) != 0 ||
        (rc = mdb_dbi_open(txn, kMetaDb, create, &meta)) != 0)
      return fail(status::DamagedIndex);
  }
  keyLength = keyLen;
  leftWriting = false;
  markedWriting = fresh;
  if (fresh) {
    nextSequence = 1;
    if ((rc = io::before(io::Op::Write, io::Target::Index)) != 0 ||
        (rc = putMeta(kKeyLengthName, uint64_t(keyLen), 4)) != 0 ||
        (rc = putMeta(kSequenceName, nextSequence, 8)) != 0 ||
        (rc = putMeta(kWritingName, 1, 1)) != 0)
      return fail(statusOfLmdb(rc, status::WriteFault));
  } else {
    MDB_val k{std::strlen(kKeyLengthName), const_cast<char*>(kKeyLengthName)}, d{};
    // An index made for another key length gives wrong answers: it must be rebuilt.
    if (mdb_get(txn, meta, &k, &d) != 0 || d.mv_size != 4 ||
        getBe(static_cast<unsigned char*>(d.mv_data), 4) != uint64_t(keyLen))
      return fail(status::DamagedIndex);
    k = MDB_val{std::strlen(kSequenceName), const_cast<char*>(kSequenceName)};
    if (mdb_get(txn, meta, &k, &d) != 0 || d.mv_size != 8) return fail(status::DamagedIndex);
    nextSequence = getBe(static_cast<unsigned char*>(d.mv_data), 8);
    k = MDB_val{std::strlen(kWritingName), const_cast<char*>(kWritingName)};
    rc = mdb_get(txn, meta, &k, &d);
    if (rc == 0 && d.mv_size == 1)
      leftWriting = markedWriting = static_cast<unsigned char*>(d.mv_data)[0] != 0;
    else if (rc != MDB_NOTFOUND)
      return fail(status::DamagedIndex);
  }
  // Committing (not aborting) keeps the database handles opened in this transaction.
  rc = mdb_txn_commit(txn);
  txn = nullptr;
  if (rc != 0) return fail(statusOfLmdb(rc, status::WriteFault));
  if ((rc = mdb_txn_begin(env, nullptr, 0, &txn)) != 0)
    return fail(statusOfLmdb(rc, status::DamagedIndex));
  lockFd = fd;
  dirty = false;
  committed = fresh;
  lost = status::Ok;
  where = Where::BeforeFirst;
  onPosition = false;
  posKey.clear();
  return status::Ok;
}

// After a fault LMDB's state is not to be trusted: nothing of it is called again. Its descriptor
// goes back to the system; its environment record and map (address space only, the file is
// replaced by the rebuild) are left behind.
void IndexFile::Impl::abandon() {
  if (envFd >= 0) ::close(envFd);
  envFd = -1;
  env = nullptr;
  txn = nullptr;
  cursor = nullptr;
  onPosition = false;
  dropPending();
  if (lockFd >= 0) ::close(lockFd);
  lockFd = -1;
  faulted = true;
}

void IndexFile::Impl::detach(bool keepEnvironment) {
  closeCursor();
  // The handle outlives the file: give back what the adds held.
  std::vector<Pending>().swap(pending);
  std::vector<int32_t>().swap(pendingRecords);
  std::string().swap(pendingKeys);
  if (txn) mdb_txn_abort(txn);
  txn = nullptr;
  if (env && keepEnvironment && lockFd >= 0) {
    KeptEnvironment k;
    k.env = env;
    k.entries = entries;
    k.meta = meta;
    k.fd = lockFd;
    k.owner = ::getpid();
    if (::fstat(lockFd, &k.sb) == 0) {
      k.metaPages = metaPagesOf(lockFd);
      ::flock(lockFd, LOCK_UN);  // kept, not held: another program may open the file
      keep(std::move(k));
      env = nullptr;
      envFd = -1;
      lockFd = -1;
      return;
    }
  }
  if (env) mdb_env_close(env);
  env = nullptr;
  envFd = -1;
  if (lockFd >= 0) ::close(lockFd);
  lockFd = -1;
}

int IndexFile::Impl::putMeta(const char* name, uint64_t v, int bytes) {
  unsigned char b[8];
  putBe(b, v, bytes);
  MDB_val k{std::strlen(name), const_cast<char*>(name)}, d{size_t(bytes), b};
  return mdb_put(txn, meta, &k, &d, 0);
}

// Commits the batch. finish: the close's commit, which clears the writing mark when nothing was
// lost (an index found marked keeps its mark).
int IndexFile::Impl::commit(bool restart, bool finish) {
  const int preset = std::exchange(presetBefore, -1);
  closeCursor();
  int st = pending.empty() ? status::Ok : putPending();
  const bool clearMark = finish && markedWriting && !leftWriting && !keepMark &&
                         lost == status::Ok && st == status::Ok;
  if (clearMark) dirty = true;
  if (dirty) {
    int rc = preset >= 0 ? preset : io::before(io::Op::Write, io::Target::Index);
    if (rc == 0) rc = putMeta(kSequenceName, nextSequence, 8);
    if (rc == 0 && clearMark) rc = putMeta(kWritingName, 0, 1);
    if (rc == 0) {
      rc = mdb_txn_commit(txn);
      if (rc == 0 && clearMark) markedWriting = false;
    } else {
      mdb_txn_abort(txn);
    }
    txn = nullptr;
    dirty = false;
    changed = 0;
    if (rc == 0) {
      committed = true;
    } else {
      st = lost = statusFromErrno(rc, status::WriteFault);
    }
  } else if (!restart) {
    mdb_txn_abort(txn);
    txn = nullptr;
  }
  if (restart && !txn) {
    int rc = mdb_txn_begin(env, nullptr, 0, &txn);
    if (rc != 0) {
      txn = nullptr;
      if (st == status::Ok) st = statusOfLmdb(rc, status::WriteFault);
    }
  }
  return st;
}

// A failed write spoils LMDB's transaction: the batch is gone. Start a new one so the index stays
// usable, and keep the failure to report it at close as well.
int IndexFile::Impl::writeFailed(int rc) {
  closeCursor();
  mdb_txn_abort(txn);
  txn = nullptr;
  dirty = false;
  changed = 0;
  lost = rc == MDB_MAP_FULL || rc == MDB_TXN_FULL ? status::WriteFault
                                                   : statusFromErrno(rc, status::WriteFault);
  if (mdb_txn_begin(env, nullptr, 0, &txn) != 0) txn = nullptr;
  return lost;
}

// Sets the writing mark before the first write of an open goes in. It is committed, not synced:
// a killed process leaves the system's cache to write it, and in the order it was written; what
// a power cut may undo, the first open's count check finds.
int IndexFile::Impl::markWriting() {
  if (markedWriting) return status::Ok;
  if (!pending.empty() || dirty) {
    // Cannot happen: every write marks first. Keep the batch rather than commit it unmarked.
    return status::Ok;
  }
  closeCursor();
  int rc = io::before(io::Op::Write, io::Target::Index);
  if (rc == 0) rc = putMeta(kWritingName, 1, 1);
  if (rc != 0) return writeFailed(rc);
  rc = mdb_txn_commit(txn);
  txn = nullptr;
  if (rc != 0) {
    lost = statusOfLmdb(rc, status::WriteFault);
    if (mdb_txn_begin(env, nullptr, 0, &txn) != 0) txn = nullptr;
    return lost;
  }
  markedWriting = true;
  committed = true;
  if ((rc = mdb_txn_begin(env, nullptr, 0, &txn)) != 0) {
    txn = nullptr;
    return statusOfLmdb(rc, status::WriteFault);
  }
  return status::Ok;
}

IndexFile::IndexFile() : impl_(std::make_unique<Impl>()) {}

IndexFile::~IndexFile() {
  if (isOpen()) close();
}

bool IndexFile::isOpen() const { return impl_->env != nullptr || impl_->faulted; }

int IndexFile::create(const std::string& path, int keyLength) {
  PN_INDEX_GUARD(*impl_, status::DamagedIndex)
  if (isOpen()) close();
  return impl_->attach(path, keyLength, true);
}

int IndexFile::open(const std::string& path, int keyLength) {
  PN_INDEX_GUARD(*impl_, status::DamagedIndex)
  if (isOpen()) close();
  return impl_->attach(path, keyLength, false);
}

int IndexFile::close(bool sync) {
  Impl& m = *impl_;
  if (m.faulted) {
    m.faulted = false;
    return status::DamagedIndex;
  }
  if (!m.env) return status::BadHandle;
  PN_INDEX_GUARD(m, (m.faulted = false, status::DamagedIndex))
  int st = m.txn ? m.commit(false, true) : status::Ok;
  if (sync && m.committed) {
    int err = io::before(io::Op::Sync, io::Target::Index);
    if (err == 0) err = mdb_env_sync(m.env, 1);
    if (err != 0 && st == status::Ok) st = statusOfLmdb(err, status::WriteFault);
  }
  if (const int err = std::exchange(m.syncedErr, 0); err != 0 && st == status::Ok)
    st = statusOfLmdb(err, status::WriteFault);
  if (st == status::Ok) st = m.lost;
  m.detach(st == status::Ok);
  return st;
}

int IndexFile::closeKeepingMark() {
  impl_->keepMark = true;
  const int st = close(false);
  impl_->keepMark = false;
  return st;
}

void IndexFile::commitTogether(const std::vector<IndexFile*>& indexes, bool sync) {
  constexpr size_t kManyChanges = 64;
  std::vector<Impl*> many;
  // The closes that follow ask the seam nothing but these syncs: an index not committed here has
  // nothing to commit and no commit to sync.
  bool syncsLeft = sync;
  for (IndexFile* ix : indexes) {
    Impl* m = ix ? ix->impl_.get() : nullptr;
    if (!m || !m->env) continue;
    if (m->txn && m->changed >= kManyChanges)
      many.push_back(m);
    else if (m->committed || m->dirty || !m->pending.empty())
      syncsLeft = false;
  }
  if (many.size() < 2) return;
  // The seam is asked here, in order, as the closes one after another would ask it.
  std::vector<std::function<void()>> commits;
  for (Impl* m : many) {
    m->presetBefore = io::before(io::Op::Write, io::Target::Index);
    commits.emplace_back([m] {
      PN_INDEX_GUARD(*m, (void)0)
      m->commit(false, true);
    });
  }
  for (SideJob& j : SideJob::startAll(std::move(commits))) j.wait();
  if (!syncsLeft) return;
  // Their syncs side by side too: syncs waiting together share the file system's journal commit
  // and its cache flush, where one close after another pays a flush each.
  std::vector<std::function<void()>> syncs;
  for (Impl* m : many) {
    if (!m->env || !m->committed) continue;
    m->committed = false;  // its close has no sync left, only this one's outcome
    m->syncedErr = io::before(io::Op::Sync, io::Target::Index);
    if (m->syncedErr == 0) syncs.emplace_back([m] { m->syncedErr = mdb_env_sync(m->env, 1); });
  }
  for (SideJob& j : SideJob::startAll(std::move(syncs))) j.wait();
}

void IndexFile::removeFile(const std::string& path, LateReleases* later) {
  struct stat sb {};
  if (::stat(path.c_str(), &sb) == 0) {
    auto& kept = keptEnvironments();
    for (auto it = kept.begin(); it != kept.end(); ++it)
      if (it->sb.st_dev == sb.st_dev && it->sb.st_ino == sb.st_ino) {
        if (later)
          later->add([k = *it]() mutable { closeKept(k); });
        else
          closeKept(*it);
        kept.erase(it);
        break;
      }
  }
  if (later)
    UnlinkReleasingLater(path.c_str(), *later);
  else
    ::unlink(path.c_str());
}

int IndexFile::flush() {
  PN_INDEX_GUARD(*impl_, status::DamagedIndex)
  Impl& m = *impl_;
  if (!m.env) return m.faulted ? status::DamagedIndex : status::BadHandle;
  return m.commit(true);
}

int IndexFile::add(const std::string& key, int32_t record) {
  PN_INDEX_GUARD(*impl_, status::DamagedIndex)
  Impl& m = *impl_;
  if (!m.env || !m.txn) return m.faulted ? status::DamagedIndex : status::BadHandle;
  if (int st = m.markWriting(); st != status::Ok) return st;
  if (int err = io::before(io::Op::Write, io::Target::Index))
    return statusFromErrno(err, status::WriteFault);
  const size_t kl = size_t(m.keyLength);
  const size_t stride = m.stride();
  if (m.pending.size() >= kPendingEntries || m.pendingKeys.size() + stride > kPendingKeyBytes) {
    if (int st = m.putPending(); st != status::Ok) return st;
  }
  if (m.pending.empty()) m.firstPending = m.nextSequence;
  const size_t at = m.pendingKeys.size();
  const size_t n = std::min(key.size(), kl);
  m.pendingKeys.resize(at + stride, '\0');
  char* p = m.pendingKeys.data() + at;
  std::memcpy(p, key.data(), n);
  std::memset(p + n, ' ', kl - n);
  m.pending.push_back(Impl::Pending{word(p), uint32_t(m.pending.size())});
  m.pendingRecords.push_back(record);
  ++m.nextSequence;
  m.dirty = true;
  ++m.changed;
  return status::Ok;
}

int IndexFile::remove(const std::string& key, int32_t record) {
  PN_INDEX_GUARD(*impl_, status::DamagedIndex)
  Impl& m = *impl_;
  if (!m.env || !m.txn) return m.faulted ? status::DamagedIndex : status::BadHandle;
  if (int st = m.markWriting(); st != status::Ok) return st;
  if (int err = io::before(io::Op::Write, io::Target::Index))
    return statusFromErrno(err, status::WriteFault);
  if (!m.pending.empty())
    if (int st = m.putPending(); st != status::Ok) return st;
  m.closeCursor();
  const std::string& k = m.fit(key);
  Cursor c(m.txn, m.entries);
  if (c.opened() != 0) return statusOfLmdb(c.opened(), status::ReadFault);
  MDB_val kv = val(k), dv{};
  int rc = c.get(kv, dv, MDB_SET_KEY);
  while (rc == 0) {
    if (dv.mv_size == kDataSize &&
        getBe(static_cast<unsigned char*>(dv.mv_data) + 8, 4) == uint32_t(record)) {
      rc = c.del();
      if (rc != 0) return m.writeFailed(rc);
      m.dirty = true;
      ++m.changed;
      return status::Ok;
    }
    rc = c.get(kv, dv, MDB_NEXT_DUP);
  }
  return rc == MDB_NOTFOUND ? status::KeyNotFound : statusOfLmdb(rc, status::ReadFault);
}

bool IndexFile::wasLeftWriting() const { return impl_->leftWriting; }

int IndexFile::verify(int64_t& entries) {
  PN_INDEX_GUARD(*impl_, status::DamagedIndex)
  Impl& m = *impl_;
  entries = 0;
  int st = status::Ok;
  if (m.unreadable()) return status::ReadFault;
  if (!m.ready(st)) return st;
  m.closeCursor();
  Cursor c(m.txn, m.entries);
  if (c.opened() != 0) return statusOfLmdb(c.opened(), status::ReadFault);
  MDB_val k{}, d{};
  std::string before;
  unsigned char beforeData[kDataSize] = {};
  int64_t n = 0;
  for (int rc = c.get(k, d, MDB_FIRST); rc != MDB_NOTFOUND; rc = c.get(k, d, MDB_NEXT)) {
    if (rc != 0) return status::DamagedIndex;
    if (k.mv_size != size_t(m.keyLength) || d.mv_size != kDataSize) return status::DamagedIndex;
    const int order = n == 0 ? 1 : std::memcmp(k.mv_data, before.data(), k.mv_size);
    if (order < 0 || (order == 0 && std::memcmp(d.mv_data, beforeData, kDataSize) <= 0))
      return status::DamagedIndex;
    before.assign(static_cast<const char*>(k.mv_data), k.mv_size);
    std::memcpy(beforeData, d.mv_data, kDataSize);
    ++n;
  }
  MDB_stat stat{};
  if (mdb_stat(m.txn, m.entries, &stat) != 0 || int64_t(stat.ms_entries) != n)
    return status::DamagedIndex;
  entries = n;
  m.where = Impl::Where::BeforeFirst;
  return status::Ok;
}

int IndexFile::first(IndexEntry& out) {
  PN_INDEX_GUARD(*impl_, Impl::none(out, status::DamagedIndex))
  Impl& m = *impl_;
  if (m.unreadable()) return Impl::none(out, status::ReadFault);
  int st = status::Ok;
  MDB_cursor* c = m.ready(st);
  if (!c) return Impl::none(out, st);
  MDB_val k{}, d{};
  if (mdb_cursor_get(c, &k, &d, MDB_FIRST) == 0) return m.land(k, d, out);
  return m.beforeFirst(out);
}

int IndexFile::last(IndexEntry& out) {
  PN_INDEX_GUARD(*impl_, Impl::none(out, status::DamagedIndex))
  Impl& m = *impl_;
  if (m.unreadable()) return Impl::none(out, status::ReadFault);
  int st = status::Ok;
  MDB_cursor* c = m.ready(st);
  if (!c) return Impl::none(out, st);
  MDB_val k{}, d{};
  if (mdb_cursor_get(c, &k, &d, MDB_LAST) == 0) return m.land(k, d, out);
  return m.pastLast(out, status::KeyNotFound);
}

int IndexFile::findExact(const std::string& key, IndexEntry& out) {
  PN_INDEX_GUARD(*impl_, Impl::none(out, status::DamagedIndex))
  Impl& m = *impl_;
  const size_t n = std::min(key.size(), size_t(m.keyLength));
  if (n == 0) return first(out);
  if (m.unreadable()) return Impl::none(out, status::ReadFault);
  int st = status::Ok;
  MDB_cursor* c = m.ready(st);
  if (!c) return Impl::none(out, st);
  MDB_val kv{n, const_cast<char*>(key.data())}, dv{};
  if (mdb_cursor_get(c, &kv, &dv, MDB_SET_RANGE) == 0 && kv.mv_size >= n &&
      std::memcmp(kv.mv_data, key.data(), n) == 0)
    return m.land(kv, dv, out);
  m.where = Impl::Where::At;
  m.onPosition = false;
  m.posKey.assign(key, 0, n);
  std::memset(m.posData, 0, kDataSize);
  return Impl::none(out, status::KeyNotFound);
}

int IndexFile::findNotLess(const std::string& key, IndexEntry& out) {
  PN_INDEX_GUARD(*impl_, Impl::none(out, status::DamagedIndex))
  Impl& m = *impl_;
  if (m.unreadable()) return Impl::none(out, status::ReadFault);
  int st = status::Ok;
  MDB_cursor* c = m.ready(st);
  if (!c) return Impl::none(out, st);
  MDB_val kv = val(m.fit(key)), dv{};
  if (mdb_cursor_get(c, &kv, &dv, MDB_SET_RANGE) == 0) return m.land(kv, dv, out);
  return m.pastLast(out);
}

int IndexFile::next(IndexEntry& out) {
  PN_INDEX_GUARD(*impl_, Impl::none(out, status::DamagedIndex))
  Impl& m = *impl_;
  if (!m.env || !m.txn)
    return Impl::none(out, m.faulted ? status::DamagedIndex : status::BadHandle);
  if (m.where == Impl::Where::PastLast) return m.pastLast(out);
  if (m.unreadable()) return Impl::none(out, status::ReadFault);
  int st = status::Ok;
  MDB_cursor* c = m.ready(st);
  if (!c) return Impl::none(out, st);
  MDB_val k{}, d{};
  int rc;
  if (m.where == Impl::Where::BeforeFirst)
    rc = mdb_cursor_get(c, &k, &d, MDB_FIRST);
  else if (m.onPosition)
    rc = mdb_cursor_get(c, &k, &d, MDB_NEXT);  // nothing written since it landed there
  else
    rc = Impl::seekFrom(c, m.posKey, m.posData, size_t(m.keyLength), true, k, d);
  if (rc == 0) return m.land(k, d, out);
  return m.pastLast(out);
}

int IndexFile::previous(IndexEntry& out) {
  PN_INDEX_GUARD(*impl_, Impl::none(out, status::DamagedIndex))
  Impl& m = *impl_;
  if (!m.env || !m.txn)
    return Impl::none(out, m.faulted ? status::DamagedIndex : status::BadHandle);
  if (m.where == Impl::Where::BeforeFirst) return m.beforeFirst(out);
  if (m.unreadable()) return Impl::none(out, status::ReadFault);
  int st = status::Ok;
  MDB_cursor* c = m.ready(st);
  if (!c) return Impl::none(out, st);
  MDB_val k{}, d{};
  int rc;
  if (m.where == Impl::Where::PastLast) {
    rc = mdb_cursor_get(c, &k, &d, MDB_LAST);
  } else if (m.onPosition) {
    rc = mdb_cursor_get(c, &k, &d, MDB_PREV);
  } else {
    rc = Impl::seekFrom(c, m.posKey, m.posData, size_t(m.keyLength), false, k, d);
    // Nothing at or above the position: the entry before it is the last one.
    rc = rc == 0 ? mdb_cursor_get(c, &k, &d, MDB_PREV) : mdb_cursor_get(c, &k, &d, MDB_LAST);
  }
  if (rc == 0) return m.land(k, d, out);
  return m.beforeFirst(out);
}

}  // namespace pn
