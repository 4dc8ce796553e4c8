#pragma once
// The printer: a byte sink that tells how much of what it was given it accepted, so the report
// writer can offer a retry of the unsent rest. Backends (PENNANTRY_PRINTER):
//   cups[:DEST]  the job is kept until the report ends and handed to CUPS then, in UTF-8;
//                condensed print becomes the job's characters-per-inch option
//   device:PATH  raw bytes to a printer device
//   file:PATH    the raw stream appended to a file
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cups_service.h"

namespace pn {

class Printer {
 public:
  virtual ~Printer() = default;
  // A report starts a job.
  virtual void beginJob() = 0;
  // Sends bytes; returns how many of them, from the front, the printer accepted.
  virtual size_t send(std::string_view bytes) = 0;
  // Condensed print on or off. Returns the bytes that switch it within the stream (the printer's
  // own control codes), or nothing when the switch is an option of the whole job.
  virtual std::string condensed(bool on, std::string_view controlCodes) = 0;
  // The report ended: the job goes to the printer. False when the printer refused it; the job
  // is kept for another try.
  virtual bool endJob() = 0;
  // Drops the job (the user gave up on a refused hand-over).
  virtual void cancelJob() = 0;
  // Whether the printer accepts data now.
  virtual bool ready() = 0;

  // Pictures (PNG files). A printer that takes them prints each as a job of its own; the
  // raw-stream printers cannot, and keep their pictures beside their target instead.
  virtual bool takesPictures() const { return false; }
  // Hands one PNG over as its own job; false when the printer refused it.
  virtual bool printPicture(std::string_view) { return false; }
  // Where the pictures of a raw-stream printer go: its target's path, to which ".N.png" is added.
  virtual std::string pictureBase() const { return ""; }
};

// CUPS: each report is one job of text in UTF-8 (the program's code page 437 converted, its
// control bytes kept), each picture a job of its own; condensed print becomes the job's
// characters-per-inch option. An empty destination is the user's default destination.
class CupsPrinter : public Printer {
 public:
  explicit CupsPrinter(std::string destination = "", std::unique_ptr<CupsService> cups = MakeCupsService());
  void beginJob() override;
  // The bytes wait in memory until the report ends.
  size_t send(std::string_view bytes) override;
  std::string condensed(bool on, std::string_view controlCodes) override;
  bool endJob() override;
  void cancelJob() override;
  // The destination is known, enabled, accepting and in no state that stops printing.
  bool ready() override;
  bool takesPictures() const override { return true; }
  bool printPicture(std::string_view png) override;
  // The pending job as it would be handed over (for tests and diagnostics).
  CupsJob pendingJob() const;

 private:
  std::string destination_;
  std::unique_ptr<CupsService> cups_;
  bool pending_ = false;  // a job was begun and not yet handed over
  std::string spool_;     // its bytes, in code page 437
  int cpi_ = 0;           // 0: no option; 17 condensed; 10 normal
};

// A printer device written raw. A device that cannot be opened or does not take the bytes in
// time accepts nothing; it is opened again on the next try, so a printer switched on meanwhile
// is found.
class DevicePrinter : public Printer {
 public:
  // waitMs: how long one try waits for a busy device.
  explicit DevicePrinter(std::string path, int waitMs = 1000);
  ~DevicePrinter() override;
  void beginJob() override;
  size_t send(std::string_view bytes) override;
  std::string condensed(bool on, std::string_view controlCodes) override;
  bool endJob() override;
  void cancelJob() override;
  // A blank and then a backspace are both accepted.
  bool ready() override;
  std::string pictureBase() const override { return path_; }

 private:
  bool open();
  void close();
  std::string path_;
  int waitMs_;
  int fd_ = -1;
};

// The raw stream appended to a file (headless runs, printing to a file by choice).
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path);
  ~FilePrinter() override;
  void beginJob() override;
  size_t send(std::string_view bytes) override;
  std::string condensed(bool on, std::string_view controlCodes) override;
  bool endJob() override;
  void cancelJob() override;
  // The file can be opened for appending; nothing is written to it.
  bool ready() override;
  std::string pictureBase() const override { return path_; }

 private:
  bool open();
  std::string path_;
  int fd_ = -1;
};

// The test printer: keeps what it accepted and refuses on request. With acceptLimit n it takes n
// more bytes, then refuses `refusals` sends (-1: for ever) and afterwards takes everything again.
class MemoryPrinter : public Printer {
 public:
  std::string received;           // every accepted byte, jobs one after another
  std::vector<std::string> jobs;  // each ended job's bytes
  long acceptLimit = -1;          // bytes still taken before refusing; -1 without limit
  int refusals = -1;              // sends refused once the limit is reached
  int refusedSends = 0;
  bool isReady = true;
  int refuseEndJobs = 0;          // hand-overs still to refuse
  int jobsBegun = 0, jobsCancelled = 0;
  bool jobOpen = false;
  bool picturesTaken = false;          // as CUPS (true) or as a raw-stream printer
  std::vector<std::string> pictures;  // each picture job's PNG bytes
  int refusePictures = 0;             // picture jobs still to refuse
  std::string base;                   // pictureBase of a raw-stream test printer

  void beginJob() override;
  size_t send(std::string_view bytes) override;
  std::string condensed(bool, std::string_view controlCodes) override {
    return std::string(controlCodes);
  }
  bool endJob() override;
  void cancelJob() override;
  bool ready() override { return isReady; }
  bool takesPictures() const override { return picturesTaken; }
  bool printPicture(std::string_view png) override;
  std::string pictureBase() const override { return base; }

 private:
  size_t jobStart_ = 0;
};

struct PrinterChoice {
  enum class Kind { Cups, Device, File } kind = Kind::Cups;
  std::string target;  // the CUPS destination (empty: default) or the path
};

// Parses "cups", "cups:DEST", "device:PATH" or "file:PATH"; an empty text is "cups". False with
// a message when the text is none of these.
bool parsePrinterChoice(std::string_view text, PrinterChoice& out, std::string& error);
std::unique_ptr<Printer> makePrinter(const PrinterChoice& choice);
// The printer that PENNANTRY_PRINTER names (CUPS's default destination when unset); nullptr with
// a message when the variable is malformed.
std::unique_ptr<Printer> printerFromEnvironment(std::string& error);

}  // namespace pn
