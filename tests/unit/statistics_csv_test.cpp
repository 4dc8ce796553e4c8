// Weekly statistics from CSV files: the reader, the names, the columns by kind of file, the rows
// refused with their lines, and a batting and a pitching file merged by player.
#include <gtest/gtest.h>

#include "league/statistics_csv.h"
#include "league/week_play.h"
#include "platform/cp437.h"
#include "platform/csv.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

// Follows weekly statistics from CSV text to week play records. The first tests take the steps
// singly: splitting text into rows that remember their line, turning UTF-8 into code page 437, and
// putting names into their stored form. The fixture tests then run the whole conversion against
// the test league's store and check the records, counts, refusals and ignored columns. A fault in
// one row refuses that row and the others go on; a file that cannot be used at all sets the error
// instead.
TEST(Csv, QuotedFieldsLineBreaksAndLineNumbers) {
  std::vector<CsvRow> rows;
  std::string error;
  const std::string text =
      "\xEF\xBB\xBFName,Note\r\n"
      "\"Smith, John\",\"says \"\"hi\"\"\"\r\n"
      "\r\n"
      "\"two\nlines\",x\n"
      "last,\n";
  ASSERT_TRUE(ParseCsv(text, rows, error)) << error;
  ASSERT_EQ(rows.size(), 4u);
  // The byte-order mark has to go, or the first heading would not equal "Name".
  EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"Name", "Note"}));
  EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"Smith, John", "says \"hi\""}));
  EXPECT_EQ(rows[2].line, 4);
  EXPECT_EQ(rows[2].cells[0], "two\nlines");
  EXPECT_EQ(rows[3].line, 6);
  // A comma at the end of a line opens one more cell, which is empty.
  EXPECT_EQ(rows[3].cells, (std::vector<std::string>{"last", ""}));
  EXPECT_FALSE(ParseCsv("a,b\n\"open,c\n", rows, error));
  // The line named is the one where the quote opens, not the end of the text where the reader
  // gives up.
  EXPECT_EQ(error, "line 2: a quoted field is never closed");
}

TEST(Csv, Utf8IntoTheCodePage) {
  std::string out, bad;
  // The literal is split because "a" is a hex digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_TRUE(utf8ToCp437("Pe\xC3\xB1" "a", out, bad));
  EXPECT_EQ(out, "Pe\xA4" "a");
  EXPECT_FALSE(utf8ToCp437("Dzi\xC5\x82o", out, bad));  // l with stroke: not in code page 437
  // The whole UTF-8 sequence is handed back, so a message can show the character that did not fit.
  EXPECT_EQ(bad, "\xC5\x82");
  // In UTF-8 the byte F1 starts a four-byte sequence, and the "a" after it cannot continue one.
  EXPECT_FALSE(utf8ToCp437("Pe\xF1" "a", out, bad));  // Latin-1, not UTF-8
}

TEST(StatisticsCsv, NameFormsAsThePlayerEditorWritesThem) {
  // Without a comma the last word is the surname, or the last two when the final one is a suffix
  // such as Jr. The surname goes to capitals and the given names keep one capital at the front.
  // The longest case is cut to 20 characters: "JACKSON-LEE, " takes 13, which leaves 7 for "Bo
  // didd".
  const std::pair<const char*, const char*> cases[] = {
      {"John Smith", "SMITH, John"},           {"Smith, John", "SMITH, John"},
      {"Smith Jr., John", "SMITH JR., John"},  {"John Smith Jr.", "SMITH JR., John"},
      {"Griffey, Ken Jr.", "GRIFFEY JR., Ken"}, {"  mary   ann  SMITH ", "SMITH, Mary ann"},
      {"Ichiro", "ICHIRO"},                     {"Bo Diddley Jackson-Lee", "JACKSON-LEE, Bo didd"},
  };
  for (const auto& [written, stored] : cases) EXPECT_EQ(StatisticsPlayerName(written), stored) << written;
}

class StatisticsCsvImport : public test::LeagueFixture {
 protected:
  StatisticsImport convert(const std::vector<CsvSource>& files) {
    return ConvertStatisticsCsv(s().store, s().league, files);
  }
  // Trailing blanks are trimmed, so a field that was never filled compares equal to "".
  std::string field(const std::string& record, int f) {
    return trimRight(s().store.fieldText(record, slot::WeekPlayFile, f));
  }
  // Gives the text as stored: "" means the record holds nothing for that play type, which is not
  // the same as "0".
  std::string quantity(const std::string& record, int playType) {
    return field(record, WeekPlayQuantityField(playType));
  }
};

