/*
 * Tests DbfFile, which keeps fixed-length records in the dBASE III layout, by its statuses and by
 * the bytes it leaves on disk. The tests build files in a temporary folder, several of them from
 * sampleFile, then reopen, cut, alter or hold them and compare what comes back. dbfread hands a
 * file to a separate Python reader, so that a mistake made alike in DbfFile's writing and reading
 * still shows. The fault plan of io is set outside any DbfFile and outlasts it, so the test that
 * makes reads fail sets an empty plan again at its end.
 */
#include "platform/dbf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/io_faults.h"
#include "platform/status.h"
#include "support/test_support.h"

namespace pn {
namespace {

namespace st = status;

struct ReaderResult {
  // Stays -1 unless the reader ran and exited by itself, so a shell that could not start never
  // looks like success.
  int exitCode = -1;
  std::string output;
};

// What the independent reader makes of a file (tests/support/dbfread_check.py).
ReaderResult dbfread(const std::string& file) {
  // Standard error joins the output so that a failing reader's message shows up in the test's own
  // failure text.
  std::string cmd = std::string("python3 '") + PENNANTRY_SOURCE_DIR +
                    "/tests/support/dbfread_check.py' '" + file + "' 2>&1";
  ReaderResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int rc = ::pclose(p);
  // The exit status is only meaningful after a normal exit; a reader ended by a signal counts as
  // -1.
  r.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return r;
}

// Field texts are padded with blanks to their full width; a text longer than n is cut to n.
std::string pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// The casts matter where char is signed: the header length 129 is stored as 0x81, which would
// otherwise be read as -127.
unsigned le16(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

uint32_t le32(const std::string& b, size_t at) {
  return le16(b, at) | uint32_t(le16(b, at + 2)) << 16;
}

// Overwrites the bytes in place, low byte first, so the size and all other offsets stay as they
// were. 60000 (0xEA60) in two bytes becomes 0x60, 0xEA.
void setLe(std::string& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

TEST(DbfFile, WritesDbaseLayoutThatAnIndependentReaderOpens) {
  test::TempDir dir;
  const std::string path = dir.file("PLAYERS.DAT");
  DbfFile f;
  ASSERT_EQ(f.create(path, {5, 10, 300}, false, {1994, 4, 4}), st::Ok);
  // One flag byte comes before the fields: 1 + 5 + 10 + 300 = 316.
  EXPECT_EQ(f.recordLength(), 316);
  EXPECT_EQ(f.headerLength(), 32 + 3 * 32 + 1);
  // "\x81" is u-umlaut in code page 437.
  const std::string r1 = " " + pad("ab", 5) + pad("M\x81ller", 10) + pad("end", 300);
  // The flag '~' is neither the blank of a live record nor the '*' of a deleted one in dBASE. The
  // reader below therefore counts this record in numrecords 3, but lists it neither among the
  // records nor as deleted.
  const std::string gone = "~" + pad("9", 5) + pad("hidden", 10) + pad("", 300);
  const std::string r3 = " " + pad("cd", 5) + pad("", 10) + pad("last", 300);
  int32_t used = -1;
  // Record number 0 means append; the number the record was given comes back in used.
  ASSERT_EQ(f.write(0, r1, &used), st::Ok);
  EXPECT_EQ(used, 1);
  ASSERT_EQ(f.write(0, gone, &used), st::Ok);
  // With two records present, 3 is the next free number, so this write appends just as 0 would.
  ASSERT_EQ(f.write(3, r3, &used), st::Ok);
  EXPECT_EQ(used, 3);
  EXPECT_EQ(f.count(), 3);

  // Header count and end mark are true while the file is still open.
  const std::string b = test::readFile(path);
  // The last byte is the end mark 0x1A: 129 + 948 + 1 = 1078.
  ASSERT_EQ(b.size(), 129u + 3 * 316 + 1);
  EXPECT_EQ(b[0], '\x03');
  EXPECT_EQ(b.substr(1, 3), std::string("\x5e\x04\x04", 3));  // 94 = 1994 - 1900
  EXPECT_EQ(le32(b, 4), 3u);
  EXPECT_EQ(le16(b, 8), 129u);
  EXPECT_EQ(le16(b, 10), 316u);
  EXPECT_EQ(b[29], '\x01');
  // Descriptors are 32 bytes each and start at 32, so the third is at 96. The name fills 11 bytes
  // with zeros and the type follows. The explicit length 12 is needed because a plain literal
  // would end at its first zero.
  EXPECT_EQ(b.substr(32, 12), std::string("A001\0\0\0\0\0\0\0C", 12));
  EXPECT_EQ(b.substr(96, 12), std::string("A003\0\0\0\0\0\0\0C", 12));
  EXPECT_EQ(b[32 + 16], '\x05');
  // The width is at offset 16 of the descriptor. One byte holds at most 255, so the byte after it
  // carries the high half.
  EXPECT_EQ(b.substr(96 + 16, 2), std::string("\x2c\x01", 2));  // 300 = 0x012C
  EXPECT_EQ(b[128], '\x0d');
  EXPECT_EQ(b.substr(129, 316), r1);
  EXPECT_EQ(b.back(), '\x1a');

  // The reader runs while f still has the file open, so nothing it checks may depend on a close.
  const ReaderResult r = dbfread(path);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "file " + path +
                          "\n"
                          "version 0x03\n"
                          "date 94 4 4\n"
                          "numrecords 3\n"
                          "headerlen 129\n"
                          "recordlen 316\n"
                          "language_driver 0x01 encoding cp437\n"
                          "field A001 C 5\n"
                          "field A002 C 10\n"
                          "field A003 C 300\n"
                          "record [\"ab\", \"M\\u00fcller\", \"end\"]\n"
                          "record [\"cd\", \"\", \"last\"]\n"
                          "deleted 0\n");
  EXPECT_EQ(f.close(), st::Ok);
}

TEST(DbfFile, ReopensReadsBackWritesAndAppends) {
  test::TempDir dir;
  const std::string path = dir.file("FRANCHSE.DAT");
  const std::string a = " 01Bats", b = " 02Sox ", c = " 03Cubs", a2 = " 01Mets";
  {
    DbfFile f;
    ASSERT_EQ(f.create(path, {2, 4}, true, {2024, 1, 2}), st::Ok);
    ASSERT_EQ(f.write(0, a), st::Ok);
    ASSERT_EQ(f.write(0, b), st::Ok);
    ASSERT_EQ(f.close(), st::Ok);
    // The object outlives its file: after a close, a write is refused by status.
    EXPECT_EQ(f.write(0, c), st::BadHandle);
  }
  DbfFile f;
  // The 7 is the record length the caller expects: flag + 2 + 4.
  ASSERT_EQ(f.open(path, false, 7), st::Ok);
  ASSERT_EQ(f.count(), 2);
  std::string rec;
  ASSERT_EQ(f.read(2, rec), st::Ok);
  EXPECT_EQ(rec, b);
  EXPECT_EQ(f.read(3, rec), st::ReadFault);
  // Zero asks for an append only when writing; there is no record 0 to read.
  EXPECT_EQ(f.read(0, rec), st::ReadFault);
  EXPECT_EQ(f.write(1, " 01", nullptr), st::WrongRecordLength);
  EXPECT_EQ(f.write(4, c), st::WriteFault);  // would leave a gap

  // This date must be in header bytes 1 to 3 at the end of the test, even though the later open
  // and close write no record.
  f.setUpdateDate({2025, 12, 31});
  ASSERT_EQ(f.write(1, a2), st::Ok);
  int32_t used = 0;
  ASSERT_EQ(f.write(0, c, &used), st::Ok);
  EXPECT_EQ(used, 3);
  ASSERT_EQ(f.close(), st::Ok);

  ASSERT_EQ(f.open(path, true), st::Ok);
  ASSERT_EQ(f.count(), 3);
  const std::string expected[] = {a2, b, c};
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(f.read(i, rec), st::Ok);
    EXPECT_EQ(rec, expected[i - 1]);
  }
  ASSERT_EQ(f.close(), st::Ok);
  const std::string bytes = test::readFile(path);
  EXPECT_EQ(bytes.substr(1, 3), std::string("\x7d\x0c\x1f", 3));  // 125 = 2025 - 1900
  const ReaderResult r = dbfread(path);
  EXPECT_NE(r.output.find("record [\"01\", \"Mets\"]\nrecord [\"02\", \"Sox\"]\n"
                          "record [\"03\", \"Cubs\"]\n"),
            std::string::npos)
      << r.output;
}

// A valid file of three records of length 11 (flag + 4 + 6); header length 97.
std::string sampleFile(const test::TempDir& dir) {
  const std::string path = dir.file("SAMPLE.DAT");
  DbfFile f;
  // The checks are EXPECT and not ASSERT because a function that returns a value cannot use
  // ASSERT.
  EXPECT_EQ(f.create(path, {4, 6}, false, {1994, 4, 4}), st::Ok);
  for (const char* r : {" AAAA111111", " BBBB222222", " CCCC333333"}) EXPECT_EQ(f.write(0, r), st::Ok);
  EXPECT_EQ(f.close(), st::Ok);
  return test::readFile(path);
}

TEST(DbfFile, DamagedFilesGiveAStatusAndCountsAreRepairedFromTheSize) {
  test::TempDir dir;
  const std::string good = sampleFile(dir);
  // The header is 32 + 2 * 32 + 1 = 97 bytes.
  const size_t hl = 97, rl = 11;
  ASSERT_EQ(good.size(), hl + 3 * rl + 1);
  // Changes a copy, so each case carries its own damage alone and good stays the reference for the
  // comparisons below.
  auto with = [&](auto change) {
    std::string b = good;
    change(b);
    return b;
  };
  struct Case {
    const char* name;
    std::string bytes;
    // Zero accepts whatever record length the file declares; any other value must match it.
    int expectedLength;
    int status;
    int count;  // records present when the open succeeds
  };
  // The count comes from the file's size, not its header. The file cut inside the last record has
  // 97 + 22 + 5 = 124 bytes: 27 bytes after the header hold 2 whole records, with 5 left over. In
  // the full file 34 bytes follow, 3 records and the end mark.
  const Case cases[] = {
      {"empty file", "", 0, st::DamagedFile, 0},
      {"shorter than a header", good.substr(0, 31), 0, st::DamagedFile, 0},
      {"garbage", std::string(300, 'G'), 0, st::DamagedFile, 0},
      {"not a dBASE III version", with([](std::string& b) { b[0] = '\x30'; }), 0, st::DamagedFile, 0},
      {"descriptors not ended by 0x0D", with([&](std::string& b) { b[hl - 1] = ' '; }), 0,
       st::DamagedFile, 0},
      {"header length past the end", with([](std::string& b) { setLe(b, 8, 60000, 2); }), 0,
       st::DamagedFile, 0},
      {"header length inside a descriptor", with([](std::string& b) { setLe(b, 8, 64, 2); }), 0,
       st::DamagedFile, 0},
      {"record length unlike the descriptors", with([](std::string& b) { setLe(b, 10, 12, 2); }), 0,
       st::DamagedFile, 0},
      {"cut inside the header", good.substr(0, 80), 0, st::DamagedFile, 0},
      {"other record length than expected", good, 20, st::WrongRecordLength, 0},
      {"as expected", good, 11, st::Ok, 3},
      {"cut inside the last record", good.substr(0, hl + 2 * rl + 5), 11, st::Ok, 2},
      {"cut after the last record", good.substr(0, hl + 3 * rl), 11, st::Ok, 3},
      {"header count too low", with([](std::string& b) { setLe(b, 4, 1, 4); }), 0, st::Ok, 3},
      {"header count absurd", with([](std::string& b) { setLe(b, 4, 0xFFFFFFFF, 4); }), 0, st::Ok, 3},
      {"no records at all", good.substr(0, hl), 0, st::Ok, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("CASE.DAT");
    test::writeFile(path, c.bytes);
    DbfFile f;
    ASSERT_EQ(f.open(path, false, c.expectedLength), c.status);
    if (c.status != st::Ok) {
      EXPECT_FALSE(f.isOpen());
      EXPECT_EQ(test::readFile(path), c.bytes);  // a file that is refused is left alone
      continue;
    }
    ASSERT_EQ(f.count(), c.count);
    std::string rec;
    if (c.count > 0) {
      ASSERT_EQ(f.read(c.count, rec), st::Ok);
      // Reading the last record proves the offsets as well as the count: record 3 starts at 97 + 2
      // * 11 = 119.
      EXPECT_EQ(rec, good.substr(hl + (c.count - 1) * rl, rl));
    }
    EXPECT_EQ(f.read(c.count + 1, rec), st::ReadFault);
    ASSERT_EQ(f.close(), st::Ok);
    // Closing leaves the file true to its records, so other readers agree.
    const std::string b = test::readFile(path);
    // The close drops a partial record and adds a missing end mark: the cut file goes from 124
    // bytes to 97 + 22 + 1 = 120, and the file with no records from 97 to 98.
    EXPECT_EQ(b.size(), hl + c.count * rl + 1);
    EXPECT_EQ(le32(b, 4), uint32_t(c.count));
    EXPECT_EQ(b.back(), '\x1a');
  }
}

TEST(DbfFile, AppendOverwritesATrailingPartialRecord) {
  test::TempDir dir;
  const std::string good = sampleFile(dir);
  const std::string path = dir.file("CUT.DAT");
  // Seven bytes of the third record remain, 126 in all. The new record has to start at 119, over
  // those bytes; put at 126 it would be out of step with the record length.
  test::writeFile(path, good.substr(0, 97 + 2 * 11 + 7));  // header still says 3
  DbfFile f;
  ASSERT_EQ(f.open(path, false, 11), st::Ok);
  ASSERT_EQ(f.count(), 2);
  int32_t used = 0;
  ASSERT_EQ(f.write(0, " DDDD444444", &used), st::Ok);
  EXPECT_EQ(used, 3);
  const std::string b = test::readFile(path);  // true before close
  EXPECT_EQ(b, good.substr(0, 97 + 2 * 11) + " DDDD444444\x1a");
  ASSERT_EQ(f.close(), st::Ok);
  const ReaderResult r = dbfread(path);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("numrecords 3\n"), std::string::npos) << r.output;
  // With "deleted 0" directly after it, the new record is shown to be the last one.
  EXPECT_NE(r.output.find("record [\"DDDD\", \"444444\"]\ndeleted 0\n"), std::string::npos)
      << r.output;
}

// A sync with nothing new written is left out (it would still flush the disk's cache); every
// kind of write makes the next sync happen.
TEST(DbfFile, SyncsOnlyWhatWasWrittenSinceTheLastSync) {
  test::TempDir dir;
  const std::string path = dir.file("SYNC.DAT");
  test::writeFile(path, sampleFile(dir));
  DbfFile f;
  ASSERT_EQ(f.open(path, false, 11), st::Ok);
  // An empty plan makes nothing fail. It is set after the open, so that the syncs counted are
  // those of the calls below.
  io::setFaultPlan({});
  EXPECT_EQ(f.sync(), st::Ok);
  EXPECT_EQ(io::syncsSeen(), 0);  // nothing written since the open
  // These run in order on one open file, which grows from 3 records to 4 and then to 6, as the
  // last text holds two records of 11 bytes. An ASSERT that fails inside a lambda leaves only that
  // lambda, not the test.
  const std::function<void()> writes[] = {
      [&] { ASSERT_EQ(f.write(1, " EEEE555555"), st::Ok); },        // in place
      [&] { ASSERT_EQ(f.write(0, " FFFF666666"), st::Ok); },        // appended
      [&] { ASSERT_EQ(f.append(" GGGG777777 HHHH888888"), st::Ok); },  // several at once
  };
  long expected = 0;
  for (const auto& write : writes) {
    write();
    EXPECT_TRUE(f.unsynced());
    EXPECT_EQ(f.sync(), st::Ok);
    EXPECT_EQ(io::syncsSeen(), ++expected);
    EXPECT_FALSE(f.unsynced());
    // A second sync with no write between must leave the counter where it was.
    EXPECT_EQ(f.sync(), st::Ok);
    EXPECT_EQ(io::syncsSeen(), expected);
  }
  EXPECT_EQ(f.close(), st::Ok);
  EXPECT_EQ(io::syncsSeen(), expected);  // the close has nothing left to sync either
}

// Every way of reading the file asks the fault seam, and a failed read is a read fault, never
// a record or a pass that looks whole. What the block cache already holds needs no read.
TEST(DbfFile, AFailedReadIsAReadFaultWhereverItIsMade) {
  test::TempDir dir;
  const std::string path = dir.file("SAMPLE.DAT");
  // The end mark is still there, so five bytes follow the third record, 0x1A and PART, too few for
  // a record of 11.
  const std::string bytes = sampleFile(dir) + "PART";  // a cut record after the third
  struct Case {
    const char* name;
    std::function<int(DbfFile&)> read;
  };
  std::string record;
  const Case cases[] = {
      {"a record", [&](DbfFile& f) { return f.read(2, record); }},
      {"a scan", [](DbfFile& f) { return f.scan([](int32_t, std::string_view) { return true; }); }},
      {"a count", [](DbfFile& f) {
         int32_t live = 0;
         return f.countLive(live);
       }},
      {"a mapping", [](DbfFile& f) {
         DbfRecords records;
         return f.mapRecords(records);
       }},
      {"the cut record", [&](DbfFile& f) { return f.readPartial(record); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::writeFile(path, bytes);  // a close cuts the record off
    DbfFile f;
    ASSERT_EQ(f.open(path, true), st::Ok);
    io::FaultPlan plan;
    plan.target = io::Target::Data;
    plan.failRead = 1;
    // Set only after the open, whose own read of the header would otherwise use up the failure.
    // The count of reads starts again here, so each case can expect exactly 1.
    io::setFaultPlan(plan);
    EXPECT_EQ(c.read(f), st::ReadFault);
    // One read seen means the failure was reported at once; a silent retry inside the call would
    // make it 2.
    EXPECT_EQ(io::readsSeen(), 1);
    // The failure must leave nothing behind, such as a block marked as cached, that would spoil
    // the same call made again.
    EXPECT_EQ(c.read(f), st::Ok);  // one read failed, the next is made again
    io::setFaultPlan({});
  }
  // The header is read at the open.
  io::setFaultPlan({io::Target::Data, 0, 0, false, 0, 1});
  DbfFile f;
  EXPECT_EQ(f.open(path, true), st::ReadFault);
  // Reads that keep failing: the record cached before is served, one not cached is not.
  io::setFaultPlan({});
  // The same object can be opened again after an open that failed.
  ASSERT_EQ(f.open(path, true), st::Ok);
  ASSERT_EQ(f.read(1, record), st::Ok);
  io::setFaultPlan({io::Target::Data, 0, 0, false, 0, 1, true});
  EXPECT_EQ(f.read(3, record), st::Ok);  // in the block read for record 1
  EXPECT_EQ(record, " CCCC333333");
  // The cached record is served without asking the seam at all, so the standing failure cannot
  // touch it.
  EXPECT_EQ(io::readsSeen(), 0);
  // A scan reads the file itself although the cached block holds all three records, so it meets
  // the failure. The repeat shows that a failed scan does not make the next one look whole.
  EXPECT_EQ(f.scan([](int32_t, std::string_view) { return true; }), st::ReadFault);
  EXPECT_EQ(f.scan([](int32_t, std::string_view) { return true; }), st::ReadFault);
  io::setFaultPlan({});
}

TEST(DbfFile, OtherOpenersAreDeniedByMode) {
  test::TempDir dir;
  sampleFile(dir);
  const std::string path = dir.file("SAMPLE.DAT");
  struct Case {
    bool firstShared, secondShared;
    int status;
  };
  // Only two shared opens go together; an exclusive one on either side is enough for denial.
  for (const Case& c : {Case{false, false, st::AccessDenied}, Case{false, true, st::AccessDenied},
                        Case{true, false, st::AccessDenied}, Case{true, true, st::Ok}}) {
    SCOPED_TRACE(std::to_string(c.firstShared) + std::to_string(c.secondShared));
    // Both openers live in one process, so the denial has to work per open and not per process.
    // They are destroyed at the end of each round, which frees the file for the next case.
    DbfFile first, second;
    ASSERT_EQ(first.open(path, c.firstShared), st::Ok);
    EXPECT_EQ(second.open(path, c.secondShared), c.status);
  }
  DbfFile holder, other;
  ASSERT_EQ(holder.open(path, true), st::Ok);
  // A create must be refused before it empties the file: the holder still counts 3 records and the
  // size stays 97 + 33 + 1 = 131.
  EXPECT_EQ(other.create(path, {1}, false, {}), st::AccessDenied);
  EXPECT_EQ(holder.count(), 3);
  EXPECT_EQ(std::filesystem::file_size(path), 97u + 3 * 11 + 1);
}

TEST(DbfFile, OpenFailuresMapToDosCodes) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "SUB");
  DbfFile f;
  EXPECT_EQ(f.open(dir.file("MISSING.DAT"), false), st::FileNotFound);
  // A missing folder on the way gives the same status as a missing file, for open and create
  // alike.
  EXPECT_EQ(f.open(dir.file("NODIR/X.DAT"), false), st::FileNotFound);
  EXPECT_EQ(f.open(dir.file("SUB"), false), st::AccessDenied);
  EXPECT_EQ(f.create(dir.file("NODIR/X.DAT"), {1}, false, {}), st::FileNotFound);
  std::string rec;
  // After the failed opens above f holds no file, so each call that needs one answers BadHandle,
  // close included.
  EXPECT_EQ(f.read(1, rec), st::BadHandle);
  EXPECT_EQ(f.flush(), st::BadHandle);
  EXPECT_EQ(f.close(), st::BadHandle);
}

}  // namespace
}  // namespace pn
