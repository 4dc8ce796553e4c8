// The statistics import over files in the layouts commissioners have (tests/statistics/, written
// from the public descriptions of each site's and database's columns, with players of the
// shipped player file): each gives the download records, counts, refusals and notes of its
// golden (tests/statistics/golden/). Then the tables of names, teams and positions.
#include <gtest/gtest.h>

#include <set>

#include "league/statistics_csv.h"
#include "league/statistics_names.h"
#include "league/statistics_tables.h"
#include "league/week_play.h"
#include "platform/cp437.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

std::string fixture(const std::string& name) {
  return test::readFile(std::string(PENNANTRY_TEST_DIR) + "/statistics/" + name);
}

// Code page 437 shown as UTF-8, so the goldens read as text.
std::string asUtf8(const std::string& cp437) {
  std::string out;
  for (char c : cp437) out += static_cast<unsigned char>(c) < 128 ? std::string(1, c) : cp437ToUtf8(static_cast<uint8_t>(c));
  return out;
}

class StatisticsLayouts : public test::LeagueFixture {
 protected:
  StatisticsImport convert(const std::vector<std::string>& names, bool force = false) {
    std::vector<CsvSource> files;
    for (const std::string& n : names) files.push_back({n, fixture(n)});
    return ConvertStatisticsCsv(s().store, s().league, files, {.force = force});
  }
  std::string field(const std::string& record, int f) {
    return trimRight(s().store.fieldText(record, slot::WeekPlayFile, f));
  }
  // One line per record: name | position | team, code, league | play type=quantity ...
  std::string rendered(const StatisticsImport& r) {
    std::string text = r.error.empty() ? "" : "error: " + r.error + "\n";
    for (const std::string& rec : r.records) {
      using namespace week_play_field;
      text += field(rec, Name) + " | " + field(rec, PositionNumber) + " " + field(rec, PositionCode) + " | " +
              field(rec, Team) + " " + field(rec, TeamCode) + " " + field(rec, League) + " |";
      for (int t = 1; t <= kPlayTypes; ++t)
        if (const std::string q = field(rec, WeekPlayQuantityField(t)); !q.empty()) text += " " + std::to_string(t) + "=" + q;
      text += "\n";
    }
    for (const std::string& line : StatisticsImportCounts(r)) text += line + "\n";
    for (const std::string& line : r.refusals) text += "refused: " + line + "\n";
    for (const std::string& line : r.notes) text += "note: " + line + "\n";
    for (const std::string& line : r.ignored) text += "ignored: " + line + "\n";
    return asUtf8(text);
  }
};

TEST_F(StatisticsLayouts, EachLayoutGivesItsRecords) {
  struct Layout {
    const char* golden;
    std::vector<std::string> files;
    bool force = false;
  } layouts[] = {
      // TOT rows beside team rows, handedness marks, "*3/DH" and "89", LAA and KCR, a league
      // average, "Team Totals" and blank rows, a pitching file without positions.
      {"bref_classic", {"bref_classic_batting.csv", "bref_classic_pitching.csv"}},
      // "Player", "Team", 2TM, "Pos" of "*9", "H" and "*6/H", ANA.
      {"bref_current", {"bref_current_batting.csv"}},
      // A byte-order mark, every field quoted, CR LF, "- - -" and "2 Tms" alone, CHW, KCR, SDP,
      // SFG, "ShO", "BB%", NameASCII.
      {"fangraphs", {"fangraphs_batting.csv", "fangraphs_pitching.csv"}},
      // playerID named by People.csv (given last), stints, IPouts, CHA-style codes.
      {"lahman", {"lahman_Batting.csv", "lahman_Pitching.csv", "lahman_People.csv"}},
      // SP, RP, "SP,RP"; LF, CF, RF, DH; CWS, KC, SD, WSH, CHW, LAD; TB, which the 1994 teams lack.
      {"yahoo_espn", {"yahoo_pitching.csv", "espn_batting.csv"}},
      {"semicolons", {"semicolons.csv"}},
      {"sep_line", {"sep_line.csv"}},
      {"tabs", {"tabs.tsv"}},
      {"utf16", {"utf16.txt"}},
      {"windows1252", {"windows1252.csv"}},
      {"cr_only", {"cr_only.csv"}},
      // Beyond a week, negative, innings not in thirds; the same forced.
      {"quantities", {"quantities.csv", "innings.csv"}},
      {"quantities_forced", {"quantities.csv", "innings.csv"}, true},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.golden);
    test::expectGoldenText("statistics", l.golden, rendered(convert(l.files, l.force)));
  }
}

