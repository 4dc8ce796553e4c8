// `--report`: a report written without the screen, equal to the report menu's disk output.
#include <gtest/gtest.h>

#include <filesystem>

#include "reports/report_menu.h"
#include "support/league_fixture.h"
#include "support/run_program.h"

namespace pn {
namespace {

// Each test prepares the league in this process through the session, then runs the real binary on
// the same directory, so what the two share is what is on disk.
class ReportCommand : public test::LeagueFixture {
 protected:
  // The league as a commissioner left it: named and saved, every file closed.
  void save() {
    SaveLeagueSettings(s().define, s().league);
    s().store.closeAll();
  }
  test::ProgramResult run(std::vector<std::string> args) {
    // The program and its directory go in front, so a test passes only the options it is about.
    // The clock is fixed, so the run does not depend on the day.
    args.insert(args.begin(), {PENNANTRY_BINARY, "--dir", dir.str()});
    return test::runProgram(args, {"PENNANTRY_NOW=1994-04-04T10:30:00"});
  }
};

TEST_F(ReportCommand, WritesTheMenusDiskOutputByteForByte) {
  addFranchises(2);
  // Set before save(), so the menu run below writes a file and the saved settings name the disk
  // too.
  s().league.outputDevice = output::Disk;
  save();
  keys("<Enter>B<Enter>C<Enter>X<Enter>X<Enter>");
  RunReportMenu(s());
  const std::string fromMenu = test::readFile(dir.file("PLAYTYPE.PRN"));
  // Without this check, two empty reads would compare equal below and prove nothing.
  ASSERT_FALSE(fromMenu.empty());
  // The menu's copy has to go first: if it stayed, the comparison would pass even when the command
  // wrote nothing.
  std::filesystem::remove(dir.file("PLAYTYPE.PRN"));
  s().store.closeAll();

  test::ProgramResult r = run({"--report", "10"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(test::readFile(dir.file("PLAYTYPE.PRN")), fromMenu);

  const std::string elsewhere = dir.file("out/labels.txt");
  std::filesystem::create_directory(dir.file("out"));
  r = run({"--report", "23", "--week", "1", "--output", elsewhere});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(elsewhere));
}

TEST_F(ReportCommand, ListPrintsTheCatalogue) {
  save();
  test::ProgramResult r = run({"--report", "list"});
  EXPECT_EQ(r.exitCode, 0);
  // This counts every line printed, so a line added to the list or dropped from it changes the 33.
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 33);
  EXPECT_NE(r.output.find("10  Play-Types"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("PLAYTYPE.PRN"), std::string::npos);
  // The graphs are listed by the pictures they write.
  EXPECT_NE(r.output.find("STNDGRPH.1.png"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("PNTSGRPH.PNG"), std::string::npos) << r.output;
}

TEST_F(ReportCommand, RefusalsAreOneLineAndNonZero) {
  save();
  // The first case needs a league still without franchises, so these run before addFranchises.
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--report", "10"}, "no franchises"},
      {{"--report", "99"}, "unknown report 99"},
      {{"--report", "ten"}, "unknown report ten"},
  };
  for (const Case& c : cases) {
    test::ProgramResult r = run(c.args);
    EXPECT_NE(r.exitCode, 0) << c.says;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  // With franchises there, report 10 is no longer refused for lacking them, which leaves week 5 as
  // the reason.
  addFranchises(2);
  save();
  test::ProgramResult r = run({"--report", "10", "--week", "5"});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("week 5"), std::string::npos) << r.output;
}

// Without the fixture, the league is just what --new-league leaves.
TEST(ReportCommandLeague, NotSetUpIsRefused) {
  test::TempDir dir;
  ASSERT_EQ(test::runProgram({PENNANTRY_BINARY, "--new-league", dir.str()}).exitCode, 0);
  test::ProgramResult r = test::runProgram({PENNANTRY_BINARY, "--dir", dir.str(), "--report", "10"});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("indexes are not built"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace pn
