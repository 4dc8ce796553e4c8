// The printer against a real CUPS scheduler: each test starts a cupsd of its own on a socket in
// a temporary folder, with raw queues whose backend (a script of the test) keeps what it is
// sent. Skipped where cupsd cannot be run (it needs root and the cups-daemon package).
#include <gtest/gtest.h>

#ifdef PENNANTRY_HAVE_CUPS
#include <cups/cups.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/printer.h"
#include "support/test_support.h"

extern char** environ;

namespace pn {
namespace {
using test::readFile;
using test::writeFile;
namespace fs = std::filesystem;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kCupsExec = "/usr/lib/cups/daemon/cups-exec";

class CupsQueue : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0 || access(kCupsd, X_OK) != 0 || access(kCupsExec, X_OK) != 0)
      GTEST_SKIP() << "no CUPS scheduler to start here (needs root and cups-daemon)";
    const std::string d = dir.str();
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "out", "bin/backend"})
      fs::create_directories(dir.path() / sub);
    // The scheduler runs its programs through cups-exec from its own folder of programs.
    fs::create_directory_symlink("/usr/lib/cups/daemon", dir.path() / "bin/daemon");
    writeFile(dir.file("cupsd.conf"),
              "Listen " + socket() + "\nLogLevel warn\nBrowsing No\nWebInterface No\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    writeFile(dir.file("cups-files.conf"),
              "ServerRoot " + d + "\nServerBin " + d + "/bin\nRequestRoot " + d + "/spool\nTempDir " + d +
                  "/tmp\nCacheDir " + d + "/cache\nStateDir " + d + "/state\nErrorLog " + d +
                  "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d + "/log/page_log\n");
    // A raw queue hands the document to its backend as it came: the backend keeps it, its
    // options and its type beside the queue's name.
    writeFile(dir.file("bin/backend/keep"),
              "#!/bin/sh\n[ $# -eq 0 ] && exit 0\nout=${DEVICE_URI#keep:}\n"
              "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
              "printf '%s\\n' \"$5\" > \"$out.options\"\nprintf '%s\\n' \"$CONTENT_TYPE\" > \"$out.type\"\n"
              "mv \"$out.part\" \"$out\"\n");
    chmod(dir.file("bin/backend/keep").c_str(), 0700);  // run as root, as a raw backend may
    auto queue = [&](const std::string& tag, const std::string& name, const std::string& state,
                     const std::string& accepting, const std::string& more = "") {
      return "<" + tag + " " + name + ">\nDeviceURI keep:" + d + "/out/" + name + "\nState " + state +
             "\nAccepting " + accepting + "\n" + more + "</" + tag + ">\n";
    };
    writeFile(dir.file("printers.conf"), queue("DefaultPrinter", "office", "Idle", "Yes") +
                                             queue("Printer", "stopped", "Stopped", "Yes") +
                                             queue("Printer", "closed", "Idle", "No") +
                                             queue("Printer", "jammed", "Idle", "Yes", "Reason media-jam-error\n"));
    const std::string conf = dir.file("cupsd.conf"), files = dir.file("cups-files.conf");
    const char* argv[] = {kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    ASSERT_EQ(posix_spawn(&cupsd_, kCupsd, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    // The socket's file is there from its bind, before the scheduler listens: wait for an answer.
    cupsSetServer(socket().c_str());
    bool answers = false;
    for (int i = 0; i < 1000 && !answers; ++i) {
      answers = CupsLibrary().state("office").found;
      if (!answers) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(answers) << readFile(dir.file("log/error_log"));
  }

  void TearDown() override {
    cupsSetServer(nullptr);
    if (cupsd_ > 0) {
      kill(cupsd_, SIGTERM);
      waitpid(cupsd_, nullptr, 0);
    }
  }

  std::string socket() const { return dir.file("cups.sock"); }
  // What the queue's backend kept of its job (waiting for it a while): document, options, type.
  std::string kept(const std::string& queue, const std::string& part = "") {
    const std::string path = dir.file("out/" + queue);
    for (int i = 0; i < 500 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(path) ? readFile(path + part) : "(nothing printed)";
  }

  test::TempDir dir;
  pid_t cupsd_ = -1;
};

TEST_F(CupsQueue, ReadyFollowsTheSchedulersStateOfTheQueue) {
  const struct {
    const char* destination;
    bool ready;
  } cases[] = {{"office", true}, {"", true},        {"stopped", false},
               {"closed", false}, {"jammed", false}, {"nowhere", false}};
  for (const auto& c : cases)
    EXPECT_EQ(CupsPrinter(c.destination, std::make_unique<CupsLibrary>()).ready(), c.ready) << c.destination;
  CupsLibrary cups;
  const CupsState jammed = cups.state("jammed");
  EXPECT_TRUE(jammed.found && jammed.accepting && !jammed.stopped);
  EXPECT_NE(std::find(jammed.reasons.begin(), jammed.reasons.end(), "media-jam-error"), jammed.reasons.end());
}

TEST_F(CupsQueue, AReportReachesTheQueueInUtf8WithItsCharactersPerInch) {
  CupsPrinter p("", std::make_unique<CupsLibrary>());  // the default: office
  p.beginJob();
  p.condensed(true, "\x0f");
  const std::string page = "Jos\x82 Mu\xa4oz\r\n\xc9\xcd\xbb\r\n\f";
  ASSERT_EQ(p.send(page), page.size());
  ASSERT_TRUE(p.endJob());
  EXPECT_EQ(kept("office"), "Jos\xc3\xa9 Mu\xc3\xb1oz\r\n\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97\r\n\f");
  EXPECT_EQ(kept("office", ".type"), "text/plain\n");
  EXPECT_NE(kept("office", ".options").find("cpi=17"), std::string::npos) << kept("office", ".options");
}

TEST_F(CupsQueue, APictureArrivesAsItWasAndARefusingQueueRefusesTheJob) {
  CupsPrinter office("office", std::make_unique<CupsLibrary>());
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "picture \x82\xff";
  ASSERT_TRUE(office.printPicture(png));
  EXPECT_EQ(kept("office"), png);
  EXPECT_EQ(kept("office", ".type"), "image/png\n");
  CupsPrinter closed("closed", std::make_unique<CupsLibrary>());
  closed.beginJob();
  closed.send("text\r\n");
  EXPECT_FALSE(closed.endJob());
  EXPECT_FALSE(closed.printPicture(png));
  EXPECT_FALSE(CupsPrinter("nowhere", std::make_unique<CupsLibrary>()).printPicture(png));
}

}  // namespace
}  // namespace pn
#endif