TEST_F(StatisticsLayouts, FilesOfNeitherKindBothKindsOrNoNamesAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"Name,Tm,HR\nA,BAL,1\n",
       "x.csv is neither a batting file (AB, PA, 1B, 2B, 3B, RBI, SB, CS or GSL) nor a pitching file (IP, IPouts, W, "
       "L, SV, ER, ERA, GS, CG, SHO or BF): its columns are Name, Tm, HR"},
      {"Name,AB,HR,IP,W\nA,1,0,1,0\n",
       "x.csv has batting columns (AB) and pitching columns (IP, W): give batting and pitching statistics in files of "
       "their own"},
      {"playerID,AB,HR\nhopkish01,3,1\n",
       "x.csv has no \"Name\" or \"Player\" column: its \"playerID\" is the Lahman database's, which the player file "
       "does not keep; give the database's People.csv (nameFirst, nameLast) with it"},
      {"Name\nA\x81\n", "x.csv is neither UTF-8 nor Windows-1252 (byte 7 is 0x81)"},
  };
  for (const auto& [text, error] : cases) {
    const StatisticsImport r = ConvertStatisticsCsv(s().store, s().league, {{"x.csv", text}});
    EXPECT_EQ(r.error, error);
    EXPECT_TRUE(r.records.empty());
  }
}

// The league's "TEAMALIAS.TXT" goes before the shipped variants; a line naming no team of the
// team file stops the import with its line.
TEST_F(StatisticsLayouts, TheLeaguesOwnTeamVariants) {
  const std::string file = "Name,Tm,AB\nShane Hopkins,Birds,3\nRamon Wardlow,O's,1\nDrew Barlow,chw,1\n";
  test::writeFile(dir.file("teamalias.txt"), "# ours\nBirds,BAL\n\nO's , bal\r\nCHW,MIN\n");
  StatisticsImport r = ConvertStatisticsCsv(s().store, s().league, {{"b.csv", file}});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.records.size(), 3u);
  std::vector<std::string> codes;
  for (const std::string& rec : r.records) codes.push_back(field(rec, week_play_field::TeamCode));
  EXPECT_EQ(codes, (std::vector<std::string>{"BAL", "BAL", "MIN"})) << "CHW is the league's Minnesota";
  test::writeFile(dir.file("teamalias.txt"), "Birds,BAL\nHawks,HWK\n");
  r = ConvertStatisticsCsv(s().store, s().league, {{"b.csv", file}});
  EXPECT_EQ(r.error, "teamalias.txt line 2: \"HWK\" is not a team code of the team file");
  test::writeFile(dir.file("teamalias.txt"), "Birds BAL\n");
  r = ConvertStatisticsCsv(s().store, s().league, {{"b.csv", file}});
  EXPECT_EQ(r.error, "teamalias.txt line 1 is not \"variant,team code\": \"Birds BAL\"");
}

// Every shipped variant names a team of the shipped team file, or one of the teams founded
// since (a league that adds them gets their variants); the limits the import states.
TEST_F(StatisticsLayouts, TheShippedTables) {
  std::set<std::string> codes;
  TeamFile teams(s().store, TeamIndex::Name);
  TeamRecord t;
  for (Found f = teams.first(TeamIndex::Name); f.found; f = teams.next(TeamIndex::Name))
    if (teams.read(f.record, t)) codes.insert(t.code);
  EXPECT_EQ(codes.size(), 28u);
  std::set<std::string> variants;
  for (const TeamAlias& a : ShippedTeamAliases()) {
    EXPECT_TRUE(codes.count(a.code) || a.code == "TB" || a.code == "ARI") << a.variant << " -> " << a.code;
    EXPECT_TRUE(variants.insert(upper(a.variant)).second) << a.variant << " twice";
  }
  for (const char* v : {"CHW", "KCR", "SDP", "SFG", "TBR", "TBD", "WSN", "WSH", "WAS", "LAD", "LAA", "ANA", "MIA",
                        "CHICAGO WHITE SOX"})
    EXPECT_TRUE(variants.count(v)) << v;
  const PlayAmounts& most = ShippedWeeklyLimits();
  EXPECT_EQ(most[play_type::AtBats], Currency::fromInt(60));
  EXPECT_EQ(most[play_type::HomeRuns], Currency::fromInt(25));
  EXPECT_EQ(most[play_type::InningsPitched], Currency::fromInt(70));
  for (int type : {play_type::EarnedRunAverage, play_type::BattingAverage, 13, 14, 27, 28})
    EXPECT_TRUE(most[static_cast<size_t>(type)].isZero()) << type;
  for (int type = 1; type <= kPlayTypes; ++type)
    EXPECT_TRUE(most[static_cast<size_t>(type)].isZero() || most[static_cast<size_t>(type)] >= Currency::fromInt(7))
        << type;
}

