/*
 * Checks how the printer setting is parsed and how the file, device, CUPS and memory printers
 * behind it take a job. A job runs from beginJob through send to endJob, and send returns how many
 * bytes were accepted, so that a caller can offer the rest again. A named pipe plays the printer
 * device, and small shell scripts play the CUPS clients and record how they were called. No real
 * printer is needed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/printer.h"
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

TEST(CupsPrinter, ReadyWhenTheDestinationExistsIsEnabledAndAccepts) {
  FakeCups cups;
  cups.printer("office", true, true);
  cups.printer("stopped", false, true);
  cups.printer("closed", true, false);
  EXPECT_TRUE(CupsPrinter("office", cups.dir.str()).ready());
  EXPECT_EQ(cups.file("locale"), "C\n");  // answers are read in the C locale
  EXPECT_TRUE(CupsPrinter("office/draft", cups.dir.str()).ready());
  EXPECT_FALSE(CupsPrinter("stopped", cups.dir.str()).ready());
  EXPECT_FALSE(CupsPrinter("closed", cups.dir.str()).ready());
  EXPECT_FALSE(CupsPrinter("unknown", cups.dir.str()).ready());

  EXPECT_FALSE(CupsPrinter("", cups.dir.str()).ready());  // no default destination
  writeFile(cups.dir.file("default"), "system default destination: office\n");
  EXPECT_TRUE(CupsPrinter("", cups.dir.str()).ready());

  // lpstat still answers for office, but without lp the job could not be handed over.
  std::filesystem::remove(cups.dir.file("lp"));
  EXPECT_FALSE(CupsPrinter("office", cups.dir.str()).ready());  // nothing to print with
}

TEST(CupsPrinter, MissingClientsAreNotReady) {
  TempDir empty;
  CupsPrinter p("office", empty.str());
  EXPECT_FALSE(p.ready());
  p.beginJob();
  EXPECT_EQ(p.send("line\r\n"), 6u);  // spooled
  EXPECT_FALSE(p.endJob());           // but cannot be handed over
  // A failed endJob keeps the spooled job for another try, so giving up takes an explicit cancel.
  p.cancelJob();
}

TEST(CupsPrinter, HandsTheSpooledJobToLpWithItsOptions) {
  FakeCups cups;
  CupsPrinter p("office", cups.dir.str());
  p.beginJob();
  EXPECT_EQ(p.condensed(true, "\x0f"), "");  // an option of the job, not bytes in it
  const std::string job = "\r\nPENNANTRY\r\n\f\r\n";
  EXPECT_EQ(p.send(job), job.size());
  // Turning condensed print off after the text leaves the option at cpi=17, as the arguments below
  // show: it holds for the whole job.
  EXPECT_EQ(p.condensed(false, "\x12"), "");
  // The spool file is the last argument. Its name is taken now because the file is gone once the
  // job is accepted.
  const std::string spool = p.lpArguments().back();
  EXPECT_TRUE(std::filesystem::exists(spool));

  writeFile(cups.dir.file("lp-status"), "1\n");  // refused: the job is kept for another try
  EXPECT_FALSE(p.endJob());
  EXPECT_TRUE(std::filesystem::exists(spool));
  writeFile(cups.dir.file("lp-status"), "0\n");
  EXPECT_TRUE(p.endJob());
  EXPECT_FALSE(std::filesystem::exists(spool));
  EXPECT_EQ(cups.file("job"), job);
  // The order counts: the options come first, and -- ends them so that the file name after it is
  // not read as one.
  EXPECT_EQ(cups.file("lp-args"), "-s\n-d\noffice\n-o\ncpi=17\n-o\ndocument-format=text/plain\n"
                                  "-t\nPennantry\n--\n" + spool + "\n");
}

TEST(CupsPrinter, CharactersPerInchFollowTheJob) {
  FakeCups cups;
  CupsPrinter p("", cups.dir.str());
  p.beginJob();
  auto args = p.lpArguments();
  EXPECT_EQ(std::count(args.begin(), args.end(), "-d"), 0);  // the default destination
  // Until condensed is called the job names no pitch, which leaves the choice to the printer.
  EXPECT_EQ(std::count(args.begin(), args.end(), "cpi=10") + std::count(args.begin(), args.end(), "cpi=17"), 0);
  p.condensed(false, "\x12");
  args = p.lpArguments();
  EXPECT_EQ(std::count(args.begin(), args.end(), "cpi=10"), 1);
  p.cancelJob();
  p.beginJob();  // a new job starts without the option
  args = p.lpArguments();
  EXPECT_EQ(std::count(args.begin(), args.end(), "cpi=10"), 0);
  p.cancelJob();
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
  CupsPrinter p("office", cups.dir.str());
  EXPECT_TRUE(p.takesPictures());
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";
  ASSERT_TRUE(p.printPicture(png));
  EXPECT_EQ(cups.file("job"), png);
  const std::string args = cups.file("lp-args");
  // The spool file's name differs from run to run, so the comparison stops after the 3 characters
  // of the -- line. A picture carries no cpi option.
  EXPECT_EQ(args.substr(0, args.rfind("--\n") + 3),
            "-s\n-d\noffice\n-o\ndocument-format=image/png\n-t\nPennantry\n--\n");
  const std::string spooled = args.substr(args.rfind("--\n") + 3);
  // The last character is the line end that the script wrote after the name.
  EXPECT_FALSE(std::filesystem::exists(spooled.substr(0, spooled.size() - 1)));  // removed again
  writeFile(cups.dir.file("lp-status"), "1\n");
  EXPECT_FALSE(p.printPicture(png));  // refused
  EXPECT_FALSE(DevicePrinter("/dev/null").takesPictures());
  EXPECT_EQ(FilePrinter("/tmp/out.prn").pictureBase(), "/tmp/out.prn");
}

}  // namespace
}  // namespace pn
