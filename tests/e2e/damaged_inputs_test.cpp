// Damaged and unusual input files through the real binary, one table: a statistics file cut or
// mislaid, a directory, a pipe or a device where a file is expected, a totals cache of garbage,
// CSV files the import cannot trust, settings out of their ranges. Each is refused with its name
// and why (or, for the cache, rebuilt), never crashes or hangs the program, and a refused file
// is left byte for byte as it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_stamp.h"
#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kEnv = {"PENNANTRY_NOW=1994-04-04T10:00:00", "PENNANTRY_SEED=7"};
// A hang or a file read without end fails the case instead of the test run.
constexpr test::ChildLimits kLimits{60, size_t(2) << 30};

// Week 1 chosen in the update area: its statistics file PNXPLAY.1 is checked and loaded.
const char* const kLoadWeek = "G<Enter><Enter><Dump><F10>";
// The week loaded, past the unmatched players, then the update run.
const char* const kUpdateWeek = "G<Enter><Enter><F10><Down><Enter>B<Enter><Dump><F10>";
// The week loaded, then "D" of the update menu: a copy from drive A.
const char* const kCopyFromDriveA = "G<Enter><Enter><F10><Down><Enter>D<Enter>C<Enter><Enter><F10><Dump><F10>";
// The report function, its weekly menu, the user-defined weekly reports.
const char* const kUserDefinedReports = "H<Enter><Enter>A<Enter>A<Enter><Dump><F10>";
// The report function, the standings menu, the graph of the season standings.
const char* const kStandingsGraph = "H<Enter><Enter>C<Enter>A<Enter><Dump><F10>";

// The pristine demo league, made once for the cases of this process.
const std::string& demoLeague() {
  static test::TempDir dir;
  static const std::string league = [] {
    const std::string path = dir.file("demo");
    const test::ProgramResult r = test::runPennantry({"--demo", path}, kEnv);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    fs::remove(path + "/PENNANTRY.LCK");
    return path;
  }();
  return league;
}

// --- damage ------------------------------------------------------------------------------------

void patch(const std::string& path, size_t at, const std::string& bytes) {
  std::string b = test::readFile(path);
  b.replace(at, bytes.size(), bytes);
  test::writeFile(path, b);
}
std::string le16(unsigned v) { return {char(v & 0xFF), char(v >> 8)}; }
std::string le32(uint32_t v) { return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)}; }
unsigned headerLength(const std::string& path) {
  const std::string b = test::readFile(path);
  return uint8_t(b[8]) | uint8_t(b[9]) << 8;
}
void cut(const std::string& path, uintmax_t bytes) { fs::resize_file(path, fs::file_size(path) - bytes); }
void replaceBy(const std::string& path, const char* kind) {
  fs::remove_all(path);
  if (std::strcmp(kind, "dir") == 0) fs::create_directory(path);
  if (std::strcmp(kind, "fifo") == 0) ::mkfifo(path.c_str(), 0644);
  if (std::strcmp(kind, "zero") == 0) fs::create_symlink("/dev/zero", path);
}
// Record r of "DEFINE.DAT" from column 1 (128-byte records).
void setDefine(const std::string& league, int record, const std::string& text) {
  patch(league + "/DEFINE.DAT", size_t(record - 1) * 128, text);
}
// The first record's quantity of at-bats (play type 16: field 22) in a statistics file, placed by
// the field widths of its header.
void setAtBats(const std::string& path, const std::string& text) {
  const std::string b = test::readFile(path);
  size_t offset = 1;
  for (int field = 2; field < 22; ++field) offset += uint8_t(b[32 + 32 * (field - 2) + 16]);
  patch(path, headerLength(path) + offset, text);
}

// --- the table ---------------------------------------------------------------------------------

struct Paths {
  std::string league, scratch;
};

