// The standings graphs through the real program: on disk with --report, and on the headless
// screen of a key script, whose dumps keep each chart shown as a picture beside them.
#include <gtest/gtest.h>

#include <filesystem>

#include "league/franchise_balance.h"
#include "platform/png_image.h"
#include "support/league_fixture.h"
#include "support/run_program.h"

namespace pn {
namespace {

class GraphProgram : public test::LeagueFixture {
 protected:
  void SetUp() override {
    LeagueFixture::SetUp();
    for (int i = 1; i <= 5; ++i)
      add(slot::FranchiseFile, {{franchise_field::Number, std::to_string(i)},
                                {franchise_field::Name, "Club " + std::to_string(i)}});
    s().store.closeFile(slot::FranchiseFile);
    LoadFranchiseNames(s().store, s().league);
    s().league.outputDevice = output::Screen;
    SaveLeagueSettings(s().define, s().league);
    s().store.closeAll();
  }
  test::ProgramResult run(std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), {PENNANTRY_BINARY, "--dir", dir.str()});
    env.push_back("PENNANTRY_NOW=1994-04-04T10:30:00");
    return test::runProgram(args, env);
  }
  static RgbImage picture(const std::string& path) {
    RgbImage image;
    std::string error;
    EXPECT_TRUE(decodePng(test::readFile(path), image, error)) << path << ": " << error;
    return image;
  }
};

TEST_F(GraphProgram, ReportCommandWritesEveryChart) {
  test::ProgramResult r = run({"--report", "13"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(picture(dir.file("PNTSGRPH.1.png")).width, 640);
  EXPECT_EQ(picture(dir.file("PNTSGRPH.2.png")).height, 480);
  EXPECT_FALSE(std::filesystem::exists(dir.file("PNTSGRPH.3.png")));
  r = run({"--report", "12"}, {"PENNANTRY_VIDEO=cga"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(picture(dir.file("STNDGRPH.1.png")).height, 200);
}

TEST_F(GraphProgram, DumpsKeepTheChartShownAsAPicture) {
  // Reports, the ending week, Franchise Standings, the season standings graph: two charts.
  test::writeFile(dir.file("keys.txt"), "H<Enter><Enter>C<Enter>A<Enter><Dump> <Dump> ");
  const std::string dump = dir.file("screens.txt");
  test::ProgramResult r = run({"--keys", dir.file("keys.txt"), "--screen-dump", dump});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string screens = test::readFile(dump);
  EXPECT_NE(screens.find("SEASON    STANDINGS"), std::string::npos) << screens;
  EXPECT_NE(screens.find("FRANCHISE   NAMES"), std::string::npos);
  EXPECT_EQ(picture(dump + ".1.png").width, 640);
  EXPECT_EQ(picture(dump + ".2.png").width, 640);
  EXPECT_FALSE(std::filesystem::exists(dump + ".3.png"));  // the last dump shows no chart
  EXPECT_TRUE(std::filesystem::exists(dir.file("Helv12.GFN")));
}

}  // namespace
}  // namespace pn
