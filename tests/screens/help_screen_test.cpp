// Help screens as F1 shows them.
#include <gtest/gtest.h>

#include "screens/help_fixture.h"

namespace pn {
namespace {
using test::HelpFixture;

// Checks how a help topic is keyed, titled, found and drawn. The two plain tests compare the
// record key and the window title as text. The fixture tests work on the help file itself: they
// set a key script, open the help, and compare the screen dumps that the script takes. They also
// check that the file is closed and no window is left once help ends, even when there was nothing
// to show.
const std::vector<std::string> kSetupOptions = {"A!Enter League Name", "B!Set Up Franchises",
                                                "C!Set Warning Messages", "D!Set Draft Criteria",
                                                "X!MAIN MENU"};

// The header line holds context, topic number and title. Nine lines of text follow, two more than
// the window's seven, so PgDn has somewhere to go.
const char* kSeasonWeeks =
    "== SETUP 0004 SEASON WEEKS HELP SCREEN\n"
    "Sets how many weeks the regular season\n"
    "has, and the first and last week of the\n"
    "playoffs.\n"
    "\n"
    "Each question asks for a number; ESC\n"
    "leaves the value as it was.\n"
    "Line seven.\n"
    "Line eight.\n"
    "Line nine, the last.\n";

// HELP SCREEN is cut from the end and the title centred in 37 columns, an odd blank going to the
// right: "Season Weeks" has 12 characters, so 25 blanks split into 12 and 13. Only a blank starts
// a new capital, so the letters after the slash and the hyphen stay small. A longer title is cut
// at 37, and an empty one still gets the bar.
TEST(HelpTitle, FollowsTheCaseAndCentringRules) {
  struct Case {
    const char* title;
    const char* key;
    std::string shown;
  };
  const std::string bar = "\xB3 Help";
  const Case cases[] = {
      {"SEASON WEEKS HELP SCREEN", "SETUP   0004",
       std::string(12, ' ') + "Season Weeks" + std::string(13, ' ') + bar},
      {"DRAFT NIGHT/ROSTER-MOVES", "DSTWFM  0001",
       std::string(6, ' ') + "Draft Night/roster-moves" + std::string(7, ' ') + bar},
      {"mixed CASE words  ", "SETUP   0001",
       std::string(10, ' ') + "Mixed Case Words" + std::string(11, ' ') + bar},
      {"A TITLE THAT IS LONGER THAN THIRTY-SEVEN", "SETUP   0002",
       "A Title That Is Longer Than Thirty-se" + bar},
      {"", "SETUP   0003", std::string(37, ' ') + bar},
      // The main menu's first topic keeps the case change alone, with the blank before the cut.
      {"END PNX PROGRAM HELP SCREEN", "MAINMENU0010", "End Pnx Program "},
      {"Help Screen stays", "MAINMENU0010", "Help Screen Stays"},
  };
  for (const Case& c : cases) EXPECT_EQ(helpWindowTitle(c.title, c.key), c.shown) << c.title;
}

// A key is eight characters of context and four digits. SCRNRPT12 loses its ninth character and
// gives SCRNRPT1 with 0005; 12345 keeps its last four digits, so topics 10000 apart share a key.
TEST(HelpKey, CutsAndPadsTheContextAndKeepsFourDigits) {
  EXPECT_EQ(helpKey("SCHD3", 2), "SCHD3   0002");
  EXPECT_EQ(helpKey("SETUP", 110), "SETUP   0110");
  EXPECT_EQ(helpKey("MAINMENU", 10), "MAINMENU0010");
  EXPECT_EQ(helpKey("SCRNRPT12", 5), "SCRNRPT10005");
  EXPECT_EQ(helpKey("SETUP", 12345), "SETUP   2345");
}

TEST_F(HelpFixture, F1InAMenuShowsTheHighlightedOptionsTopicAndRestoresTheScreen) {
  addTexts(kSeasonWeeks);
  h.league.helpContext = "SETUP";
  h.ui.titleBlock("LEAGUE SET UP");
  // Three Downs from option 1 highlight the fourth option, so F1 must look up SETUP 0004. The
  // dumps show the menu, the help, its last lines and the menu again; the last Esc leaves the
  // menu.
  h.keys("<Down><Down><Down><Dump><F1><Dump><F1><PgDn><Dump><Esc><Dump><Esc>");
  int current = 1;
  h.ui.optionMenu("Select Option", kSetupOptions, 1, 0, 4, current, "", "F1=Help!!");
  ASSERT_EQ(h.dumps.size(), 4u);
  test::UiHarness::expectGolden("help_reading", h.dumps[1]);
  // Colour set 9, the bar on the first line.
  EXPECT_EQ(h.shots[1].cell(9, 30).attr, h.ui.colour(Role::Title, 9));
  EXPECT_EQ(h.shots[1].cell(11, 30).attr, h.ui.colour(Role::Bar, 9));
  EXPECT_EQ(h.shots[1].cell(12, 30).attr, h.ui.colour(Role::Text, 9));
  // F1 inside the help window opens nothing more; PgDn shows the last full window.
  EXPECT_NE(h.dumps[2].find("Line nine, the last."), std::string::npos);
  EXPECT_EQ(h.dumps[2].find("Sets how many weeks"), std::string::npos);
  EXPECT_EQ(h.dumps[3], h.dumps[0]);
  EXPECT_FALSE(helpFileOpen());
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(HelpFixture, MainMenuTopicTenKeepsItsTitleUndecorated) {
  addTexts(
      "== MAINMENU 0010 END PNX PROGRAM HELP SCREEN\n"
      "X ends the program.\n");
  h.ui.titleBlock("MAIN MENU");
  h.keys("<Dump><Esc>");
  showHelp(h.ui, store, "MAINMENU", 10);
  ASSERT_EQ(h.dumps.size(), 1u);
  test::UiHarness::expectGolden("help_mainmenu10", h.dumps[0]);
}

TEST_F(HelpFixture, ATopicWithoutTextShowsNothingAndClosesTheFile) {
  addTexts(kSeasonWeeks);
  h.ui.titleBlock("LEAGUE SET UP");
  const std::string before = h.screen.dump();
  // No keys are given, so the call has to return without waiting for one.
  h.keys("");
  showHelp(h.ui, store, "SETUP", 5);
  EXPECT_EQ(h.screen.dump(), before);
  EXPECT_EQ(h.ui.windowCount(), 0);
  EXPECT_FALSE(helpFileOpen());
}

TEST_F(HelpFixture, ATopicThatIsOnlyATitleShowsOneBlankLine) {
  addRecord("SETUP", "0006", "TITLE ONLY");
  store.closeFile(slot::HelpFile);
  h.keys("<Dump><Esc>");
  showHelp(h.ui, store, "SETUP", 6);
  ASSERT_EQ(h.dumps.size(), 1u);
  const std::vector<std::string> rows = test::UiHarness::lines(h.dumps[0]);
  size_t title = 0;
  while (title < rows.size() && rows[title].find("Title Only") == std::string::npos) ++title;
  ASSERT_LT(title + 3, rows.size());
  // 47 x 5: frame, title, separator, one blank line, frame.
  EXPECT_NE(rows[title - 1].find("╔"), std::string::npos);
  EXPECT_NE(rows[title + 1].find("╟"), std::string::npos);
  EXPECT_NE(rows[title + 2].find("║" + std::string(45, ' ') + "║"), std::string::npos);
  EXPECT_NE(rows[title + 3].find("╚"), std::string::npos);
}

TEST_F(HelpFixture, ThirtyRecordsShowTheTitleAndTheFirstTwentyFiveLines) {
  addRecord("SETUP", "0007", "THIRTY RECORDS");
  for (int i = 1; i <= 29; ++i) addRecord("SETUP", "0007", "LINE " + std::to_string(i));
  store.closeFile(slot::HelpFile);
  // Four pages are more than 25 lines need at seven a window, so this also checks that paging
  // stops at the end.
  h.keys("<PgDn><PgDn><PgDn><PgDn><Dump><Esc>");
  showHelp(h.ui, store, "SETUP", 7);
  ASSERT_EQ(h.dumps.size(), 1u);
  EXPECT_NE(h.dumps[0].find("Thirty Records"), std::string::npos);
  EXPECT_NE(h.dumps[0].find("LINE 25 "), std::string::npos);
  EXPECT_EQ(h.dumps[0].find("LINE 26"), std::string::npos);
  EXPECT_EQ(h.dumps[0].find("LINE 18 "), std::string::npos);  // a full last window: 19..25
}

TEST_F(HelpFixture, AMissingHelpFileOrIndexIsReportedAndNothingShown) {
  struct Case {
    const char* removed;
    const char* message;
    const char* storeMessage;  // the store reports the failed open too
  };
  const Case cases[] = {
      {"HELP.DAT", "ERROR OPENING HELP DATA  2", "Error 2 Opening File HELP"},
      {"HELP.I01", "ERROR OPENING HELP INDEX  2", "Error 2 Opening Index HELPI01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    std::filesystem::path file = dir.file(c.removed);
    std::string kept = test::readFile(file.string());
    std::filesystem::remove(file);
    // Both cases share one harness, so what the first left behind would upset the counts below.
    h.dumps.clear();
    dialogs.errors.clear();
    h.keys("<Dump><F10>");
    showHelp(h.ui, store, "SETUP", 4);
    ASSERT_EQ(h.dumps.size(), 1u);
    EXPECT_NE(h.dumps[0].find("Error - Press 'F10' To Continue"), std::string::npos);
    EXPECT_NE(h.dumps[0].find(c.message), std::string::npos) << h.dumps[0];
    EXPECT_EQ(h.ui.windowCount(), 0);
    EXPECT_FALSE(helpFileOpen());
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0].text, c.storeMessage);
    // The file goes back so that the next case fails on its own missing file alone.
    test::writeFile(file.string(), kept);
  }
}

TEST_F(HelpFixture, TheShippedTextsInstallUnderTheirKeysAndShow) {
  std::string error;
  int st = 0;
  ASSERT_TRUE(store.openFile(slot::HelpFile, false, st));  // as the installer has it
  ASSERT_TRUE(writeShippedHelpTexts(store, error)) << error;
  store.closeFile(slot::HelpFile);
  // More than one record means a title with at least one line of text under it.
  for (int option = 1; option <= 11; ++option)
    EXPECT_GT(texts(helpKey(help_topic::kMainMenu, option)).size(), 1u) << option;
  for (int option = 1; option <= 9; ++option)
    EXPECT_GT(texts(helpKey(help_topic::kFileIndexing, option)).size(), 1u) << option;
  for (int topic = help_topic::ChoiceBox; topic <= help_topic::EndProgram; ++topic)
    EXPECT_GT(texts(helpKey(help_topic::kToolkit, topic)).size(), 1u) << topic;

  h.keys("<Dump><Esc>");
  showHelp(h.ui, store, "MAINMENU", 1);
  ASSERT_EQ(h.dumps.size(), 1u);
  EXPECT_NE(h.dumps[0].find("League Set Up"), std::string::npos);
  EXPECT_NE(h.dumps[0].find("Defines your league"), std::string::npos);
}

}  // namespace
}  // namespace pn