struct DamagedInput {
  const char* what;
  std::function<void(const Paths&)> damage;
  // The command after "--dir LEAGUE"; "{scratch}" stands for the scratch folder. A key script
  // runs with a screen dump, which the output then includes.
  std::vector<std::string> args;
  std::string keys;
  int exitCode;
  const char* shown;        // in the output or on the screen
  const char* unchanged;    // the file (of the league, or "{scratch}/...") whose bytes must stay
  std::function<void(const Paths&)> check = nullptr;  // anything more
};

std::string expand(const std::string& text, const Paths& p) {
  const std::string scratch = "{scratch}";
  return text.rfind(scratch, 0) == 0 ? p.scratch + text.substr(scratch.size()) : text;
}

// A file as a test can compare it: its bytes, or what kind of thing stands there.
std::string state(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (!fs::exists(st)) return "(missing)";
  if (fs::is_regular_file(st)) return test::readFile(path);
  return "(kind " + std::to_string(int(st.type())) + ")";
}

// The demo league's report 14 (season standings) for week 1, as an undamaged league writes it.
std::string cleanStandings(const Paths& p) {
  const std::string copy = p.scratch + "/clean";
  fs::copy(demoLeague(), copy, fs::copy_options::recursive);
  EXPECT_EQ(test::runPennantry({"--dir", copy, "--report", "14", "--output", p.scratch + "/clean.txt"}, kEnv,
                               kLimits).exitCode,
            0);
  return test::readFile(p.scratch + "/clean.txt");
}

