#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/cp437.h"
#include "platform/printer.h"
#include "support/recording_cups.h"
#include "support/test_support.h"

namespace pn {
namespace {
using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(PrinterChoice, ParsesTheBackends) {
  struct Case {
    std::string text;
    PrinterChoice::Kind kind;
    std::string target;
  };
  // An empty setting means the same as plain cups, and an empty target stands for the default
  // destination. The text after the colon is kept as it is, blanks in a file name included.
  const Case good[] = {
      {"", PrinterChoice::Kind::Cups, ""},
      {"cups", PrinterChoice::Kind::Cups, ""},
      {"cups:office", PrinterChoice::Kind::Cups, "office"},
      {"cups:office/draft", PrinterChoice::Kind::Cups, "office/draft"},
      {"device:/dev/usb/lp0", PrinterChoice::Kind::Device, "/dev/usb/lp0"},
      {"file:out/printer.txt", PrinterChoice::Kind::File, "out/printer.txt"},
      {"file:name with blanks", PrinterChoice::Kind::File, "name with blanks"},
  };
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    PrinterChoice choice;
    std::string error;
    ASSERT_TRUE(parsePrinterChoice(c.text, choice, error)) << error;
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.target, c.target);
  }
  // A kind with nothing after its colon is refused, and so is a CUPS destination that begins with
  // a dash or holds a blank. The kinds are matched in lower case only.
  for (std::string bad : {"lpt1", "cups:", "cups:-o", "cups:two words", "device:", "file:", "CUPS"}) {
    SCOPED_TRACE(bad);
    PrinterChoice choice;
    std::string error;
    EXPECT_FALSE(parsePrinterChoice(bad, choice, error));
    // The message has to name the setting, so that the user knows what to change.
    EXPECT_NE(error.find("PENNANTRY_PRINTER"), std::string::npos);
  }
}

TEST(FilePrinter, AppendsTheRawStreamOfEveryJob) {
  TempDir dir;
  const std::string path = dir.file("printer.out");
  // Text already in the file shows that jobs are appended and do not replace it.
  writeFile(path, "before\r\n");
  FilePrinter p(path);
  EXPECT_TRUE(p.ready());
  EXPECT_EQ(readFile(path), "before\r\n");  // the readiness test writes nothing
  p.beginJob();
  // This printer hands the control code back for the caller to send and writes nothing itself, so
  // the code appears once in the file.
  EXPECT_EQ(p.condensed(true, "\x0f"), "\x0f");
  EXPECT_EQ(p.send("\x0f\r\nline one\r\n\f"), 14u);
  EXPECT_TRUE(p.endJob());
  p.beginJob();
  EXPECT_EQ(p.send("second\r\n"), 8u);
  EXPECT_TRUE(p.endJob());
  EXPECT_EQ(readFile(path), "before\r\n\x0f\r\nline one\r\n\fsecond\r\n");

  // The file's folder does not exist, so the file cannot be opened: not ready, and no byte is
  // accepted.
  FilePrinter nowhere(dir.file("missing/dir/printer.out"));
  EXPECT_FALSE(nowhere.ready());
  nowhere.beginJob();
  EXPECT_EQ(nowhere.send("x"), 0u);
}

// A named pipe stands for a printer device: no reader is a printer that is off, a full pipe a
// busy printer.
TEST(DevicePrinter, AcceptsWhatTheDeviceTakes) {
  TempDir dir;
  const std::string fifo = dir.file("lp0");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  DevicePrinter p(fifo, 0);
  EXPECT_FALSE(p.ready());
  p.beginJob();
  EXPECT_EQ(p.send("abc"), 0u);

  // Opened without blocking, so that the open does not wait for a writer and a read from an empty
  // pipe returns at once, which ends the inner loop below.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(p.ready());
  char buf[8] = {};
  // The readiness test sends a blank and a backspace, which leave the print position where it was.
  // They are read out here, or they would stand before the job's text in the comparison below.
  ASSERT_EQ(read(reader, buf, sizeof buf), 2);
  EXPECT_EQ(std::string(buf, 2), " \b");

  // More than the pipe holds: part is accepted, the rest after the reader has drained it.
  const std::string big(1 << 20, 'x');
  // 1 << 20 bytes are far more than the 64 KiB a Linux pipe holds by default, so this send has to
  // come back short instead of waiting.
  size_t first = p.send(big);
  EXPECT_GT(first, 0u);
  EXPECT_LT(first, big.size());
  std::string got;
  size_t sent = first;
  // Each round empties the pipe and then offers what is left. At 64 KiB a round some 16 are
  // enough; the limit of 1000 makes a stalled send fail the test and not hang it.
  for (int round = 0; round < 1000 && got.size() < big.size(); ++round) {
    char chunk[65536];
    ssize_t n;
    while ((n = read(reader, chunk, sizeof chunk)) > 0) got.append(chunk, static_cast<size_t>(n));
    // Only the part not yet accepted is offered, as sending from the start again would repeat
    // text.
    if (sent < big.size()) sent += p.send(std::string_view(big).substr(sent));
  }
  EXPECT_EQ(got, big);

  close(reader);  // the printer went away mid-job
  // A write to a pipe without a reader raises SIGPIPE, which ends a process by default; send has
  // to report 0 bytes instead.
  EXPECT_EQ(p.send("more"), 0u);
  EXPECT_TRUE(p.endJob());
}