TEST_F(StatisticsCsvImport, RowsThatCannotBeUsedAreRefusedWithTheirLines) {
  const StatisticsImport r = convert({{"bat.csv",
                                       "Name,Tm,Pos,AB,HR,OPS\n"
                                       "Shane Hopkins,BAL,C,4,1,.900\n"
                                       ",BAL,C,3,0,\n"
                                       "Joe Nobody,Hawks,OF,3,0,\n"
                                       "Joe Nobody,Cubs,OF,3,x1,\n"
                                       "Joe Nobody,Cubs,OF,3.5,0,\n"
                                       "Joe Nobody,Cubs,ZZ,3,0,\n"
                                       "Joe Nobody,Cubs,OF,1234567890,0,\n"
                                       "J\xE4\xB8\xAD Nobody,Cubs,OF,3,0,\n"  // no Latin letter
                                       "Name,Tm,Pos,AB,HR,OPS\n"}});
  // Seven bad rows are no error for the import as a whole; the good row is still written.
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.refusals, (std::vector<std::string>{
                            "bat.csv line 3: no name",
                            "bat.csv line 4: unknown team \"Hawks\"",
                            "bat.csv line 5: column \"HR\": \"x1\" is not a number",
                            "bat.csv line 6: column \"AB\": \"3.5\" is not a whole number",
                            "bat.csv line 7: unknown position \"ZZ\"",
                            "bat.csv line 8: column \"AB\": \"1234567890\" is too large for its 9 characters",
                            "bat.csv line 9: column \"Name\" has \"\xE4\xB8\xAD\", which the system's code "
                            "page (437) cannot hold"}));
  EXPECT_EQ(r.ignored, (std::vector<std::string>{"bat.csv: OPS"}));
  EXPECT_EQ(r.rowsRead, 8) << "the repeated heading is not a row";
  EXPECT_EQ(r.rowsRefused, 7);
  EXPECT_EQ(r.playersWritten, 1);
  ASSERT_EQ(r.records.size(), 1u);
  EXPECT_EQ(field(r.records[0], week_play_field::Name), "HOPKINS, Shane");
  // The row says only BAL: the team's full name and its league are filled in from that.
  EXPECT_EQ(field(r.records[0], week_play_field::Team), "Orioles");
  EXPECT_EQ(field(r.records[0], week_play_field::League), "AL");
  EXPECT_EQ(quantity(r.records[0], play_type::HomeRuns), "1");

  EXPECT_FALSE(convert({{"x.csv", "Tm,AB\nBAL,3\n"}}).error.empty()) << "no name column";
}

// A pitcher's pitching line and his batting line make one record; ERA and AVG are computed,
// never read, and a batting file without singles takes them from the hits.
TEST_F(StatisticsCsvImport, BattingAndPitchingFilesMergeByPlayer) {
  const StatisticsImport r = convert(
      {{"pitching.csv",
        "Player,Team,Pos,IP,SO,BB,W,H,ER,ERA,GS\n"
        "\"Hopkins, Shane\",Orioles,P,5.2,7,2,1,4,4,1.00,1\n"
        "\"Hopkins, Shane\",Orioles,P,1.2,1,0,0,1,0,,\n"  // a second outing: innings in thirds
        "Ansel Quarry,BAL,P,1,0,0,0,0,1,,\n"},
       {"batting.csv",
        "Name,Tm,Lg,Pos,AB,H,2B,3B,HR,AVG\n"
        "Shane Hopkins,BAL,AL,P,3,2,1,0,0,.999\n"
        "Shane Hopkins,BAL,AL,P,1,3,1,1,2,\n"}});
  ASSERT_TRUE(r.error.empty()) << r.error;
  // Three hits cannot hold 1 double, 1 triple and 2 home runs. The whole row is dropped, so its at
  // bat is not added below either.
  EXPECT_EQ(r.refusals, (std::vector<std::string>{
                            "batting.csv line 3: fewer hits (H) than doubles, triples and home runs"}));
  EXPECT_EQ(r.ignored, (std::vector<std::string>{"pitching.csv: ERA, GS", "batting.csv: AVG"}));
  EXPECT_EQ(r.rowsRead, 5);
  EXPECT_EQ(r.playersWritten, 2);
  // Being unknown does not refuse a player: his row names a position, and he still gets a record.
  EXPECT_EQ(r.unknownPlayers, 1);  // Quarry is not in the player file
  ASSERT_EQ(r.records.size(), 2u);
  const std::string& hopkins = r.records[0];
  EXPECT_EQ(field(hopkins, week_play_field::Name), "HOPKINS, Shane");
  EXPECT_EQ(field(hopkins, week_play_field::PositionNumber), "01");
  // 5 2/3 and 1 2/3 innings make 7 1/3, written 7.1; adding them as decimals would give 6.4.
  EXPECT_EQ(quantity(hopkins, play_type::InningsPitched), "7.1");
  EXPECT_EQ(quantity(hopkins, 2), "8");
  // "H" depends on the kind of file: 4 and 1 from the pitching lines are hits allowed, while the 2
  // in the batting line are his own.
  EXPECT_EQ(quantity(hopkins, play_type::HitsAllowed), "5");
  EXPECT_EQ(quantity(hopkins, play_type::EarnedRunAverage), "4.91");  // 4 in 7 1/3 innings
  EXPECT_EQ(quantity(hopkins, play_type::AtBats), "3");
  // 2 hits less 1 double, no triples and no home runs.
  EXPECT_EQ(quantity(hopkins, play_type::Singles), "1");
  EXPECT_EQ(quantity(hopkins, play_type::Doubles), "1");
  // 2 hits in 3 at bats; the .999 in the file is passed over.
  EXPECT_EQ(quantity(hopkins, play_type::BattingAverage), "0.667");
  EXPECT_EQ(quantity(hopkins, 23), "") << "pitching walks are not batting walks";
  EXPECT_EQ(quantity(hopkins, play_type::Walks), "2");
  const std::string& quarry = r.records[1];
  EXPECT_EQ(field(quarry, week_play_field::Name), "QUARRY, Ansel");
  EXPECT_EQ(field(quarry, week_play_field::TeamCode), "BAL");
  EXPECT_EQ(quantity(quarry, play_type::EarnedRunAverage), "9.00");
}