const DamagedInput kCases[] = {
    // A statistics file that is refused stays as it was: no repair of its count, no cut record.
    {"statistics file cut inside a record", [](const Paths& p) { cut(p.league + "/PNXPLAY.1", 100); },
     {}, kLoadWeek, 0, "it ends inside a record (407 bytes after record 652)", "PNXPLAY.1"},
    {"statistics file with trailing bytes",
     [](const Paths& p) { test::writeFile(p.league + "/PNXPLAY.1", test::readFile(p.league + "/PNXPLAY.1") + "XY"); },
     {}, kLoadWeek, 0, "it ends inside a record (3 bytes after record 653)", "PNXPLAY.1"},
    {"statistics file counting fewer records than it holds",
     [](const Paths& p) { patch(p.league + "/PNXPLAY.1", 4, le32(300)); },
     {}, kLoadWeek, 0, "its header counts 300 records, it holds 653", "PNXPLAY.1"},
    {"statistics file counting more records than it holds",
     [](const Paths& p) { patch(p.league + "/PNXPLAY.1", 4, le32(700)); },
     {}, kLoadWeek, 0, "it is cut short: its header counts 700 records", "PNXPLAY.1"},
    {"statistics file of its header only",
     [](const Paths& p) { fs::resize_file(p.league + "/PNXPLAY.1", headerLength(p.league + "/PNXPLAY.1")); },
     {}, kLoadWeek, 0, "it is cut short: its header counts 653 records, it holds 0", "PNXPLAY.1"},
    {"statistics file with a huge header length",
     [](const Paths& p) { patch(p.league + "/PNXPLAY.1", 8, le16(65535)); },
     {}, kLoadWeek, 0, "its header is 65535 bytes long, not 2177", "PNXPLAY.1"},
    {"statistics file of another layout",
     [](const Paths& p) {  // the team's 10 characters and the name's 20 change places
       const std::string path = p.league + "/PNXPLAY.1";
       const std::string b = test::readFile(path);
       patch(path, 32 + 16, b.substr(64 + 16, 1));
       patch(path, 64 + 16, b.substr(32 + 16, 1));
     },
     {}, kLoadWeek, 0, "its field 1 is 20 characters wide, not 10", "PNXPLAY.1"},
    {"statistics file cut, on drive A",
     [](const Paths& p) {
       fs::copy_file(p.league + "/PNXPLAY.1", p.scratch + "/PNXPLAY.1");
       cut(p.scratch + "/PNXPLAY.1", 100);
     },
     {}, kCopyFromDriveA, 0, "The download file PNXPLAY.1 cannot be loaded:", "{scratch}/PNXPLAY.1",
     [](const Paths& p) {  // nor is the league's own replaced by it
       EXPECT_TRUE(test::readFile(p.league + "/PNXPLAY.1") == test::readFile(demoLeague() + "/PNXPLAY.1"));
     }},
    // Where a file is expected: a directory, a pipe, a device.
    {"statistics file a directory", [](const Paths& p) { replaceBy(p.league + "/PNXPLAY.1", "dir"); },
     {}, kLoadWeek, 0, "it is a directory, not a file", "PNXPLAY.1"},
    {"statistics file a named pipe", [](const Paths& p) { replaceBy(p.league + "/PNXPLAY.1", "fifo"); },
     {}, kLoadWeek, 0, "it is a named pipe, not a file", "PNXPLAY.1"},
    {"report catalogue a directory", [](const Paths& p) { replaceBy(p.league + "/REPTINFO.DAT", "dir"); },
     {"--report", "14"}, "", 1, "REPTINFO.DAT", "REPTINFO.DAT"},
    {"report catalogue a named pipe", [](const Paths& p) { replaceBy(p.league + "/REPTINFO.DAT", "fifo"); },
     {"--report", "14"}, "", 1, "REPTINFO.DAT", "REPTINFO.DAT"},
    {"report catalogue a device", [](const Paths& p) { replaceBy(p.league + "/REPTINFO.DAT", "zero"); },
     {"--report", "14"}, "", 1, "REPTINFO.DAT", "REPTINFO.DAT"},
    {"report catalogue a directory, from the menu", [](const Paths& p) { replaceBy(p.league + "/REPTINFO.DAT", "dir"); },
     {}, "H<Enter><Dump><F10>", 0, "it is a directory, not a file", "REPTINFO.DAT"},
    {"report catalogue naming a file elsewhere",
     [](const Paths& p) { patch(p.league + "/REPTINFO.DAT", 45 * 3 + 33, "../x.txt    "); },
     {}, "H<Enter><Dump><F10>", 0, "record 3 names no file of the league", "REPTINFO.DAT"},
    {"weekly report set a directory", [](const Paths& p) { replaceBy(p.league + "/REPTSELC.DAT", "dir"); },
     {}, kUserDefinedReports, 0, "REPTSELC.DAT cannot be read", "REPTSELC.DAT"},
    {"weekly report set too long", [](const Paths& p) { test::writeFile(p.league + "/REPTSELC.DAT", std::string(11, 'x')); },
     {}, kUserDefinedReports, 0, "it holds 11 bytes, not 10", "REPTSELC.DAT"},
    {"font a named pipe", [](const Paths& p) { replaceBy(p.league + "/Helv12.GFN", "fifo"); },
     {}, kStandingsGraph, 0, "it is a named pipe, not a file", "Helv12.GFN"},
    {"totals cache a named pipe", [](const Paths& p) { replaceBy(p.league + "/FRANINFO.1", "fifo"); },
     {"--report", "14", "--output", "{scratch}/out.txt"}, "", 0, "", "",
     [](const Paths& p) { EXPECT_EQ(test::readFile(p.scratch + "/out.txt"), cleanStandings(p)); }},
    {"catalogue a named pipe", [](const Paths& p) { replaceBy(p.league + "/PNXFDATA.DAT", "fifo"); },
     {}, "<Dump><F10>", 1, "System Tables are Corrupted", "PNXFDATA.DAT"},
    {"update marker a named pipe", [](const Paths& p) { replaceBy(p.league + "/UPDTRUN.$$$", "fifo"); },
     {}, "<Dump>", 0, "MAIN MENU", ""},
    {"CSV file a device", nullptr, {"--import-stats", "2", "/dev/zero", "--replace"}, "", 1,
     "cannot read zero: it is a device, not a file", "PNXPLAY.2"},
    {"CSV file a named pipe", [](const Paths& p) { ::mkfifo((p.scratch + "/bat.csv").c_str(), 0644); },
     {"--import-stats", "2", "{scratch}/bat.csv", "--replace"}, "", 1, "it is a named pipe, not a file", "PNXPLAY.2"},
    {"CSV file a directory", [](const Paths& p) { fs::create_directory(p.scratch + "/bat.csv"); },
     {"--import-stats", "2", "{scratch}/bat.csv", "--replace"}, "", 1, "it is a directory, not a file", "PNXPLAY.2"},
    {"CSV file over 64 MB",
     [](const Paths& p) {  // a sparse file: nothing is written but its size
       test::writeFile(p.scratch + "/bat.csv", "Name,Tm,Pos,AB\n");
       fs::resize_file(p.scratch + "/bat.csv", (uintmax_t(64) << 20) + 1);
     },
     {"--import-stats", "2", "{scratch}/bat.csv", "--replace"}, "", 1, "it is larger than 64 MB", "PNXPLAY.2"},
    {"CSV line over 64 KB",
     [](const Paths& p) {
       test::writeFile(p.scratch + "/bat.csv", "Name,Tm,Pos,AB\nShane Hopkins,BAL,C," + std::string(70000, '1') + "\n");
     },
     {"--import-stats", "2", "{scratch}/bat.csv", "--replace"}, "", 1, "line 2 is longer than 64 KB", "PNXPLAY.2"},
    // A totals cache of garbage with the right size and stamp is rebuilt, never trusted.
    {"totals cache of garbage",
     [](const Paths& p) {
       ASSERT_EQ(test::runPennantry({"--dir", p.league, "--report", "14", "--output", p.scratch + "/first.txt"}, kEnv,
                                    kLimits).exitCode,
                 0);
       const std::string cache = p.league + "/FRANINFO.1";
       const auto stamp = FileStamp(cache);
       ASSERT_TRUE(stamp);
       test::writeFile(cache, std::string(fs::file_size(cache), '\x7F'));
       ASSERT_TRUE(SetFileStamp(cache, *stamp));
     },
     {"--report", "14", "--output", "{scratch}/out.txt"}, "", 0, "", "",
     [](const Paths& p) { EXPECT_EQ(test::readFile(p.scratch + "/out.txt"), cleanStandings(p)); }},
    // CSV files the import cannot trust.
    {"CSV of two Name columns",
     [](const Paths& p) { test::writeFile(p.scratch + "/bat.csv", "Name,Tm,NAME,Pos,AB\nShane Hopkins,BAL,Joe Nobody,C,3\n"); },
     {"--import-stats", "2", "{scratch}/bat.csv", "--replace"}, "", 1, "bat.csv has two columns \"NAME\": 1 and 3", "PNXPLAY.2"},
    {"CSV row cut short",
     [](const Paths& p) { test::writeFile(p.scratch + "/bat.csv", "Name,Tm,Pos,AB,HR\nShane Hopkins,BAL,C\n"); },
     {"--import-stats", "2", "{scratch}/bat.csv", "--replace"}, "", 1, "bat.csv line 2: it has 3 fields, its header 5", "PNXPLAY.2"},
    {"CSV quantity 1e308",
     [](const Paths& p) { test::writeFile(p.scratch + "/bat.csv", "Name,Tm,Pos,AB\nShane Hopkins,BAL,C,1e308\n"); },
     {"--import-stats", "2", "{scratch}/bat.csv", "--replace"}, "", 1, "\"1e308\" is not a number", "PNXPLAY.2"},
    {"CSV quantity too long",
     [](const Paths& p) { test::writeFile(p.scratch + "/bat.csv", "Name,Tm,Pos,AB\nShane Hopkins,BAL,C,1234567890\n"); },
     {"--import-stats", "2", "{scratch}/bat.csv", "--replace"}, "", 1, "\"1234567890\" is too large for its 9 characters", "PNXPLAY.2"},
    // A statistics file's quantity that is no number stops the update before anything is posted.
    {"statistics quantity ABC", [](const Paths& p) { setAtBats(p.league + "/PNXPLAY.1", "ABC"); },
     {}, kUpdateWeek, 0, "ABERNATHY, Craig - At Bats ABC is not a number", "PLAYFILE.DAT"},
    {"statistics quantity 1e308", [](const Paths& p) { setAtBats(p.league + "/PNXPLAY.1", "1e308"); },
     {}, kUpdateWeek, 0, "At Bats 1e308 is not a number", "PLAYFILE.DAT"},
    {"statistics quantity too large", [](const Paths& p) { setAtBats(p.league + "/PNXPLAY.1", "123456"); },
     {}, kUpdateWeek, 0, "At Bats 123456 is too large", "PLAYFILE.DAT"},
    // Settings outside their ranges.
    {"current week 99", [](const Paths& p) { setDefine(p.league, 18, "99"); },
     {}, "<Dump><F10>", 1, "DEFINE.DAT record 18: current week 99 is not 1 to 26", "DEFINE.DAT"},
    {"current week -1", [](const Paths& p) { setDefine(p.league, 18, "-1"); },
     {}, "<Dump><F10>", 1, "DEFINE.DAT record 18: current week -1 is not 1 to 26", "DEFINE.DAT"},
    {"latest week 0", [](const Paths& p) { setDefine(p.league, 23, "00"); },
     {}, "<Dump><F10>", 1, "DEFINE.DAT record 23: latest week 0 is not 1 to 26", "DEFINE.DAT"},
    {"season length 30", [](const Paths& p) { patch(p.league + "/DEFINE.DAT", 30 * 128 + 8, "30"); },
     {}, "<Dump><F10>", 1, "DEFINE.DAT record 31: season length 30 is not 0 to 26", "DEFINE.DAT"},
    {"current week 99, from the command line", [](const Paths& p) { setDefine(p.league, 18, "99"); },
     {"--report", "14"}, "", 1, "DEFINE.DAT record 18: current week 99", "DEFINE.DAT"},
};

