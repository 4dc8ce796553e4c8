// ImportWeekFile: the service instructions, and the copy from the directories that stand for the
// diskette drives.
#include "scoring/import_week.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "league/week_play.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

class ImportWeek : public test::LeagueFixture {
 protected:
  void TearDown() override {
    ::unsetenv("PENNANTRY_DRIVE_A");
    ::unsetenv("PENNANTRY_DRIVE_B");
  }
  bool run(const std::string& script, int week = 7) {
    keys(script);
    s().ui.titleBlock("FRANCHISE UPDATE");
    bool copied = false;
    try {
      copied = ImportWeekFile(s(), week);
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the screen wanted more keys";
    }
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
    return copied;
  }
  // A statistics file of one record, as the service delivers it, at `path`; its bytes.
  std::string writeStatistics(const std::string& path) {
    Fields f(week_play_field::Count + 1);
    f[week_play_field::Name] = "HOPKINS, Shane";
    f[week_play_field::PositionNumber] = "01";
    std::string record = s().store.buildRecord(slot::WeekPlayFile, f);
    record[0] = ' ';
    EXPECT_EQ(WriteDownloadFile(path, {record}), 0);
    return test::readFile(path);
  }
  test::TempDir diskette;
};

// Week 12 must appear in the program name shown, PLAYWK12. Neither option may report a copy or
// create PNXPLAY.12.
TEST_F(ImportWeek, TheServiceOptionsOnlyInstruct) {
  EXPECT_FALSE(run("<Enter><Dump><Esc>", 12));
  EXPECT_FALSE(run("B<Enter><Dump><F10>", 12));
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_NE(dumps[0].find("** INSTRUCTIONS FOR IMPORTING PRODIGY STAT FILE **"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[0].find("1. Download PLAYWK12.EXE File from the PRODIGY Service."), std::string::npos);
  EXPECT_NE(dumps[0].find("3. At the DOS prompt, type PLAYWK12 and press ENTER."), std::string::npos);
  EXPECT_NE(dumps[1].find("** INSTRUCTIONS FOR COPYING PLAYWK12.EXE TO YOUR PNX DIRECTORY **"), std::string::npos)
      << dumps[1];
  EXPECT_NE(dumps[1].find("2. At the DOS prompt, type 'COPY PLAYWK12.EXE C:\\PNX' and press ENTER."),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("PNXPLAY.12")));
}

TEST_F(ImportWeek, DriveACopiesTheFileFoundInAnyLetterCase) {
  const std::string statistics = writeStatistics(diskette.file("pnxplay.7"));
  ::setenv("PENNANTRY_DRIVE_A", diskette.str().c_str(), 1);
  EXPECT_TRUE(run("C<Enter><Enter><Dump><F10>"));
  EXPECT_NE(dumps[0].find("Put the PNX Update Disk for Week 7 in Directory"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[0].find("'" + diskette.str() + "'"), std::string::npos) << dumps[0];
  EXPECT_EQ(test::readFile(dir.file("PNXPLAY.7")), statistics);
  // Nothing but the file is left behind (no temporary copy).
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    files += e.path().filename().string().find("PNXPLAY") != std::string::npos;
  EXPECT_EQ(files, 1);
}

TEST_F(ImportWeek, AnUnsetDriveOrAMissingFileCopiesNothing) {
  EXPECT_FALSE(run("C<Enter><Down><Enter><Dump><F10>"));
  EXPECT_NE(dumps[0].find("PENNANTRY_DRIVE_B"), std::string::npos) << dumps[0];
  ::setenv("PENNANTRY_DRIVE_B", diskette.str().c_str(), 1);
  // Without this, dumps[0] would still be the message about the unset drive.
  dumps.clear();
  EXPECT_FALSE(run("C<Enter><Down><Enter><F10><Dump>"));
  EXPECT_NE(dumps[0].find("PNXPLAY.7 is not in"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[0].find(diskette.str()), std::string::npos) << dumps[0];
  EXPECT_FALSE(std::filesystem::exists(dir.file("PNXPLAY.7")));
}

TEST_F(ImportWeek, OtherAsksForADirectoryUntilItIsOne) {
  const std::string statistics = writeStatistics(diskette.file("PNXPLAY.7"));
  EXPECT_TRUE(run("C<Enter>O<Enter>/no/such/place<Enter><F8>" + diskette.str() + "<Enter><F10>"));
  EXPECT_EQ(test::readFile(dir.file("PNXPLAY.7")), statistics);
}

}  // namespace
}  // namespace pn

