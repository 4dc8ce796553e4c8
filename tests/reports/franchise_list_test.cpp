// The Franchise List: owner blocks, the money of the week and page breaks on the printer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "league/franchise_balance.h"
#include "listings/franchise_list.h"
#include "support/league_fixture.h"
#include "support/report_request.h"

namespace pn {
namespace {

using namespace franchise_field;

class FranchiseList : public test::LeagueFixture {
 protected:
  void SetUp() override {
    test::LeagueFixture::SetUp();
    add(slot::FranchiseFile, {{Number, "1"}, {Name, "Bombers"}, {Dues, "YES"}, {Allowance, "1500"},
                              {Owner1, "Ann Smith"}, {Address1, "12 Elm St"},
                              {City1, "Springfield, IL 62701"}, {Home1, "555-1234"},
                              {Work1, "612-555-1234"}, {Fax1, "612-555-9999"}});
    // A second owner of whom only a phone number is known still gets the owner 2 block.
    add(slot::FranchiseFile, {{Number, "2"}, {Name, "Sluggers"}, {Dues, "NO "}, {Allowance, "260"},
                              {Owner1, "Carl Brown"}, {Work2, "555-9876"}});
    add(slot::FranchiseFile, {{Number, "3"}, {Name, "Mudhens"}, {Allowance, "1000000"}});
    player("ADAMS, Al", 1, "12.5");
    player("BAKER, Bo", 7, "300");
    player("CLARK, Cy", 3, "1000050");
    rostered(1, 1, "ADAMS, Al", 1);
    rostered(1, 1, "BAKER, Bo", 7);
    rostered(1, 3, "CLARK, Cy", 3);
    rostered(2, 2, "CLARK, Cy", 3);  // week 2 is not the listing's
  }
  void player(const std::string& name, int position, const std::string& value) {
    add(slot::PlayerFile, {{2, name}, {3, "P"}, {7, "1"}, {10, TwoDigits(position)}, {13, "N"},
                           {15, "AL"}, {17, value}});
  }
  void rostered(int week, int franchise, const std::string& name, int position) {
    add(slot::PlayFile, {{2, name}, {3, "P"}, {4, TwoDigits(franchise)}, {5, "0"},
                         {6, TwoDigits(week)}, {7, TwoDigits(position)}});
  }
};

TEST_F(FranchiseList, OwnerBlocksAndMoneyToDisk) {
  keys("");
  ASSERT_TRUE(PrintFranchiseList(s(), test::Request(output::Disk, "FRANLIST.PRN")));
  test::expectReportGolden("franchise_list", test::readFile(s().path("FRANLIST.PRN")));
  EXPECT_FALSE(s().files[slot::FranchiseFile].dataOpen);
}

// On the printer a block that would pass the page's lines starts a new page; the second
// owner's block may go to the next page on its own.
TEST_F(FranchiseList, PageBreaksOnThePrinter) {
  s().league.linesPerPage = 20;
  keys("");
  ASSERT_TRUE(PrintFranchiseList(s(), test::Request(output::Printer, "")));
  auto* printer = dynamic_cast<MemoryPrinter*>(s().printer.get());
  ASSERT_NE(printer, nullptr);
  ASSERT_EQ(printer->jobs.size(), 1u);
  const std::string& job = printer->jobs[0];
  const size_t page2 = job.find("Page: 2");
  ASSERT_NE(page2, std::string::npos);
  EXPECT_EQ(job.find("Page: 3"), std::string::npos);
  // Sluggers' owner 1 block is on page 1, its owner 2 block heads page 2.
  EXPECT_LT(job.find("Owner 1....: Carl Brown"), page2);
  EXPECT_GT(job.find("Owner 2....: "), page2);
  EXPECT_LT(job.find("Owner 2....: "), job.find("Fran#......: 3"));
  EXPECT_EQ(job.back(), '\f');
}

TEST_F(FranchiseList, EscapeAbortsTheList) {
  keys("<!Esc>Y<Enter>");
  EXPECT_FALSE(PrintFranchiseList(s(), test::Request(output::Disk, "FRANLIST.PRN")));
  const std::string text = test::readFile(s().path("FRANLIST.PRN"));
  EXPECT_EQ(text.find("Fran#......: 3"), std::string::npos);
}

TEST(MoneyMask, ThousandsWithCommasAndNoLeadingBlanks) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},          {999, "999"},           {1000, "1,000"},
      {1187, "1,187"},   {-50, "-50"},           {-1234567, "-1,234,567"},
      {1000000, "1,000,000"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(MoneyMaskText(Currency::fromInt(n)), text) << n;
  EXPECT_EQ(MoneyMaskText(Currency::fromText("12.5")), "13");
  EXPECT_EQ(MoneyMaskText(Currency::fromText("-12.5")), "-13");
  EXPECT_EQ(MoneyMaskText(Currency::fromText("12.49")), "12");
}

}  // namespace
}  // namespace pn
