#include "scoring/week_load.h"

#include <gtest/gtest.h>

#include "league/players.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "platform/dbf.h"
#include "platform/file_stamp.h"
#include "platform/io_faults.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

constexpr int kWeek = 3;
constexpr int64_t kStamp = 765000000;  // a fixed moment, so stamps never depend on the clock

class WeekLoad : public test::LeagueFixture {
 protected:
  void SetUp() override {
    LeagueFixture::SetUp();
    SetWeekPlayFile(s().store, kWeek);
  }
  std::string download() const { return dir.file("PNXPLAY.3"); }
  std::string work() const { return dir.file("PLAY03.DAT"); }
  // A week-play record: name, position, strikeouts (play type 2).
  std::string record(const std::string& name, int position, const std::string& strikeouts) {
    Fields f(week_play_field::Count + 1);
    f[week_play_field::Name] = name;
    f[week_play_field::PositionNumber] = TwoDigits(position);
    f[WeekPlayQuantityField(2)] = strikeouts;
    std::string text = s().store.buildRecord(slot::WeekPlayFile, f);
    text[0] = ' ';
    return text;
  }
  // The statistics service's file: a known pitcher and one the player file does not know.
  void writeDownload(int64_t stamp, const std::string& strikeouts = "4") {
    ASSERT_EQ(WriteDownloadFile(download(), {record("HOPKINS, Shane", 1, strikeouts),
                                             record("NOBODY, Known", 1, "2")}),
              0);
    ASSERT_TRUE(SetFileStamp(download(), stamp));
  }
  // The points of the known pitcher's strikeouts in the work file.
  std::string strikeoutPoints() {
    RecordStore& store = s().store;
    Found f = store.findKey(slot::WeekPlayFile, IndexNumber(WeekPlayIndex::NamePosition),
                            IndexKey(store, slot::WeekPlayFile, IndexNumber(WeekPlayIndex::NamePosition),
                                     {"HOPKINS, Shane", "01"}));
    std::string text;
    int st = 0;
    if (!f.found || !store.readRecord(slot::WeekPlayFile, f.record, text, st)) return "?";
    store.closeFile(slot::WeekPlayFile);
    return store.fieldText(text, slot::WeekPlayFile, WeekPlayPointsField(2));
  }
  void setStrikeoutPoints(const std::string& points) {
    RecordStore& store = s().store;
    Found f = store.findKey(slot::WeekPlayFile, IndexNumber(WeekPlayIndex::NamePosition),
                            IndexKey(store, slot::WeekPlayFile, IndexNumber(WeekPlayIndex::NamePosition),
                                     {"HOPKINS, Shane", "01"}));
    ASSERT_TRUE(f.found);
    std::string text;
    int st = 0;
    ASSERT_TRUE(store.readRecord(slot::WeekPlayFile, f.record, text, st));
    store.setField(text, slot::WeekPlayFile, WeekPlayPointsField(2), points);
    int32_t r = f.record;
    ASSERT_TRUE(store.writeRecord(slot::WeekPlayFile, r, text, st));
    StampWeekPlayFile(store, kWeek);  // as leaving the update area does
  }
};

TEST_F(WeekLoad, LoadsAgainOnlyWhenTheDownloadFileChanges) {
  writeDownload(kStamp);
  ASSERT_TRUE(LoadWeekPlayFile(s(), kWeek));
  EXPECT_EQ(FileStampText(work()), FileStampText(download()));
  EXPECT_EQ(strikeoutPoints(), "4");
  EXPECT_EQ(s().store.countWithPrefix(slot::WeekPlayFile, "N", IndexNumber(WeekPlayIndex::MatchName)), 1);

  setStrikeoutPoints("99");  // a correction by hand
  ASSERT_TRUE(LoadWeekPlayFile(s(), kWeek));
  EXPECT_EQ(strikeoutPoints(), "99") << "equal stamps: not loaded again";

  ASSERT_TRUE(SetFileStamp(download(), kStamp + 60));  // a new download file
  ASSERT_TRUE(LoadWeekPlayFile(s(), kWeek));
  EXPECT_EQ(strikeoutPoints(), "4");
  EXPECT_EQ(FileStampText(work()), FileStampText(download()));
}

// Equal stamps vouch for the data, not for indexes that are gone: those are rebuilt.
TEST_F(WeekLoad, EqualStampsWithoutIndexesRebuildThem) {
  writeDownload(kStamp);
  ASSERT_TRUE(LoadWeekPlayFile(s(), kWeek));
  s().store.closeFile(slot::WeekPlayFile);
  std::filesystem::remove(dir.file("PLAY03.I01"));
  std::filesystem::remove(dir.file("PLAY03.I04"));
  ASSERT_TRUE(LoadWeekPlayFile(s(), kWeek));
  EXPECT_TRUE(std::filesystem::exists(dir.file("PLAY03.I01")));
  EXPECT_EQ(strikeoutPoints(), "4");
  EXPECT_EQ(s().store.countWithPrefix(slot::WeekPlayFile, "N", IndexNumber(WeekPlayIndex::MatchName)), 1);
}