// Stand-ins for the CUPS clients: they answer from files in their own folder and record how they
// were called.
class FakeCups {
 public:
  FakeCups() {
    // Notes the locale it was called with, then answers -d from the default file and -p or -a from
    // a state file for the name asked. A name without such a file gets the error text and exit
    // status 1.
    writeFile(dir.file("lpstat"),
              "#!/bin/sh\n"
              "d=$(dirname \"$0\")\n"
              "echo \"$LC_ALL\" > \"$d/locale\"\n"
              "case \"$1\" in\n"
              "  -d) cat \"$d/default\" ;;\n"
              "  -p|-a) f=\"$d/state$1-$2\"\n"
              "     if [ -f \"$f\" ]; then cat \"$f\"; else\n"
              "       echo \"lpstat: Invalid destination name in list \\\"$2\\\".\" >&2; exit 1; fi ;;\n"
              "esac\n");
    // Writes its arguments one to a line and copies the last one, the spooled file, to job. The
    // empty loop leaves the last argument in its variable. The exit status comes from lp-status,
    // or is 0 when that file does not exist.
    writeFile(dir.file("lp"),
              "#!/bin/sh\n"
              "d=$(dirname \"$0\")\n"
              "printf '%s\\n' \"$@\" > \"$d/lp-args\"\n"
              "for last; do :; done\n"
              "cp \"$last\" \"$d/job\"\n"
              "exit $(cat \"$d/lp-status\" 2>/dev/null || echo 0)\n");
    // Without the execute bit the scripts could not be run as clients.
    chmod(dir.file("lpstat").c_str(), 0755);
    chmod(dir.file("lp").c_str(), 0755);
    writeFile(dir.file("default"), "no system default destination\n");
  }
  // Enabled and accepting are two separate answers of lpstat, so each has its own file and a test
  // can turn off one alone.
  void printer(const std::string& name, bool enabled, bool accepting) {
    writeFile(dir.file("state-p-" + name),
              "printer " + name + (enabled ? " is idle.  enabled since Mon 04 Apr 1994\n"
                                           : " disabled since Mon 04 Apr 1994 -\n\treason unknown\n"));
    writeFile(dir.file("state-a-" + name),
              name + (accepting ? " accepting requests since Mon 04 Apr 1994\n"
                                : " not accepting requests since Mon 04 Apr 1994 -\n\treason unknown\n"));
  }
  std::string file(const std::string& name) const { return readFile(dir.file(name)); }
  TempDir dir;
};

// The command-line clients: a printer over LpCommands in the stand-ins' folder.
CupsPrinter lpPrinter(const std::string& destination, const std::string& clients) {
  return CupsPrinter(destination, std::make_unique<LpCommands>(clients));
}

TEST(CupsPrinter, ReadyWhenTheDestinationExistsIsEnabledAndAccepts) {
  FakeCups cups;
  cups.printer("office", true, true);
  cups.printer("stopped", false, true);
  cups.printer("closed", true, false);
  EXPECT_TRUE(lpPrinter("office", cups.dir.str()).ready());
  EXPECT_EQ(cups.file("locale"), "C\n");  // answers are read in the C locale
  EXPECT_TRUE(lpPrinter("office/draft", cups.dir.str()).ready());
  EXPECT_FALSE(lpPrinter("stopped", cups.dir.str()).ready());
  EXPECT_FALSE(lpPrinter("closed", cups.dir.str()).ready());
  EXPECT_FALSE(lpPrinter("unknown", cups.dir.str()).ready());

  EXPECT_FALSE(lpPrinter("", cups.dir.str()).ready());  // no default destination
  writeFile(cups.dir.file("default"), "system default destination: office\n");
  EXPECT_TRUE(lpPrinter("", cups.dir.str()).ready());

  std::filesystem::remove(cups.dir.file("lp"));
  EXPECT_FALSE(lpPrinter("office", cups.dir.str()).ready());  // nothing to print with
}

