// Help authoring ("INPUTHELP"): F1 edits the topic on the screen it belongs to.
#include <gtest/gtest.h>

#include <sstream>

#include "screens/help_fixture.h"
#include "store/file_checks.h"

namespace pn {
namespace {
using test::HelpFixture;
using Texts = std::vector<std::string>;

// The screen row (1-based) of a dump that holds the text, 0 when none does.
int rowOf(const std::string& dump, const std::string& text) {
  std::istringstream in(dump);
  int row = 0;
  for (std::string line; std::getline(in, line);)
    if (++row, line.find(text) != std::string::npos) return row;
  return 0;
}

const char* kTopic =
    "== SETUP 0004 SEASON WEEKS\n"
    "AB\n"
    "CD\n"
    "EF\n";

TEST_F(HelpFixture, AuthoringOpensTheTopicWithItsKeyAsTitleAndTheTitleAsLineOne) {
  addTexts(kTopic);
  h.league.inputHelpOn = true;
  h.ui.titleBlock("LEAGUE SET UP");
  h.keys("<Dump><Esc>");
  showHelp(h.ui, store, "SETUP", 4);
  ASSERT_EQ(h.dumps.size(), 1u);
  test::UiHarness::expectGolden("help_authoring", h.dumps[0]);
  // Leaving at once writes the same text back.
  EXPECT_EQ(texts("SETUP   0004"), (Texts{"SEASON WEEKS", "AB", "CD", "EF"}));
  EXPECT_FALSE(helpFileOpen());
}

TEST_F(HelpFixture, AuthoringRoundTripStoresLinesWithInnerBlanksAndReadsThemBack) {
  addTexts(kTopic);
  h.league.inputHelpOn = true;
  // Title kept (Down), "AB" overwritten, "CD" kept (Enter), "EF" deleted, a new line typed, and
  // the blank lines after it left alone.
  h.keys("<Down>XYZ<Enter><Enter><Del><Del><Enter>NEW<Enter><Esc>");
  showHelp(h.ui, store, "SETUP", 4);
  EXPECT_TRUE(h.keysUsed());
  EXPECT_EQ(texts("SETUP   0004"), (Texts{"SEASON WEEKS", "XYZ", "CD", "", "NEW"}));
  // The four old records were reused from the free chain, one more appended.
  EXPECT_EQ(store.recordCount(slot::HelpFile), 5);
  EXPECT_TRUE(dialogs.errors.empty());

  h.league.inputHelpOn = false;
  h.keys("<Dump><Esc>");
  showHelp(h.ui, store, "SETUP", 4);
  ASSERT_EQ(h.dumps.size(), 1u);
  EXPECT_NE(h.dumps[0].find("Season Weeks"), std::string::npos);
  const int xyz = rowOf(h.dumps[0], " XYZ "), cd = rowOf(h.dumps[0], " CD "),
            nw = rowOf(h.dumps[0], " NEW ");
  ASSERT_GT(xyz, 0);
  EXPECT_EQ(cd, xyz + 1);
  EXPECT_EQ(nw, cd + 2);  // the blank line between them is shown
}

TEST_F(HelpFixture, BlankingTheWholeTextDeletesTheTopic) {
  addTexts(kTopic);
  h.league.inputHelpOn = true;
  h.keys(
      "<Del><Del><Del><Del><Del><Del><Del><Del><Del><Del><Del><Del><Enter>"  // the title
      "<Del><Del><Enter><Del><Del><Enter><Del><Del><Enter><Esc>");
  showHelp(h.ui, store, "SETUP", 4);
  EXPECT_TRUE(h.keysUsed());
  EXPECT_TRUE(texts("SETUP   0004").empty());

  // F1 now shows nothing.
  h.league.inputHelpOn = false;
  const std::string before = h.screen.dump();
  h.keys("");
  showHelp(h.ui, store, "SETUP", 4);
  EXPECT_EQ(h.screen.dump(), before);
}

TEST_F(HelpFixture, ATopicWithoutTextOpensBlankAndStaysWithoutTextWhenLeftBlank) {
  h.league.inputHelpOn = true;
  h.keys("<Dump><PgDn><PgDn><PgDn><PgDn><Esc>");
  showHelp(h.ui, store, "MAINMENU", 3);
  ASSERT_EQ(h.dumps.size(), 1u);
  EXPECT_NE(h.dumps[0].find("MAINMENU0003"), std::string::npos);
  EXPECT_EQ(store.recordCount(slot::HelpFile), 0);

  // Written from nothing: the title, a blank line, a line; a long context is cut to 8.
  h.keys("Weeks<Enter><Enter>Pick one.<Enter><Esc>");
  showHelp(h.ui, store, "MAINMENUX", 3);
  EXPECT_EQ(texts("MAINMENU0003"), (Texts{"Weeks", "", "Pick one."}));
  std::string record;
  int st = 0;
  ASSERT_TRUE(store.readRecord(slot::HelpFile, 1, record, st));
  EXPECT_EQ(record.substr(0, 18), " MAINMENU0003Weeks");
  store.closeFile(slot::HelpFile);
}

TEST_F(HelpFixture, AuthoringKeepsTheTitleAndTwentyFourLinesOfALongerTopic) {
  addRecord("SETUP", "0007", "TITLE");
  for (int i = 1; i <= 29; ++i) addRecord("SETUP", "0007", "LINE " + std::to_string(i));
  store.closeFile(slot::HelpFile);
  h.league.inputHelpOn = true;
  h.keys("<Esc>");
  showHelp(h.ui, store, "SETUP", 7);
  Texts t = texts("SETUP   0007");
  ASSERT_EQ(t.size(), static_cast<size_t>(kHelpLines));
  EXPECT_EQ(t.front(), "TITLE");
  EXPECT_EQ(t.back(), "LINE 24");
}

TEST_F(HelpFixture, AnEntryWhoseRecordGivesAnotherKeyIsStillReplaced) {
  addTexts(kTopic);
  // A line whose record says another topic, filed under this one's key.
  Fields f(5);
  f[2] = "OTHER", f[3] = "0001", f[4] = "STRAY";
  int32_t record = 0;
  int st = 0;
  ASSERT_TRUE(store.writeRecord(slot::HelpFile, record, store.buildRecord(slot::HelpFile, f), st));
  ASSERT_TRUE(store.addKey(slot::HelpFile, 1, "SETUP   0004", record, st));
  store.closeFile(slot::HelpFile);
  EXPECT_EQ(texts("SETUP   0004"), (Texts{"SEASON WEEKS", "AB", "CD", "EF", "STRAY"}));

  h.league.inputHelpOn = true;
  h.keys("<Down><Down><Down><Down><Del><Del><Del><Del><Del><Enter><Esc>");
  showHelp(h.ui, store, "SETUP", 4);
  EXPECT_EQ(texts("SETUP   0004"), (Texts{"SEASON WEEKS", "AB", "CD", "EF"}));
}

// Rebuilds the help file's index as File Indexing does.
void rebuildHelpIndex(RecordStore& store, Dialogs& dialogs) {
  ASSERT_TRUE(Reindex(store, dialogs, slot::HelpFile, "HELP FILE", false));
}

TEST_F(HelpFixture, ATopicWrittenOverFreedRecordsKeepsItsLineOrderThroughARebuild) {
  addTexts("== MAINMENU 0003 DRAFT\nA\nB\nC\n== MAINMENU 0004 OTHER\nX\n");
  h.league.inputHelpOn = true;
  // The four freed records of the old topic come back newest first, and a fifth is appended.
  h.keys(
      "<Del><Del><Del><Del><Del>DRAFT-NIGHT AND/OR TRADES HELP SCREEN<Enter>"
      "second line<Enter><Del><Enter>fourth line<Enter>fifth line<Enter><Esc>");
  showHelp(h.ui, store, "MAINMENU", 3);
  const Texts written{"DRAFT-NIGHT AND/OR TRADES HELP SCREEN", "second line", "", "fourth line",
                      "fifth line"};
  ASSERT_EQ(texts("MAINMENU0003"), written);
  std::vector<int32_t> records;
  for (const auto& l : topic("MAINMENU0003")) records.push_back(l.record);
  EXPECT_TRUE(std::is_sorted(records.begin(), records.end()));

  rebuildHelpIndex(store, dialogs);
  EXPECT_EQ(texts("MAINMENU0003"), written);
  EXPECT_EQ(texts("MAINMENU0004"), (Texts{"OTHER", "X"}));
  h.league.inputHelpOn = false;
  h.keys("<Dump><Esc>");
  showHelp(h.ui, store, "MAINMENU", 3);
  ASSERT_EQ(h.dumps.size(), 1u);
  EXPECT_NE(h.dumps[0].find("Draft-night And/or Trades"), std::string::npos);
  EXPECT_LT(rowOf(h.dumps[0], " second line"), rowOf(h.dumps[0], " fourth line"));
}

TEST_F(HelpFixture, TheShippedTextsComeBackUnchangedAfterARebuild) {
  std::string error;
  int st = 0;
  ASSERT_TRUE(store.openFile(slot::HelpFile, false, st));
  ASSERT_TRUE(writeShippedHelpTexts(store, error)) << error;
  store.closeFile(slot::HelpFile);
  std::vector<HelpText> shipped;
  ASSERT_TRUE(parseShippedHelpTexts(shipped, error)) << error;
  ASSERT_FALSE(shipped.empty());
  auto all = [&] {
    std::vector<Texts> out;
    for (const HelpText& t : shipped) out.push_back(texts(t.key()));
    return out;
  };
  const std::vector<Texts> before = all();
  rebuildHelpIndex(store, dialogs);
  EXPECT_EQ(all(), before);
  EXPECT_EQ(before.front().front(), shipped.front().title);
}

}  // namespace
}  // namespace pn
