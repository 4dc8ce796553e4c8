// The mailing labels in one and two columns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "league/franchise_balance.h"
#include "listings/mailing_labels.h"
#include "platform/printer.h"
#include "support/league_fixture.h"
#include "support/recording_cups.h"
#include "support/report_request.h"

namespace pn {
namespace {

using namespace franchise_field;

// Three labels: both owners of franchise 1, owner 1 of franchise 3; franchise 2 has no owner
// names and no label, whatever else it holds.
class MailingLabels : public test::LeagueFixture {
 protected:
  void SetUp() override {
    test::LeagueFixture::SetUp();
    add({{Number, "3"}, {Name, "Mudhens"}, {Owner1, "Dora Diaz"}, {Address1, "1 Lake Rd"},
         {City1, "Duluth, MN 55802"}});
    add({{Number, "1"}, {Name, "Bombers"}, {Owner1, "Ann Smith"}, {Address1, "12 Elm St"},
         {City1, "Springfield, IL 62701"}, {Owner2, "Bob Jones"}, {City2, "Peoria, IL 61602"}});
    add({{Number, "2"}, {Name, "Sluggers"}, {Address1, "No Name Ave"}, {Home2, "555-1234"}});
  }
  void add(const std::vector<std::pair<int, std::string>>& values) {
    Fields f(static_cast<size_t>(Count) + 1);
    for (const auto& [n, v] : values) f[static_cast<size_t>(n)] = v;
    int32_t rec = 0;
    std::string text;
    int st = 0;
    ASSERT_TRUE(s().store.addRecordWithKeys(slot::FranchiseFile, f, rec, text, st));
  }
};

TEST_F(MailingLabels, OneColumnInFranchiseOrder) {
  keys("");
  ASSERT_TRUE(PrintMailingLabels(s(), test::Request(output::Disk, "MAILLABL.PRN", "01", {.labelLayout = label_layout::OneColumn})));
  const std::string text = test::readFile(s().path("MAILLABL.PRN"));
  test::expectReportGolden("labels_one_column", text);
  EXPECT_EQ(text.find('\f'), std::string::npos);
  EXPECT_EQ(text.find("PENNANTRY"), std::string::npos);
}

// An odd number of labels: the last row holds one label at column 7.
TEST_F(MailingLabels, TwoColumnsWithALastRowOfOne) {
  keys("");
  ASSERT_TRUE(PrintMailingLabels(s(), test::Request(output::Disk, "MAILLABL.PRN", "01", {.labelLayout = label_layout::TwoColumns})));
  test::expectReportGolden("labels_two_columns", test::readFile(s().path("MAILLABL.PRN")));
}

// A label printed through CUPS reaches it in UTF-8: "José Muñoz" as it is spelt, not as the
// code page 437 bytes the league stores.
TEST_F(MailingLabels, ThroughCupsTheNamesArriveInUtf8) {
  auto cups = std::make_unique<test::RecordingCups>();
  test::RecordingCups& received = *cups;
  printerOnOpen = std::make_unique<CupsPrinter>("office", std::move(cups));
  open();
  add({{Number, "4"}, {Name, "Ca\xa4ones"}, {Owner1, "Jos\x82 Mu\xa4oz"}, {Address1, "3 Pe\xa4" "a St"},
       {City1, "San Jos\x82, CA 95112"}});
  keys("");
  ASSERT_TRUE(PrintMailingLabels(s(), test::Request(output::Printer, "MAILLABL.PRN", "01", {.labelLayout = label_layout::OneColumn})));
  ASSERT_EQ(received.jobs.size(), 1u);
  const CupsJob& job = received.jobs[0].job;
  EXPECT_EQ(job.format, "text/plain");
  EXPECT_NE(job.document.find("Jos\xc3\xa9 Mu\xc3\xb1oz"), std::string::npos) << job.document;
  EXPECT_NE(job.document.find("San Jos\xc3\xa9, CA 95112"), std::string::npos);
  EXPECT_NE(job.document.find("Ann Smith"), std::string::npos);
  for (unsigned char c : job.document) EXPECT_NE(c, 0x82) << "a code page 437 byte reached CUPS";
}

}  // namespace
}  // namespace pn