// One case: a fresh copy of the demo league damaged, the command run, its outcome checked.
void runCase(const DamagedInput& c) {
  test::TempDir dir;
  const Paths p{dir.file("league"), dir.file("scratch")};
  fs::create_directory(p.scratch);
  fs::copy(demoLeague(), p.league, fs::copy_options::recursive);
  if (c.damage) c.damage(p);
  if (::testing::Test::HasFatalFailure()) return;
  const std::string unchanged = c.unchanged;
  const std::string watched = unchanged.empty()                      ? ""
                              : unchanged.rfind("{scratch}", 0) == 0 ? expand(unchanged, p)
                                                                     : p.league + "/" + unchanged;
  const std::string before = watched.empty() ? "" : state(watched);

  std::vector<std::string> args = {"--dir", p.league};
  for (const std::string& a : c.args) args.push_back(expand(a, p));
  const std::string dump = p.scratch + "/dump.txt";
  if (!c.keys.empty()) {
    test::writeFile(p.scratch + "/keys.txt", c.keys + "\n");
    args.insert(args.end(), {"--keys", p.scratch + "/keys.txt", "--screen-dump", dump});
  }
  std::vector<std::string> env = kEnv;
  env.push_back("PENNANTRY_DRIVE_A=" + p.scratch);
  const test::ProgramResult r = test::runPennantry(args, env, kLimits);
  const std::string shown = r.output + (fs::exists(dump) ? test::readFile(dump) : "");

  EXPECT_EQ(r.signal, 0) << "ended by signal " << r.signal << " (" << strsignal(r.signal) << ")\n" << r.output;
  EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
  EXPECT_NE(shown.find(c.shown), std::string::npos) << "wanted: " << c.shown << "\n" << shown;
  if (!watched.empty()) EXPECT_TRUE(state(watched) == before) << watched << " changed";
  if (c.check) c.check(p);
}

TEST(DamagedInputs, AreRefusedAndLeftAsTheyWere) {
  for (const DamagedInput& c : kCases) {
    SCOPED_TRACE(c.what);
    runCase(c);
  }
}

}  // namespace
}  // namespace pn
