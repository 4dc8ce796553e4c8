// Outside text files as spreadsheets save them: the separator and the encoding found by the
// reader, the three kinds of line end, and the letters of code page 437 that names are put in.
#include <gtest/gtest.h>

#include "platform/cp437_letters.h"
#include "platform/csv.h"
#include "platform/text_decoding.h"

namespace pn {
namespace {

// "a" in UTF-16 of either byte order, each character two bytes.
std::string utf16(const std::string& ascii, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
  return out;
}

TEST(CsvReading, SeparatorEncodingAndLineEnds) {
  using Cells = std::vector<std::vector<std::string>>;
  struct Case {
    const char* what;
    std::string bytes;
    char separator;
    TextEncoding encoding;
    Cells cells;
    std::vector<int> lines;
  } cases[] = {
      {"commas, CR LF", "Name,HR\r\nJos\xC3\xA9,1\r\n", ',', TextEncoding::Utf8, {{"Name", "HR"}, {"Jos\xC3\xA9", "1"}}, {1, 2}},
      {"semicolons: a decimal comma stays in its field", "Name;IP;ERA\nA;6,2;1,50\n", ';', TextEncoding::Utf8,
       {{"Name", "IP", "ERA"}, {"A", "6,2", "1,50"}}, {1, 2}},
      {"a sep= line names the separator and is no row", "sep=;\nName;HR\nA;1\n", ';', TextEncoding::Utf8,
       {{"Name", "HR"}, {"A", "1"}}, {2, 3}},
      {"sep=, where the header holds semicolons in quotes", "sep=,\r\n\"a;b\",HR\r\nA,1\r\n", ',',
       TextEncoding::Utf8, {{"a;b", "HR"}, {"A", "1"}}, {2, 3}},
      {"tabs", "Name\tTm\tHR\nA, Jr.\tBAL\t1\n", '\t', TextEncoding::Utf8, {{"Name", "Tm", "HR"}, {"A, Jr.", "BAL", "1"}}, {1, 2}},
      {"commas in quotes do not count for the header", "\"Smith, J\";HR;R\nA;1;2\n", ';', TextEncoding::Utf8,
       {{"Smith, J", "HR", "R"}, {"A", "1", "2"}}, {1, 2}},
      {"CR only (old Macintosh)", "Name,HR\rA,1\r\rB,2", ',', TextEncoding::Utf8, {{"Name", "HR"}, {"A", "1"}, {"B", "2"}}, {1, 2, 4}},
      {"a quoted line break of CR only counts a line", "Name,HR\r\"x\ry\",1\rB,2\r", ',', TextEncoding::Utf8,
       {{"Name", "HR"}, {"x\ry", "1"}, {"B", "2"}}, {1, 2, 4}},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBFName,HR\nA,1\n", ',', TextEncoding::Utf8, {{"Name", "HR"}, {"A", "1"}}, {1, 2}},
      {"UTF-16 little-endian", utf16("Name;HR\r\nA;1\r\n", true), ';', TextEncoding::Utf16, {{"Name", "HR"}, {"A", "1"}}, {1, 2}},
      {"UTF-16 big-endian", utf16("Name\tHR\nA\t1\n", false), '\t', TextEncoding::Utf16, {{"Name", "HR"}, {"A", "1"}}, {1, 2}},
      {"Windows-1252: not UTF-8", "Name,Tm\nJos\xE9 M\xFCller\x96Smith,BAL\n", ',', TextEncoding::Windows1252,
       {{"Name", "Tm"}, {"Jos\xC3\xA9 M\xC3\xBCller\xE2\x80\x93Smith", "BAL"}}, {1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<CsvRow> rows;
    CsvLayout layout;
    std::string error;
    ASSERT_TRUE(ReadCsv(c.bytes, rows, layout, error)) << c.what << ": " << error;
    EXPECT_EQ(layout.separator, c.separator) << c.what;
    EXPECT_EQ(layout.encoding, c.encoding) << c.what;
    Cells cells;
    std::vector<int> lines;
    for (const CsvRow& r : rows) cells.push_back(r.cells), lines.push_back(r.line);
    EXPECT_EQ(cells, c.cells) << c.what;
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

TEST(CsvReading, BytesOfNoEncodingAreRefusedWithTheirPlace) {
  const std::pair<std::string, std::string> cases[] = {
      // 0x81 is one of the five bytes Windows-1252 leaves undefined.
      {"Name\nA\x81\n", "is neither UTF-8 nor Windows-1252 (byte 7 is 0x81)"},
      {std::string("\xFF\xFEN\0a", 4) + "m", "is not the UTF-16 its byte-order mark says (the text ends inside a character)"},
  };
  for (const auto& [bytes, why] : cases) {
    std::vector<CsvRow> rows;
    CsvLayout layout;
    std::string error;
    EXPECT_FALSE(ReadCsv(bytes, rows, layout, error));
    EXPECT_EQ(error, why);
  }
  // A CR-only file is many lines, not one line longer than a line may be.
  std::string many = "Name,HR\r";
  for (int i = 0; i < 20000; ++i) many += "Somebody Long,1\r";
  std::vector<CsvRow> rows;
  CsvLayout layout;
  std::string error;
  ASSERT_TRUE(ReadCsv(many, rows, layout, error)) << error;
  EXPECT_EQ(rows.size(), 20001u);
  EXPECT_EQ(rows.back().line, 20001);
}

TEST(CsvReading, Utf8Validity) {
  EXPECT_TRUE(IsValidUtf8("Jos\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "Jos\xE9", "\xC3"})
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

// The code page's own letters keep their accents and take its capitals; letters it lacks take
// their plain letters; a no-break space is a blank.
TEST(Cp437Letters, NamesFromOutsideFiles) {
  struct Case {
    const char* utf8;
    const char* cp437;  // utf8ToCp437Letters
    const char* upper;  // cp437Upper of it
    const char* folded;
  } cases[] = {
      {"M\xC3\xBCller", "M\x81ller", "M\x9ALLER", "MULLER"},
      {"Acu\xC3\xB1" "a", "Acu\xA4" "a", "ACU\xA5" "A", "ACUNA"},
      {"Jos\xC3\xA9", "Jos\x82", "JOS\x90", "JOSE"},
      {"\xC3\x81lvarez", "Alvarez", "ALVAREZ", "ALVAREZ"},            // Á: not in the code page
      {"Ni\xC3\xB1o \xC3\x8D\xC3\x93\xC3\x9A", "Ni\xA4o IOU", "NI\xA5O IOU", "NINO IOU"},
      {"S\xC3\xA1nchez", "S\xA0nchez", "SANCHEZ", "SANCHEZ"},         // á has no capital in it
      {"Dzi\xC5\x82o", "Dzilo", "DZILO", "DZILO"},                    // ł
      {"Van\xC2\xA0" "Dyke", "Van Dyke", "VAN DYKE", "VAN DYKE"},    // no-break space
      {"\xC3\x86" "sop", "\x92sop", "\x92SOP", "AESOP"},
  };
  for (const Case& c : cases) {
    std::string out, bad;
    ASSERT_TRUE(utf8ToCp437Letters(c.utf8, out, bad)) << c.utf8 << ": " << bad;
    EXPECT_EQ(out, c.cp437) << c.utf8;
    EXPECT_EQ(cp437Upper(out), c.upper) << c.utf8;
    EXPECT_EQ(cp437Folded(out), c.folded) << c.utf8;
  }
  EXPECT_EQ(cp437Lower("JOS\x90 \x9A\xA5"), "jos\x82 \x81\xA4");
  std::string out, bad;
  EXPECT_FALSE(utf8ToCp437Letters("Li \xE4\xB8\xAD", out, bad));  // no Latin letter for it
  EXPECT_EQ(bad, "\xE4\xB8\xAD");
  EXPECT_FALSE(utf8ToCp437Letters("Jos\xE9", out, bad));
  EXPECT_EQ(bad, "byte 0xE9 (not UTF-8)");
}

}  // namespace
}  // namespace pn
