// The update area's entry and menu around the load.
#include "scoring/update_area.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "league/week_play.h"
#include "platform/file_stamp.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

class UpdateArea : public test::LeagueFixture {
 protected:
  void TearDown() override { ::unsetenv("PENNANTRY_DRIVE_A"); }
  void run(const std::string& script) {
    keys(script);
    try {
      RunUpdateArea(s());
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the area wanted more keys";
    }
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
  }
  // A statistics file of week 1 with one play: six strikeouts of a known pitcher.
  void writeWeekOne(const std::string& path) {
    SetWeekPlayFile(s().store, 1);
    Fields f(static_cast<size_t>(week_play_field::Count) + 1);
    f[week_play_field::Name] = "HOPKINS, Shane";
    f[week_play_field::PositionNumber] = "01";
    f[WeekPlayQuantityField(2)] = "6";
    std::string record = s().store.buildRecord(slot::WeekPlayFile, f);
    record[0] = ' ';
    ASSERT_EQ(WriteDownloadFile(path, {record}), 0);
  }
  std::string strikeoutPoints() {
    SetWeekPlayFile(s().store, 1);
    std::string text;
    int st = 0;
    if (!s().store.readRecord(slot::WeekPlayFile, 1, text, st)) return "?";
    s().store.closeFile(slot::WeekPlayFile);
    return s().store.fieldText(text, slot::WeekPlayFile, WeekPlayPointsField(2));
  }
  test::TempDir diskette;
};

// Zeroing loses hand entries, so Enter alone answers No; Yes empties the points.
TEST_F(UpdateArea, ZeroingAsksWithNoFirst) {
  writeWeekOne(dir.file("PNXPLAY.1"));
  run("<Enter>C<Enter><Enter>X<Enter>");
  EXPECT_EQ(strikeoutPoints(), "6");
  run("<Enter>C<Enter>Y<Enter>X<Enter>");
  EXPECT_EQ(strikeoutPoints(), "");
}

// A statistics file imported from the menu is loaded at once. Left for the next visit, leaving
// would give the week play file made without it the new file's stamp, and it would never load.
TEST_F(UpdateArea, AFileImportedFromTheMenuIsLoadedAtOnce) {
  writeWeekOne(diskette.file("PNXPLAY.1"));
  ::setenv("PENNANTRY_DRIVE_A", diskette.str().c_str(), 1);
  // Week 1; no statistics file: plays by hand (an empty week); then D, the copy from Drive A.
  run("<Enter>X<Enter>D<Enter>C<Enter><Enter><F10>X<Enter>");
  ASSERT_TRUE(std::filesystem::exists(dir.file("PNXPLAY.1")));
  EXPECT_EQ(FileStampText(dir.file("PLAY01.DAT")), FileStampText(dir.file("PNXPLAY.1")));
  SetWeekPlayFile(s().store, 1);
  EXPECT_EQ(s().store.recordCount(slot::WeekPlayFile), 1);
}

// Before the update the franchises without a starter in the week are named in one box, each
// name whole on a line: F10 updates all the same, Esc goes back to the menu with nothing done.
TEST_F(UpdateArea, FranchisesWithoutAStartingLineupAreNamedBeforeTheUpdate) {
  nameFranchises({"Harbor City Hounds", "Ocean Bay Otters", "Mill Town Miners", "Lakeside Loons",
                  "Prairie Dogs", "Granite Peak Goats", "River Bend Rafters", "Sunset Coast Sharks"});
  addPlay(1, "HOPKINS, Shane", 1, "01", lineup_status::Starting);
  addPlay(1, "CARVER, Curtis", 3, "02", lineup_status::Bench);  // benched only: no lineup
  writeWeekOne(dir.file("PNXPLAY.1"));
  run("<Enter>B<Enter><Dump><Esc><Dump>X<Enter>");
  EXPECT_TRUE(shown(0, "No Starting Lineup For Week 1: Ocean Bay Otters, Mill Town Miners,"))
      << dumps.at(0);
  EXPECT_FALSE(shown(0, "Harbor City Hounds"));
  for (const char* name : {"Lakeside Loons", "Prairie Dogs", "Granite Peak Goats",
                           "River Bend Rafters", "Sunset Coast Sharks"})
    EXPECT_TRUE(shown(0, name)) << name;
  EXPECT_TRUE(shown(1, "UPDATE MENU"));
  EXPECT_TRUE(std::filesystem::exists(dir.file("PLAY01.DAT")));  // not updated, not archived

  run("<Enter>B<Enter><F10><F10>N<Enter>");
  EXPECT_FALSE(std::filesystem::exists(dir.file("PLAY01.DAT")));  // updated and archived
}

}  // namespace
}  // namespace pn