TEST(StatisticsNames, TheFormsOfTheExports) {
  const std::pair<const char*, const char*> cases[] = {
      {"Grant McAllister*", "MCALLISTER, Grant"},          // bats left
      {"Ken Griffey Jr.*", "GRIFFEY JR., Ken"},
      {"Ken Griffey Jr.+*\\griffke02", "GRIFFEY JR., Ken"}, // Hall of Fame, id
      {"Craig Stafford, Jr.", "STAFFORD JR., Craig"},
      {"Stafford, Craig, Jr", "STAFFORD JR., Craig"},
      {"Craig Stafford III", "STAFFORD III, Craig"},
      {"Stafford Sr., Craig", "STAFFORD SR., Craig"},
      {"Darren Riddle#", "RIDDLE, Darren"},                // switch hitter
      {"Darren Riddle?", "RIDDLE, Darren"},
      {"Griffey Jr.", "GRIFFEY JR."},
      {"M\x81ller, Dieter", "M\x9ALLER, Dieter"},           // code page 437 from here on
      {"Ronald Acu\xA4" "a", "ACU\xA5" "A, Ronald"},
      {"\x90MILE S\xA0NCHEZ", "SANCHEZ, \x90mile"},
      {"", ""},
      {"*", ""},
  };
  for (const auto& [written, stored] : cases) EXPECT_EQ(StatisticsPlayerName(written), stored) << written;
  EXPECT_TRUE(ReadStatisticsName("Bo Diddley Jackson-Lee").cut);
  EXPECT_FALSE(ReadStatisticsName("Shane Hopkins").cut);
  EXPECT_EQ(ReadStatisticsName("Juan De La Rosa").stored,
            (std::vector<std::string>{"ROSA, Juan de la", "LA ROSA, Juan de", "DE LA ROSA, Juan"}));
  // Keys compare names whatever their accents, letter case and punctuation.
  const std::pair<const char*, const char*> same[] = {
      {"RIDDLE, Jos\x82", "RIDDLE, Jose"}, {"O'NEILL, J.D.", "ONEILL, Jd"}, {"JACKSON-LEE, Bo", "JACKSON LEE, BO"}};
  for (const auto& [a, b] : same) EXPECT_EQ(NameKey(a), NameKey(b)) << a;
  EXPECT_NE(NameKey("STAFFORD JR., Craig"), NameKey("STAFFORD, Craig"));
  EXPECT_EQ(NameKey("STAFFORD JR., Craig", true), NameKey("STAFFORD, Craig", true));
  EXPECT_NE(NameKey("SMITH, Al"), NameKey("SMITHAL"));
  for (const char* totals : {"Team Totals", "League Average", "LgAvg per 600 PA", "Rank in 15 AL teams", "Totals",
                             "Non-Pitcher Totals"})
    EXPECT_TRUE(IsTotalsLine(totals)) << totals;
  for (const char* player : {"Shane Hopkins", "Tom Totalis", "", "Avg"}) EXPECT_FALSE(IsTotalsLine(player)) << player;
}

TEST(StatisticsPositions, TheVariantsOfTheSites) {
  const std::pair<const char*, const char*> cases[] = {
      {"LF", "OF"}, {"cf", "OF"}, {"RF", "OF"}, {"SP", "P"}, {"RP", "P"}, {"SP,RP", "P"}, {"1", "P"},
      {"2", "C"},   {"3", "1B"},  {"6", "SS"},  {"9", "OF"}, {"*3/DH", "1B"}, {"8H/9", "OF"}, {"H7", "OF"},
      {"*D/H", "DH"}, {"D", "DH"}, {"H", ""},   {"UT", ""},  {"1B", ""},   {"", ""},
  };
  for (const auto& [written, code] : cases) EXPECT_EQ(PositionVariant(written), code) << written;
  EXPECT_EQ(FirstPositionOf("*3/DH"), "3");
  EXPECT_EQ(FirstPositionOf(" C,1B"), "C");
  EXPECT_EQ(FirstPositionOf("2B-SS"), "2B");
}

}  // namespace
}  // namespace pn
