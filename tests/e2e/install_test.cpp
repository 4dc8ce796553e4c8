// The program installed as a commissioner installs it: the build's install rules (`make install`)
// into a scratch DESTDIR, the installed program run from a directory of its own, and `make
// uninstall` taking away what the install wrote and nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

// Every file under root, as a path relative to it.
std::set<std::string> filesUnder(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (!e.is_directory()) out.insert(fs::relative(e.path(), root).string());
  return out;
}

test::ProgramResult install(const std::string& destdir, const std::string& prefix) {
  return test::runProgram({PENNANTRY_CMAKE, "--install", PENNANTRY_BUILD_DIR, "--prefix", prefix},
                          {"DESTDIR=" + destdir});
}

// `make uninstall`; relative: with the build directory and DESTDIR named from the build
// directory's parent, as the Makefile names them.
test::ProgramResult uninstall(const std::string& destdir, const std::string& prefix,
                              bool relative = false) {
  const fs::path build(PENNANTRY_BUILD_DIR), from = build.parent_path();
  return test::runProgram(
      {PENNANTRY_CMAKE,
       "-DBUILD_DIR=" + (relative ? build.filename() : build).string(), "-DPREFIX=" + prefix, "-P",
       std::string(PENNANTRY_SOURCE_DIR) + "/packaging/uninstall.cmake"},
      {"DESTDIR=" + (relative ? fs::relative(destdir, from).string() : destdir)},
      relative ? from.string() : "");
}

// What the install rules write under PREFIX.
std::set<std::string> installedFiles(const std::string& prefix) {
  std::set<std::string> out;
  for (const char* file : {"bin/pennantry", "share/man/man1/pennantry.1",
                           "share/doc/pennantry/README.md", "share/doc/pennantry/ARCHITECTURE.md"})
    out.insert((fs::path(prefix.substr(1)) / file).string());
  return out;
}

TEST(Install, TheInstalledProgramRunsFromAnyDirectory) {
  test::TempDir dir;
  const std::string root = dir.file("root"), home = dir.file("home");
  fs::create_directory(home);
  const test::ProgramResult r = install(root, "/usr/local");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(filesUnder(root), installedFiles("/usr/local"));
  const std::string program = root + "/usr/local/bin/pennantry";
  EXPECT_TRUE(::access(program.c_str(), X_OK) == 0);
  EXPECT_EQ(test::readFile(root + "/usr/local/share/man/man1/pennantry.1"),
            test::readFile(PENNANTRY_MANUAL_PAGE));

  // From a directory of its own, with nothing of the source or build tree beside it.
  const std::vector<std::string> env{"PENNANTRY_NOW=1994-04-04T10:30:00"};
  test::ProgramResult version = test::runProgram({program, "--version"}, env, home);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, std::string("pennantry FV") + PENNANTRY_VERSION + "\n");
  ASSERT_EQ(test::runProgram({program, "--demo", "league"}, env, home).exitCode, 0);
  const test::ProgramResult report =
      test::runProgram({program, "--dir", "league", "--report", "14"}, env, home);
  ASSERT_EQ(report.exitCode, 0) << report.output;
  const std::string standings = test::readFile(home + "/league/SEASSTND.PRN");
  EXPECT_NE(standings.find("SEASON STANDINGS REPORT"), std::string::npos);
  EXPECT_NE(standings.find("Pennantry Demo League"), std::string::npos);
}

// Other programs' files in the same directories stay, and so does a directory of the program's
// that holds a file of the user's.
TEST(Install, UninstallRemovesWhatTheInstallWroteAndNothingElse) {
  struct Case {
    const char* prefix;
    std::vector<std::string> others;  // files there before, relative to the prefix
    bool docsStay;
    bool relative;  // the build directory and DESTDIR given as relative paths
  } cases[] = {
      {"/usr/local", {"bin/lp-helper", "share/man/man1/lp-helper.1", "share/doc/lp-helper/README"},
       false, false},
      {"/opt/pennantry", {}, false, true},
      {"/usr", {"share/doc/pennantry/notes.txt"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    test::TempDir dir;
    const fs::path root = dir.path() / "root", prefix = root / fs::path(c.prefix).relative_path();
    std::set<std::string> before;
    for (const std::string& other : c.others) {
      fs::create_directories((prefix / other).parent_path());
      test::writeFile((prefix / other).string(), "not ours\n");
      before.insert(fs::relative(prefix / other, root).string());
    }
    ASSERT_EQ(install(root.string(), c.prefix).exitCode, 0);
    std::set<std::string> installed = before;
    for (const std::string& file : installedFiles(c.prefix)) installed.insert(file);
    EXPECT_EQ(filesUnder(root), installed);

    const test::ProgramResult r = uninstall(root.string(), c.prefix, c.relative);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(filesUnder(root), before);
    EXPECT_EQ(fs::exists(prefix / "share/doc/pennantry"), c.docsStay);
    EXPECT_TRUE(fs::is_directory(prefix / "bin"));
    EXPECT_TRUE(fs::is_directory(prefix / "share/man/man1"));
    // Nothing left of the scratch install that listed the files.
    for (const auto& e : fs::directory_iterator(PENNANTRY_BUILD_DIR))
      EXPECT_EQ(e.path().filename().string().rfind("uninstall-scratch", 0), std::string::npos);
    // Once more: nothing left to remove, nothing else touched.
    EXPECT_EQ(uninstall(root.string(), c.prefix, c.relative).exitCode, 0);
    EXPECT_EQ(filesUnder(root), before);
  }
}

}  // namespace
}  // namespace pn
