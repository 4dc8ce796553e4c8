#pragma once
// Shared helpers of the tests: temporary league directories and a dialogs double.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/system.h"
#include "store/dialogs.h"

namespace pn::test {

// A fresh empty directory under the system's temp dir, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// What a shell command writes to standard output.
std::string captureCommand(const std::string& command);
// The options ("--dir") and settings ("PENNANTRY_NOW") a text names.
std::set<std::string> optionAndSettingNames(const std::string& text);
// Whether python3-dbfread, the independent dBASE reader, can be imported.
bool haveDbfReader();
// A data file as python3-dbfread reads it (tests/support/dbfread_check.py): its records, field n
// of ours at element n - 2; `widths` (when given) gets the declared field widths. A reader's
// complaint is a test failure.
std::vector<std::vector<std::string>> dbfReaderRecords(const std::string& file,
                                                       std::vector<int>* widths = nullptr);

// Compares text byte for byte with tests/<folder>/golden/<name>.txt and reports the rows that
// differ, each between brackets so that trailing blanks and CRs show; PENNANTRY_UPDATE_GOLDEN=1
// writes the file for review instead.
void expectGoldenText(const std::string& folder, const std::string& name, const std::string& actual);
// The rows that differ between two texts, as expectGoldenText reports them ("" when equal).
std::string rowDifferences(const std::string& want, const std::string& got);
// A report file's bytes (CR LF line ends, trailing blanks and all) against tests/reports/golden.
inline void expectReportGolden(const std::string& name, const std::string& actual) {
  expectGoldenText("reports", name, actual);
}
// A picture file's decoded pixels against tests/reports/golden/<name> (a PNG);
// PENNANTRY_UPDATE_GOLDEN=1 copies the file there for review instead.
void expectPngGolden(const std::string& name, const std::string& file);

// Records what the store and long passes would have shown.
class RecordingDialogs : public Dialogs {
 public:
  struct Box {
    std::string text;
    int kind;
  };
  std::vector<Box> errors;
  std::vector<std::string> choices;  // titles asked
  std::vector<int> choiceAnswers;    // answers given in order (default: Esc = 0)
  std::vector<std::string> counterValues;
  std::vector<std::string> windows;  // titles of counter, progress and message windows opened
  int abortAfterCalls = -1;          // abortRequested answers true on this call (0-based)
  int abortCalls = 0;

  void errorBox(const std::string& text, int kind) override { errors.push_back({text, kind}); }
  int choiceBox(const std::string& title, const std::string&, int, int) override;
  int counterWindow(const std::string& title, const std::string&, int, int, bool) override {
    windows.push_back(title);
    return 1;
  }
  void showCounter(int, const std::string& v) override { counterValues.push_back(v); }
  int progressWindow(const std::string& title, int, bool) override {
    windows.push_back(title);
    return 1;
  }
  void advanceProgress(int, long, long) override {}
  int messageBox(const std::string& text, int, bool) override {
    windows.push_back(text);
    return 1;
  }
  void closeWindow(int) override {}
  bool abortRequested(const std::string&) override { return abortCalls++ == abortAfterCalls; }
};

// A machine with a fixed clock and figures that tests set.
class FakeSystem : public System {
 public:
  DateTime clock{1994, 4, 4, 10, 30, 0, 1};
  int64_t disk = 50'000'000;
  int64_t memory = 600'000;
  VideoAdapter adapter = VideoAdapter::Vga;
  uint32_t seed = 1;
  DateTime now() override { return clock; }
  uint32_t random() override { return seed = seed * 1103515245u + 12345u; }
  int64_t freeDisk() override { return disk; }
  int64_t freeMemory() override { return memory; }
  VideoAdapter video() override { return adapter; }
};

}  // namespace pn::test