TEST_F(WeekLoad, WithoutAnyFileTheWeekStartsEmpty) {
  ASSERT_TRUE(LoadWeekPlayFile(s(), kWeek));
  EXPECT_TRUE(std::filesystem::exists(dir.file("PLAY03.I05")));
  EXPECT_EQ(s().store.recordCount(slot::WeekPlayFile), 0);
}

TEST_F(WeekLoad, AFailedRebuildDeletesTheWorkFiles) {
  test::writeFile(work(), "not a data file at all");
  keys("<F10>");  // the rebuild's error box
  EXPECT_FALSE(LoadWeekPlayFile(s(), kWeek));
  EXPECT_FALSE(std::filesystem::exists(work()));
  EXPECT_FALSE(std::filesystem::exists(dir.file("PLAY03.I01")));
}

// A fresh copy's files are synced together at the end of the load, before the stamp: whichever
// sync fails, the load says so and leaves no week that could pass for loaded.
TEST_F(WeekLoad, AFailedSyncLeavesNoLoadedWeek) {
  writeDownload(kStamp);
  io::setFaultPlan({});
  ASSERT_TRUE(LoadWeekPlayFile(s(), kWeek));
  const long syncs = io::syncsSeen();
  ASSERT_GE(syncs, 6);  // the work file and its five indexes at least
  for (long n = 1; n <= syncs; ++n) {
    DeleteWeekPlayFiles(s().store, kWeek);
    io::setFaultPlan({io::Target::Any, 0, n});
    keys("<F10>");  // the error box
    EXPECT_FALSE(LoadWeekPlayFile(s(), kWeek)) << "sync " << n;
    io::setFaultPlan({});
    EXPECT_NE(FileStampText(work()), FileStampText(download())) << "sync " << n;
  }
  ASSERT_TRUE(LoadWeekPlayFile(s(), kWeek));
  EXPECT_EQ(FileStampText(work()), FileStampText(download()));
  EXPECT_EQ(strikeoutPoints(), "4");
}

// A damaged or foreign download file is refused with its name and fault; the loaded week stays.
TEST_F(WeekLoad, DamagedOrForeignDownloadFilesChangeNothing) {
  auto dbfOf = [&](std::vector<int> widths) {
    DbfFile f;
    EXPECT_EQ(f.create(download(), widths, false, DbfDate{}), 0);
    int len = 1;
    for (int w : widths) len += w;
    EXPECT_EQ(f.write(0, std::string(static_cast<size_t>(len), ' ')), 0);
    f.close();
  };
  CatalogueEntry layout;
  layout.setFieldWidths(fixedFieldWidths(slot::WeekPlayFile));
  std::vector<int> weekWidths(layout.widths.begin() + 2, layout.widths.end());
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* fault;
  } cases[] = {
      {"empty", [&] { test::writeFile(download(), ""); }, "the file is empty"},
      {"text", [&] { test::writeFile(download(), "TEAM,NAME,SO\nBAL,HOPKINS,4\n"); },
       "it is not a dBASE data file"},
      {"record length", [&] { dbfOf({10, 20, 2}); }, "its records are 33 bytes long, not 506"},
      {"field list",
       [&] {
         std::vector<int> w = weekWidths;
         std::swap(w[1], w[2]);  // name 2 wide, then 20: the same length, another layout
         dbfOf(w);
       },
       "its field 2 is 2 characters wide, not 20"},
      {"cut inside a record",
       [&] {
         writeDownload(kStamp + 5);
         std::filesystem::resize_file(download(), std::filesystem::file_size(download()) - 100);
       },
       "it ends inside a record"},
      {"cut at a record",
       [&] {
         writeDownload(kStamp + 5);
         std::filesystem::resize_file(download(), std::filesystem::file_size(download()) - 507);
       },
       "its header counts 2 records, it holds 1"},
  };
  for (const Case& c : cases) {
    DeleteWeekPlayFiles(s().store, kWeek);
    writeDownload(kStamp);
    ASSERT_TRUE(LoadWeekPlayFile(s(), kWeek)) << c.what;
    const std::string before = test::readFile(work());
    const std::string stampBefore = FileStampText(work());
    c.make();
    ASSERT_TRUE(SetFileStamp(download(), kStamp + 120));
    dumps.clear();
    keys("<Dump><F10>");
    EXPECT_FALSE(LoadWeekPlayFile(s(), kWeek)) << c.what;
    ASSERT_FALSE(dumps.empty()) << c.what;
    EXPECT_NE(dumps[0].find("The download file PNXPLAY.3 cannot be loaded:"), std::string::npos)
        << c.what << "\n" << dumps[0];
    EXPECT_NE(dumps[0].find(c.fault), std::string::npos) << c.what << "\n" << dumps[0];
    EXPECT_EQ(test::readFile(work()), before) << c.what;
    EXPECT_EQ(FileStampText(work()), stampBefore) << c.what;
  }
  // Without a loaded week, a bad file leaves no week play file behind.
  DeleteWeekPlayFiles(s().store, kWeek);
  test::writeFile(download(), "");
  keys("<F10>");
  EXPECT_FALSE(LoadWeekPlayFile(s(), kWeek));
  EXPECT_FALSE(std::filesystem::exists(work()));
}

}  // namespace
}  // namespace pn