// A batter's SO or K are his Strikeouts, for the rules that score hitters' strikeouts; a
// pitcher's batting line never adds to the strikeouts he threw.
TEST_F(StatisticsCsvImport, BattersStrikeOutButPitchersOnlyThrowStrikeouts) {
  const StatisticsImport r = convert(
      {{"pitching.csv", "Player,Team,Pos,IP,SO\nShane Hopkins,BAL,P,6.0,7\n"},
       {"batting.csv", "Name,Tm,Pos,AB,SO\nShane Hopkins,BAL,P,3,2\nGrant McAllister,BAL,1B,4,3\n"},
       {"espn.csv", "PLAYER,TEAM,POS,AB,K\nGrant McAllister,BAL,1B,1,1\n"}});
  ASSERT_TRUE(r.error.empty()) << r.error;
  // front() on an empty list would be undefined, but the message is only built when the
  // expectation fails, and then the list has an entry.
  EXPECT_TRUE(r.ignored.empty()) << r.ignored.front();
  ASSERT_EQ(r.records.size(), 2u);
  EXPECT_EQ(field(r.records[0], week_play_field::Name), "HOPKINS, Shane");
  // Thrown and suffered strikeouts share this play type, so adding his 2 from the batting line
  // would wrongly give 9.
  EXPECT_EQ(quantity(r.records[0], play_type::Strikeouts), "7");
  EXPECT_EQ(quantity(r.records[0], play_type::AtBats), "3");
  EXPECT_EQ(field(r.records[1], week_play_field::Name), "MCALLISTER, Grant");
  // 3 under "SO" in one file and 1 under "K" in the other.
  EXPECT_EQ(quantity(r.records[1], play_type::Strikeouts), "4");
}

// A play type's current name is that play type whatever the kind of file; without a position
// the player file names it.
TEST_F(StatisticsCsvImport, PlayTypeNamesAndPositionsFromThePlayerFile) {
  // Has to be set before the conversion, which matches headings against the names the league has
  // then. The file writes it in capitals, so letter case does not matter.
  s().league.playTypeNames[27] = "Sacrifice Flies";
  const StatisticsImport r = convert({{"b.csv",
                                       "Name,Home Runs,SACRIFICE FLIES,Wins,Grand Slams\n"
                                       "Shane Hopkins,2,1,1,1\n"
                                       "Nobody Known,1,0,0,0\n"}});
  ASSERT_EQ(r.records.size(), 1u);
  // The second row has no position and its player is not on file, so nothing can supply one. The
  // message quotes the name in its stored form.
  EXPECT_EQ(r.refusals, (std::vector<std::string>{
                            "b.csv line 3: no position (\"Pos\") and \"KNOWN, Nobody\" is not in the "
                            "player file"}));
  EXPECT_EQ(field(r.records[0], week_play_field::PositionCode), "P");
  EXPECT_EQ(quantity(r.records[0], play_type::HomeRuns), "2");
  EXPECT_EQ(quantity(r.records[0], 27), "1") << "a user-defined play type by its name";
  EXPECT_EQ(quantity(r.records[0], 5), "1");
  EXPECT_EQ(quantity(r.records[0], 21), "1");
}

}  // namespace
}  // namespace pn
