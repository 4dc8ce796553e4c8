#include "ui/help.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "platform/status.h"
#include "store/record_store.h"
#include "ui/ui.h"
#include "ui/ui_text.h"
#include "store/store_step.h"

namespace pn {
namespace {

constexpr int kSlot = slot::HelpFile;
constexpr int kTopicIndex = 1;  // context (8) + topic (4)
constexpr int kKeyLength = 12;
constexpr int kTitleField = 37;
constexpr const char* kUndecoratedKey = "MAINMENU0010";

// A status in a message, as quoted: a leading blank for non-negative values.
std::string statusText(int n) {
  const int q = quotedStatus(n);
  return q >= 0 ? " " + std::to_string(q) : std::to_string(q);
}
// A failure's box, the words of a full disk under its line.
void faultBox(Ui& ui, const std::string& text, int st) { ui.errorBox(text + diskFullLine(st, true), 2); }

std::string fourDigits(int topic) {
  std::string t = std::to_string(topic);
  if (t.size() < 4) t.insert(0, 4 - t.size(), '0');
  return t.substr(t.size() - 4);
}

int lastNonBlank(const std::vector<std::string>& lines) {
  for (int i = static_cast<int>(lines.size()); i >= 1; --i)
    if (!isBlank(lines[static_cast<size_t>(i - 1)])) return i;
  return 0;
}

void closeHelpFile(Ui& ui, RecordStore& store) {
  int st = 0;
  if (!store.closeDataFile(kSlot, st)) faultBox(ui, "ERROR CLOSING DATA FILE" + statusText(st), st);
  if (!store.closeIndex(kSlot, kTopicIndex, st)) faultBox(ui, "ERROR CLOSING INDEX FILE" + statusText(st), st);
}

// The topic's records in index order: the first is its title. At most title + 25 lines are read.
std::vector<std::string> readTopic(RecordStore& store, const std::string& key) {
  const size_t most = kHelpLines + 1;
  std::vector<std::string> texts;
  for (Found f = store.findKey(kSlot, kTopicIndex, key);
       f.found && f.key.compare(0, kKeyLength, key) == 0 && texts.size() < most;
       f = store.nextEntry(kSlot, kTopicIndex)) {
    std::string record;
    int st = 0;
    store.readRecord(kSlot, f.record, record, st);  // an unreadable line comes out blank
    texts.push_back(store.fieldText(record, kSlot, 4));
  }
  return texts;
}

// Removes every record of the topic with its keys. False when a record or the index could not
// be read (the store said so): the rest of the old text stays and no new one may go in.
bool deleteTopic(RecordStore& store, const std::string& key) {
  for (;;) {
    Found f = store.findKey(kSlot, kTopicIndex, key);
    if (f.fault()) return false;
    if (!f.found || f.key.compare(0, kKeyLength, key) != 0) return true;
    std::string record;
    int st = 0;
    const bool read = store.readRecord(kSlot, f.record, record, st);
    if (!read && ReadFailed(st)) return false;
    if (read) {
      // A key the record does not give is missing by right (it goes below); any other failure
      // means the file cannot be written, and the rest of the old text stays.
      const bool keysGone =
          store.deleteKeys(kSlot, store.buildKeys(kSlot, record), f.record, st) || st == status::KeyNotFound;
      if (!keysGone || !store.deleteRecord(kSlot, f.record, st)) return true;
    }
    // A record whose text no longer gives its key (or is beyond the file's end) would be found
    // again for ever: its entry goes by the key it was found under.
    Found again = store.findKey(kSlot, kTopicIndex, key);
    if (again.found && again.record == f.record && again.key == f.key &&
        !store.deleteKey(kSlot, kTopicIndex, f.key, f.record, st))
      return true;
  }
}

void showTopic(Ui& ui, const std::string& key, const std::vector<std::string>& texts) {
  std::vector<std::string> lines(texts.begin() + 1, texts.end());
  // Blank lines inside the text are shown; the list is passed up to its last line of text.
  int n = std::max(lastNonBlank(lines), 1);
  lines.resize(static_cast<size_t>(n));
  ListOptions o;
  o.title = helpWindowTitle(texts.front(), key);
  o.visibleRows = 7;
  o.columnWidth = kHelpLineWidth;
  o.colourSet = 9;
  o.current = 1;
  o.count = n;
  ui.listWindow(lines, o);
}

void editTopic(Ui& ui, RecordStore& store, const std::string& context, int topic,
               const std::string& key, std::vector<std::string> lines) {
  lines.resize(kHelpLines);
  ListOptions o;
  o.title = key;
  o.visibleRows = 7;
  o.columnWidth = kHelpLineWidth;
  o.colourSet = 9;
  o.current = 1;
  o.count = kHelpLines;
  o.editable = true;
  ui.listWindow(lines, o);

  // The old text goes only once the new one is final, so a run that ends inside the editor
  // leaves the topic as it was; the old text going and the new one coming are one step.
  StoreStep step(store);
  if (!deleteTopic(store, key)) return;
  const int n = lastNonBlank(lines);
  Fields fields(5);
  fields[2] = context;
  fields[3] = fourDigits(topic);
  auto recordOf = [&](int i) {
    fields[4] = lines[static_cast<size_t>(i - 1)];
    return store.buildRecord(kSlot, fields);
  };
  // Records reused from the free chain come most recently freed first, and a rebuilt index gives
  // equal keys back in record-number order: so the lines are first written wherever the store puts
  // them, then moved so that line order is record order, and only then keyed.
  std::vector<int> written;  // line numbers whose record was written
  std::vector<int32_t> records;
  for (int i = 1; i <= n; ++i) {
    int32_t record = 0;
    int st = 0;
    if (!store.writeRecord(kSlot, record, recordOf(i), st)) {
      faultBox(ui, "ERROR PUTTING HELP DATA" + statusText(st), st);
      continue;
    }
    written.push_back(i);
    records.push_back(record);
  }
  const std::vector<int32_t> taken = records;
  std::sort(records.begin(), records.end());
  for (size_t j = 0; j < written.size(); ++j) {
    int st = 0;
    if (records[j] != taken[j] && !store.writeRecord(kSlot, records[j], recordOf(written[j]), st))
      faultBox(ui, "ERROR PUTTING HELP DATA" + statusText(st), st);
  }
  for (int32_t record : records) {
    int st = 0;
    if (!store.addKey(kSlot, kTopicIndex, key, record, st))
      faultBox(ui, "ERROR ADDING INDEX" + statusText(st), st);
  }
  [[maybe_unused]] const bool saved = step.commit();  // a failure has shown its box
}

}  // namespace

std::string helpKey(std::string_view context, int topic) {
  std::string key(context.substr(0, 8));
  key.resize(8, ' ');
  return key + fourDigits(topic);
}

std::string helpWindowTitle(const std::string& title, const std::string& key) {
  std::string t = title.substr(0, title.find("HELP SCREEN"));
  for (size_t i = 0; i < t.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    t[i] = static_cast<char>(i == 0 || t[i - 1] == ' ' ? std::toupper(c) : std::tolower(c));
  }
  if (key == kUndecoratedKey) return t;
  t = trimRight(t).substr(0, kTitleField);
  std::string centred(static_cast<size_t>((kTitleField - static_cast<int>(t.size())) / 2), ' ');
  centred += t;
  centred.resize(kTitleField, ' ');
  return centred + "\xB3 Help";
}

void showHelp(Ui& ui, RecordStore& store, const std::string& context, int topic) {
  // An archived season's help texts are read, not written.
  const bool authoring = ui.league().inputHelpOn && !store.refuseWrite(kSlot);
  const std::string key = helpKey(context, topic);
  int st = 0;
  if (!store.openDataFile(kSlot, true, st)) {
    faultBox(ui, "ERROR OPENING HELP DATA " + statusText(st), st);
    return;
  }
  if (!store.openIndex(kSlot, kTopicIndex, true, st)) {
    faultBox(ui, "ERROR OPENING HELP INDEX " + statusText(st), st);
    store.closeDataFile(kSlot, st);
    return;
  }
  std::vector<std::string> texts = readTopic(store, key);
  if (authoring) {
    if (texts.size() > static_cast<size_t>(kHelpLines)) texts.resize(kHelpLines);
    editTopic(ui, store, context, topic, key, texts);
  } else if (!texts.empty()) {
    showTopic(ui, key, texts);
  }
  closeHelpFile(ui, store);
}

void installHelp(Ui& ui, RecordStore& store) {
  auto showing = std::make_shared<bool>(false);
  ui.setHelpHook([&ui, &store, showing](int topic) {
    if (*showing) return;
    struct Showing {
      bool& flag;
      explicit Showing(bool& f) : flag(f) { flag = true; }
      ~Showing() { flag = false; }
    } guard(*showing);
    showHelp(ui, store, ui.league().helpContext, topic);
  });
}

void showToolkitHelp(Ui& ui, int topic) {
  struct Context {
    std::string& current;
    std::string saved;
    explicit Context(std::string& c) : current(c), saved(c) { current = help_topic::kToolkit; }
    ~Context() { current = saved; }
  } guard(ui.league().helpContext);
  ui.help(topic);
}

}  // namespace pn