TEST(CupsPrinter, MissingClientsAreNotReady) {
  TempDir empty;
  CupsPrinter p = lpPrinter("office", empty.str());
  EXPECT_FALSE(p.ready());
  p.beginJob();
  EXPECT_EQ(p.send("line\r\n"), 6u);  // kept
  EXPECT_FALSE(p.endJob());           // but cannot be handed over
  p.cancelJob();
}

TEST(CupsPrinter, HandsTheJobToLpWithItsOptions) {
  FakeCups cups;
  CupsPrinter p = lpPrinter("office", cups.dir.str());
  p.beginJob();
  EXPECT_EQ(p.condensed(true, "\x0f"), "");  // an option of the job, not bytes in it
  const std::string job = "\r\nPENNANTRY\r\n\f\r\n";
  EXPECT_EQ(p.send(job), job.size());
  EXPECT_EQ(p.condensed(false, "\x12"), "");

  writeFile(cups.dir.file("lp-status"), "1\n");  // refused: the job is kept for another try
  EXPECT_FALSE(p.endJob());
  writeFile(cups.dir.file("lp-status"), "0\n");
  EXPECT_TRUE(p.endJob());
  EXPECT_EQ(cups.file("job"), job);
  const std::string args = cups.file("lp-args");
  const std::string spooled = args.substr(args.rfind("--\n") + 3);
  EXPECT_EQ(args, "-s\n-d\noffice\n-o\ncpi=17\n-o\ndocument-format=text/plain\n-t\nPennantry\n--\n" + spooled);
  EXPECT_EQ(spooled.rfind(std::filesystem::temp_directory_path().string() + "/pennantry-print-", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(spooled.substr(0, spooled.size() - 1)));  // removed again
  EXPECT_TRUE(p.endJob());  // nothing pending: nothing handed over again
}

TEST(CupsPrinter, CharactersPerInchFollowTheJob) {
  auto recording = std::make_unique<test::RecordingCups>();
  test::RecordingCups& cups = *recording;
  CupsPrinter p("", std::move(recording));
  p.beginJob();
  EXPECT_TRUE(p.pendingJob().options.empty());  // no option until a report asks for one
  p.condensed(false, "\x12");
  EXPECT_EQ(p.pendingJob().options, (std::vector<std::pair<std::string, std::string>>{{"cpi", "10"}}));
  p.condensed(true, "\x0f");
  p.condensed(false, "\x12");  // condensed anywhere: the whole job
  EXPECT_EQ(p.pendingJob().options, (std::vector<std::pair<std::string, std::string>>{{"cpi", "17"}}));
  p.cancelJob();
  p.beginJob();  // a new job starts without the option
  EXPECT_TRUE(p.pendingJob().options.empty());
  p.send("x");
  EXPECT_TRUE(p.endJob());
  ASSERT_EQ(cups.jobs.size(), 1u);
  EXPECT_EQ(cups.jobs[0].destination, "");  // the default destination
  EXPECT_TRUE(cups.jobs[0].job.options.empty());
}

// What CUPS receives of a report: its text in UTF-8 (the accented names of code page 437
// included), the line ends and form feeds as they were; a refused job is kept and handed over
// whole on the next try.
TEST(CupsPrinter, TextJobsGoInUtf8WithTheirControlBytes) {
  auto recording = std::make_unique<test::RecordingCups>();
  test::RecordingCups& cups = *recording;
  CupsPrinter p("office", std::move(recording));
  p.beginJob();
  const std::string label = "Jos\x82 Mu\xa4oz\r\n\xc9\xcd\xbb 12\xf8\r\n\f";
  EXPECT_EQ(p.send(label.substr(0, 5)), 5u);
  EXPECT_EQ(p.send(label.substr(5)), label.size() - 5);
  cups.refusals = 1;
  EXPECT_FALSE(p.endJob());
  EXPECT_TRUE(p.endJob());
  ASSERT_EQ(cups.jobs.size(), 1u);
  EXPECT_EQ(cups.jobs[0].destination, "office");
  EXPECT_EQ(cups.jobs[0].job.title, "Pennantry");
  EXPECT_EQ(cups.jobs[0].job.format, "text/plain");
  EXPECT_EQ(cups.jobs[0].job.document,
            "Jos\xc3\xa9 Mu\xc3\xb1oz\r\n\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 12\xc2\xb0\r\n\f");
}

TEST(CupsPrinter, ReadyFollowsTheDestinationsState) {
  struct Case {
    CupsState state;
    bool ready;
  } cases[] = {
      {{true, false, true, {"none"}}, true},
      {{true, false, true, {}}, true},
      {{true, false, true, {"toner-low-warning", "other-report"}}, true},
      {{false, false, false, {}}, false},                     // no such destination (or no default)
      {{true, true, true, {"paused"}}, false},                // disabled
      {{true, false, false, {"none"}}, false},                // not accepting jobs
      {{true, false, true, {"media-empty-error"}}, false},    // out of paper
      {{true, false, true, {"none", "door-open-error"}}, false},
      {{true, false, true, {"offline-report"}}, false},       // cannot be reached
      {{true, false, true, {"paused"}}, false},
  };
  for (const Case& c : cases) {
    auto recording = std::make_unique<test::RecordingCups>();
    recording->answer = c.state;
    test::RecordingCups& cups = *recording;
    CupsPrinter p("office/draft", std::move(recording));
    EXPECT_EQ(p.ready(), c.ready) << testing::PrintToString(c.state.reasons);
    EXPECT_EQ(cups.asked, std::vector<std::string>{"office/draft"});
  }
}

TEST(MemoryPrinter, RefusesAfterItsLimitAndThenRecovers) {
  MemoryPrinter p;
  // The first send takes 3 of 6 characters, the one refusal takes none, and the third send takes
  // the other 3, so the job ends up whole.
  p.acceptLimit = 3;
  p.refusals = 1;
  p.beginJob();
  EXPECT_EQ(p.send("abcdef"), 3u);
  EXPECT_EQ(p.send("def"), 0u);
  EXPECT_EQ(p.send("def"), 3u);
  EXPECT_TRUE(p.endJob());
  ASSERT_EQ(p.jobs.size(), 1u);
  EXPECT_EQ(p.jobs[0], "abcdef");
}

TEST(CupsPrinter, PicturesGoAsImageJobsOfTheirOwn) {
  FakeCups cups;
  CupsPrinter p = lpPrinter("office", cups.dir.str());
  EXPECT_TRUE(p.takesPictures());
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "picture \x82";
  ASSERT_TRUE(p.printPicture(png));
  EXPECT_EQ(cups.file("job"), png);  // bytes of a picture, not text: never converted
  const std::string args = cups.file("lp-args");
  EXPECT_EQ(args.substr(0, args.rfind("--\n") + 3),
            "-s\n-d\noffice\n-o\ndocument-format=image/png\n-t\nPennantry\n--\n");
  const std::string spooled = args.substr(args.rfind("--\n") + 3);
  EXPECT_FALSE(std::filesystem::exists(spooled.substr(0, spooled.size() - 1)));  // removed again
  writeFile(cups.dir.file("lp-status"), "1\n");
  EXPECT_FALSE(p.printPicture(png));  // refused
  EXPECT_FALSE(DevicePrinter("/dev/null").takesPictures());
  EXPECT_EQ(FilePrinter("/tmp/out.prn").pictureBase(), "/tmp/out.prn");
}

TEST(Cp437Text, ControlBytesStayAndCharactersBecomeUtf8) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"PENNANTRY\r\n\f", "PENNANTRY\r\n\f"},
      {"\x1b(s16.67H\x0f\x12\x1b(s10H", "\x1b(s16.67H\x0f\x12\x1b(s10H"},  // printer codes untouched
      {"\x7f\x01", "\x7f\x01"},
      {"\x82\xa4\x81", "\xc3\xa9\xc3\xb1\xc3\xbc"},
      {"\xc4\xb3\xdb\xff", "\xe2\x94\x80\xe2\x94\x82\xe2\x96\x88\xc2\xa0"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437TextToUtf8(c.in), c.out) << testing::PrintToString(c.in);
}

#ifdef PENNANTRY_HAVE_CUPS
// libcups with no scheduler to talk to (CUPS_SERVER naming a socket nobody listens on): the
// destination is not found and a job is refused, at once and without a message.
TEST(CupsLibrary, WithoutASchedulerNothingIsFoundAndJobsAreRefused) {
  TempDir dir;
  const char* before = std::getenv("CUPS_SERVER");
  const std::string saved = before ? before : "";
  setenv("CUPS_SERVER", dir.file("no-scheduler.sock").c_str(), 1);
  CupsLibrary cups;
  EXPECT_FALSE(cups.state("office").found);
  EXPECT_FALSE(cups.state("").found);
  EXPECT_FALSE(cups.submit("office", CupsJob{"Pennantry", "text/plain", {}, "x"}));
  EXPECT_FALSE(CupsPrinter("office", std::make_unique<CupsLibrary>()).ready());
  if (before)
    setenv("CUPS_SERVER", saved.c_str(), 1);
  else
    unsetenv("CUPS_SERVER");
}
#endif

}  // namespace
}  // namespace pn