namespace pn {
namespace {

// Option D writes the week's file from CSV files and shows the counts; an existing file is
// replaced only when the question says so.
TEST_F(ImportWeek, CsvFilesWriteTheWeeksFile) {
  // Paths are read from the league directory.
  test::writeFile(dir.file("bat.csv"), "Name,Tm,Pos,AB,HR\nShane Hopkins,BAL,P,3,1\nJoe Bloggs,Hawks,OF,3,0\n");
  test::writeFile(dir.file("my pitching.csv"), "Name,IP,ER\nShane Hopkins,6.0,2\n");
  const std::string typed = "nothere.csv<Enter><F10><Home><F8>bat.csv \"my pitching.csv\"<Enter>";
  EXPECT_TRUE(run("D<Enter>" + typed + "<Dump><F10>"));
  ASSERT_EQ(dumps.size(), 1u);
  for (const char* line : {"Rows read: 3", "Players written: 1", "Players unknown to the player file: 0",
                           "Rows refused: 1", "bat.csv line 3: unknown team \"Hawks\"", "Press F10 to Continue"})
    EXPECT_NE(dumps[0].find(line), std::string::npos) << line << "\n" << dumps[0];
  const std::string written = test::readFile(dir.file("PNXPLAY.7"));
  EXPECT_EQ(DownloadFileFault(dir.file("PNXPLAY.7")), "");
  EXPECT_NE(written.find("HOPKINS, Shane"), std::string::npos);
  EXPECT_NE(written.find("6.0"), std::string::npos) << "his pitching line merged";

  // There now: No keeps it, and says so.
  EXPECT_FALSE(run("D<Enter>bat.csv<Enter><Dump><Enter><Dump><F10>"));
  EXPECT_NE(dumps[1].find("Replace PNXPLAY.7"), std::string::npos) << dumps[1];
  EXPECT_NE(dumps[2].find("Nothing was imported: PNXPLAY.7 is as it was."), std::string::npos) << dumps[2];
  EXPECT_EQ(test::readFile(dir.file("PNXPLAY.7")), written);
}

// A reason longer than the box's line is wrapped, never cut; the columns the import did not take
// are named, as the command line names them.
TEST_F(ImportWeek, LongReasonsWrapAndIgnoredColumnsAreNamed) {
  test::writeFile(dir.file("pitching statistics of the second week.csv"),
                  "Name,IP,ER,OPS\nShane Hopkins,5.3,2,.700\n");
  EXPECT_FALSE(run("D<Enter>\"pitching statistics of the second week.csv\"<Enter><Dump><F10>"));
  ASSERT_EQ(dumps.size(), 1u);
  const std::string& box = dumps[0];
  EXPECT_NE(box.find("Ignored columns of pitching statistics of the second week.csv: OPS"),
            std::string::npos) << box;
  EXPECT_NE(box.find("(.1 or .2)"), std::string::npos) << box;
  EXPECT_NE(box.find("is not innings and thirds"), std::string::npos) << box;
}

// Rows beyond what a week holds are refused, then taken when the question says so.
TEST_F(ImportWeek, RowsBeyondAWeekAreTakenOnlyWhenAsked) {
  test::writeFile(dir.file("bat.csv"), "Name,Tm,Pos,AB,HR\nShane Hopkins,BAL,P,99,1\nRamon Wardlow,BAL,P,3,0\n");
  EXPECT_TRUE(run("D<Enter>bat.csv<Enter><Dump><F10><Dump>N<Enter>"));
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_NE(dumps[0].find("column \"AB\": \"99\" is more than the 60 a week can hold"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[1].find("Take The Rows Beyond A Week's Limits"), std::string::npos) << dumps[1];
  EXPECT_EQ(test::readFile(dir.file("PNXPLAY.7")).find("HOPKINS"), std::string::npos) << "No: refused";
  EXPECT_TRUE(run("D<Enter>bat.csv<Enter>Y<Enter><F10>Y<Enter>"));  // replace it; take them
  EXPECT_NE(test::readFile(dir.file("PNXPLAY.7")).find("HOPKINS, Shane"), std::string::npos);
}

}  // namespace
}  // namespace pn
