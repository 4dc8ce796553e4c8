/*
 * Shows the records of a data file as a scrolling list, in which the user can search by typing,
 * change the order, mark rows and pick one. Browser::run() works out the columns, opens the
 * window, the file and the index, fills the rows and then loops over keys until one ends the list;
 * finish() stores the position and closes what was opened here. The row table does the moving, and
 * Browser works on the table's own members through references, so moving and drawing share one
 * state. BrowseMarks keeps the marks as entries in indexes of their own, which have no data file.
 * The request is also an output: window, index and start key are written back to it.
 */
#include "ui/browse_window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "ui/record_table.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {
constexpr uint8_t kArrowLeft = 27, kArrowRight = 26;
// The heading line is no longer than this, however wide the window is.
constexpr int kHeadingCut = 78;

std::string justified(const std::string& text, int width, bool right) {
  return right ? rightJustifyFixed(text, width) : leftJustify(text, width);
}

// Characters that are not digits are skipped rather than refused: "07", " 7" and "7 " all give 7,
// and blanks or a position past the end give 0, which run() takes as "not given" for a width.
int twoDigitsAt(const std::string& text, size_t at) {
  int n = 0;
  for (size_t i = at; i < at + 2 && i < text.size(); ++i)
    if (text[i] >= '0' && text[i] <= '9') n = n * 10 + (text[i] - '0');
  return n;
}

// `field` counts from 1. The width is the request's if it gives one and otherwise the field's own;
// a field number the file does not have gets 0 unless the request sets a width.
struct Column {
  int field = 0;
  int width = 0;
  bool right = false;
};

class Browser {
 public:
  Browser(Ui& ui, RecordStore& store, BrowseSpec& request)
      : ui_(ui), store_(store), spec_(request), table_(store, request.slot) {
    // Sets a row's mark from the marks' index with the same number as the one being browsed.
    // marks_ stays empty until run() has opened the file, hence the test of both.
    table_.onRead = [this](Row& r) {
      if (marking_ && marks_) r.marked = marks_->isMarked(k_, r.key, r.record);
    };
  }
  BrowseResult run();

 private:
  using Row = RecordRows::Row;

  const DisplayOrder& order() const;
  int keyLength() const;
  int searchKeyLength() const;
  std::string searchKey(const std::string& typed) const;
  void seekAndFill(const std::string& key) { table_.seekAndFill(key); }
  bool openIndex(int k);
  void closeOpenedIndex();

  bool openWindow();
  void drawFrameArrows();
  void drawHeader();
  void drawRows(bool withBar);
  std::string rowText(const Row* r) const;

  void down() { table_.down(); }
  void up() { table_.up(); }
  void pageDown() { table_.pageDown(); }
  void pageUp() { table_.pageUp(); }
  void toggleMark();
  void chooseOrder();
  void findPrompt();
  bool click(const UiKey& k, UiKey& translated);
  void finish(BrowseResult& result);

  Ui& ui_;
  RecordStore& store_;
  BrowseSpec& spec_;
  std::vector<Column> columns_;
  std::vector<DisplayOrder> orders_;
  RecordRows table_;
  // The references bind to members of table_, so they have to stay declared after it: members are
  // initialised in the order of their declaration.
  std::string& prefix_ = table_.prefix;
  int& k_ = table_.index;
  // Set when this browser did the opening itself, so that finish() leaves a file that was already
  // open as it found it.
  bool openedData_ = false;
  bool openedIndex_ = false;
  bool marking_ = false;
  std::optional<BrowseMarks> marks_;
  int handle_ = 0;
  bool ownWindow_ = false;
  int headerRows_ = 1;
  int& capacity_ = table_.capacity;
  std::vector<Row>& rows_ = table_.rows;
  int& bar_ = table_.bar;  // 0-based row of the highlight
  // Grows with each printable key and is cleared by any other key or a click, so the next letter
  // begins a new search.
  std::string typed_;
};

// The fallback to the first order needs a list that is not empty. run() sees to that by adding an
// order for the start index when the request names none.
const DisplayOrder& Browser::order() const {
  for (const auto& o : orders_)
    if (o.index == k_) return o;
  return orders_.front();
}

int Browser::keyLength() const {
  const CatalogueEntry& e = store_.entry(spec_.slot);
  if (k_ < 1 || k_ > e.indexCount) return 0;
  return e.indexes[static_cast<size_t>(k_ - 1)].keyLength;
}

// The order's own length wins; otherwise it is what the prefix leaves of the key: a key of 12 with
// a prefix of 4 leaves 8.
int Browser::searchKeyLength() const {
  int n = order().searchKeyLength;
  return n > 0 ? n : std::max(keyLength() - spec_.prefixLength, 0);
}

// The typed text as a start key: after the prefix, justified in the search-key length.
std::string Browser::searchKey(const std::string& typed) const {
  // The order's searchForm, when there is one, rewrites the typed text before it is justified: to
  // the right for a numeric order, to the left for the others.
  const DisplayOrder& o = order();
  return prefix_ + justified(o.searchForm ? o.searchForm(typed) : typed, searchKeyLength(), o.numeric);
}

// True means the index can be used, whoever opened it. openedIndex_ is set just when it was opened
// here; k_ changes even when the opening fails.
bool Browser::openIndex(int k) {
  k_ = k;
  openedIndex_ = false;
  const CatalogueEntry& e = store_.entry(spec_.slot);
  if (k < 1 || k > e.indexCount) return false;
  if (e.indexOpen[static_cast<size_t>(k - 1)]) return true;
  int st = 0;
  openedIndex_ = store_.openIndex(spec_.slot, k, true, st);
  return openedIndex_;
}

// Closes the index k_ names at that moment, so it has to run before k_ moves on to another one.
void Browser::closeOpenedIndex() {
  int st = 0;
  if (openedIndex_) store_.closeIndex(spec_.slot, k_, st);
  openedIndex_ = false;
}

bool Browser::openWindow() {
  // A window is opened when the request asks for one or when its handle names none; otherwise the
  // list goes into the existing window and takes over its header rows and its height.
  ownWindow_ = spec_.openWindow || ui_.window(spec_.window) == nullptr;
  if (!ownWindow_) {
    handle_ = spec_.window;
    const Window* w = ui_.window(handle_);
    headerRows_ = w->headerRows;
    capacity_ = std::max(w->listRows(), 0);
    return true;
  }
  // Row 1 is the frame, a title takes row 2 with its separator in row 3, and a heading takes one
  // more. With both there are 4 header rows and the list starts in row 5.
  headerRows_ = 1 + (spec_.title.empty() ? 0 : 2) + (spec_.heading.empty() ? 0 : 1);
  int top = spec_.top, left = spec_.left, bottom = spec_.bottom, right = spec_.right;
  // Four zeros ask for a computed position. Columns of 10 and 6 with a gap of 1, no marks and a
  // short title sum to 18; another gap and 4 more make the window 23 wide, so `right` is `left` +
  // 22.
  if (top == 0 && left == 0 && bottom == 0 && right == 0) {
    int sum = marking_ ? 1 + spec_.columnGap : 0;
    for (const Column& c : columns_) sum += c.width + spec_.columnGap;
    const int width =
        std::max(sum + spec_.columnGap, static_cast<int>(spec_.title.size())) + 4;
    top = 8, bottom = 19;
    left = roundHalfEven(81 - width, 2);
    right = left + width - 1;
  }
  handle_ = ui_.openWindow(top, left, bottom, right, spec_.colourSet, "", "", spec_.columnGap,
                           headerRows_, 1);
  if (handle_ == 0) return false;
  capacity_ = std::max(ui_.window(handle_)->listRows(), 0);
  // Written back so that a later browse with the same request, and openWindow off, draws into this
  // window as long as it is open.
  spec_.window = handle_;
  return true;
}

void Browser::drawFrameArrows() {
  const Window* w = ui_.window(handle_);
  if (!w || capacity_ <= 0) return;
  // The middle list row, which click() works out with the same formula; the two must agree or the
  // arrows could not be clicked. With a capacity of 10 it is list row 5.
  const int row = headerRows_ + (capacity_ + 1) / 2;
  const uint8_t attr = ui_.windowColour(handle_, Role::Frame);
  if (extraKeyMatches(spec_.extraKeys, key::Left))
    ui_.printAt(row, 1, std::string(1, static_cast<char>(kArrowLeft)), attr, handle_);
  if (extraKeyMatches(spec_.extraKeys, key::Right))
    ui_.printAt(row, w->width(), std::string(1, static_cast<char>(kArrowRight)), attr, handle_);
}

void Browser::drawHeader() {
  const Window* w = ui_.window(handle_);
  if (!w || !ownWindow_) return;  // a window not opened here has its own furniture
  if (!spec_.title.empty()) {
    ui_.printCentred(2, spec_.title, ui_.windowColour(handle_, Role::Title), handle_);
    ui_.separatorLine(3, 1, w->width(), ui_.windowColour(handle_, Role::Frame), handle_);
  }
  if (spec_.heading.empty()) return;
  // Each item above its column, justified like it; an item may run on over the next columns.
  std::string line(static_cast<size_t>(std::clamp(w->width() - 2, 0, kHeadingCut)), ' ');
  auto items = splitBang(spec_.heading);
  // Starts where rowText() puts the first column: after the gap and, when marking, after the mark
  // and another gap.
  int at = spec_.columnGap + (marking_ ? 1 + spec_.columnGap : 0);
  for (size_t i = 0; i < items.size() && i < columns_.size(); ++i) {
    const Column& c = columns_[i];
    const std::string& item = items[i];
    // In a right-justified column 5 wide that starts at 10, an item of 3 characters goes to 12. An
    // item wider than its column starts at the column's left edge instead of reaching back over
    // the one before.
    const int pos = c.right ? std::max(at + c.width - static_cast<int>(item.size()), at) : at;
    if (pos < static_cast<int>(line.size())) {
      // Limits the item to what is left of the line, so the replacement does not make the line
      // longer.
      const size_t room = line.size() - static_cast<size_t>(pos);
      line.replace(static_cast<size_t>(pos), std::min(item.size(), room), item.substr(0, room));
    }
    at += c.width + spec_.columnGap;
  }
  ui_.printAt(spec_.title.empty() ? 2 : 4, 2, line, ui_.windowColour(handle_, Role::Title),
              handle_);
}

// A row inside the frame: the gap, the mark column, the columns separated by the gap.
std::string Browser::rowText(const Row* r) const {
  // Without a row the result is a blank line, which wipes what stood there before when the list is
  // shorter than the window.
  const Window* w = ui_.window(handle_);
  const size_t inner = w ? static_cast<size_t>(std::max(w->width() - 2, 0)) : 0;
  std::string line(static_cast<size_t>(std::max(spec_.columnGap, 0)), ' ');
  if (r) {
    const std::string gap(static_cast<size_t>(std::max(spec_.columnGap, 0)), ' ');
    if (marking_) line += (r->marked ? "X" : " ") + gap;
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (i) line += gap;
      const Column& c = columns_[i];
      // The request's cellText, when set, replaces the plain field text, and it gets the field
      // number along with the whole record.
      line += justified(spec_.cellText ? spec_.cellText(c.field, r->text)
                                       : store_.fieldText(r->text, spec_.slot, c.field),
                        c.width, c.right);
    }
  }
  // Fills or cuts the line to the width inside the frame, so that old text is covered and the
  // right border is not overwritten.
  line.resize(inner, ' ');
  return line;
}

// Paints the full height of the list, rows without a record included, so nothing has to be erased
// first.
void Browser::drawRows(bool withBar) {
  for (int i = 0; i < capacity_; ++i) {
    const Row* r = i < static_cast<int>(rows_.size()) ? &rows_[static_cast<size_t>(i)] : nullptr;
    Role role = withBar && r && i == bar_ ? Role::Bar : Role::Text;
    ui_.printAt(headerRows_ + i + 1, 2, rowText(r), ui_.windowColour(handle_, role), handle_);
  }
}

void Browser::toggleMark() {
  if (rows_.empty()) return;
  Row& r = rows_[static_cast<size_t>(bar_)];
  // The row's flag turns when the marks have taken the change, so the X on the screen follows what
  // is stored. The bar moves down either way, which lets the key be pressed again for the next
  // row.
  if (marks_ && marks_->set(r.record, r.text, !r.marked)) r.marked = !r.marked;
  down();
}

void Browser::chooseOrder() {
  // Only the caller's named orders are offered; the nameless fallback order is not one of them.
  const std::vector<DisplayOrder>& named = spec_.orders;
  std::vector<std::string> names;
  int width = 0, current = 1;
  for (size_t i = 0; i < named.size(); ++i) {
    names.push_back(named[i].name);
    width = std::max(width, static_cast<int>(named[i].name.size()));
    if (named[i].index == k_) current = static_cast<int>(i) + 1;
  }
  ListOptions o;
  o.title = "SELECT DISPLAY ORDER";
  o.visibleRows = static_cast<int>(names.size());
  o.columnWidth = width;
  o.colourSet = spec_.colourSet;
  // Positions in the list count from 1. The current order is preselected; when it has no name in
  // the request, the first one is.
  o.current = current;
  if (ui_.listWindow(names, o) != key::Enter || o.current < 1 ||
      o.current > static_cast<int>(named.size()))
    return;
  const int k = named[static_cast<size_t>(o.current - 1)].index;
  if (k == k_) return;
  // Has to come before openIndex(), which overwrites both k_ and openedIndex_; the old index would
  // otherwise stay open.
  closeOpenedIndex();
  openIndex(k);
  spec_.index = k;
  // The new order starts from the bare prefix, or from the empty key without one, since a key of
  // the old order does not give a position in this one.
  seekAndFill(prefix_);
}

void Browser::findPrompt() {
  const DisplayOrder& o = order();
  // The width of the input field may differ from the key's: searchWidth is used when it is set,
  // and searchKey() still brings the text to the key's length.
  const int width = o.searchWidth > 0 ? o.searchWidth : searchKeyLength();
  FieldResult r = ui_.inputWindow("Enter " + o.name + " To Find", "", width, 2);
  if (r.key != key::Enter) return;
  seekAndFill(searchKey(r.text));
}

// Turns a mouse click into the key it stands for; false when it hit nothing.
bool Browser::click(const UiKey& k, UiKey& translated) {
  const Window* w = ui_.window(handle_);
  if (!w) return false;
  // Screen position to window position, counted from 1. In a window whose top is row 8, with 4
  // header rows, a click in screen row 13 is window row 6 and list row 2.
  const int wr = k.row - w->top + 1, wc = k.col - w->left + 1;
  const int i = wr - headerRows_;  // list row, 1-based
  if (i < 1 || i > capacity_) return false;
  if (wc == 1 || wc == w->width()) {
    const bool arrowRow = i == (capacity_ + 1) / 2;
    if (arrowRow && wc == 1 && extraKeyMatches(spec_.extraKeys, key::Left)) {
      translated = UiKey{key::Left};
      return true;
    }
    if (arrowRow && wc == w->width() && extraKeyMatches(spec_.extraKeys, key::Right)) {
      translated = UiKey{key::Right};
      return true;
    }
    if (wc == 1) return false;
    // The right border works as a scroll bar: first row up, last row down, and the rows next to
    // them a page. The ends are tested first, so a list of two rows still has up and down. The
    // right arrow in the middle row was already dealt with above.
    Key scroll = i == 1 ? key::Up : i == capacity_ ? key::Down : i == 2 ? key::PgUp
               : i == capacity_ - 1 ? key::PgDn : key::None;
    if (scroll == key::None) return false;
    translated = UiKey{scroll};
    return true;
  }
  if (i > static_cast<int>(rows_.size())) return false;
  // A click on the highlighted row chooses it. One on another row just moves the bar and returns
  // key::None, on which run() redraws; a second click there then chooses.
  if (i - 1 == bar_) {
    translated = UiKey{key::Enter};
    return true;
  }
  bar_ = i - 1;
  translated = UiKey{key::None};
  return true;
}

void Browser::finish(BrowseResult& result) {
  if (!rows_.empty()) {
    const Row& r = rows_[static_cast<size_t>(bar_)];
    result.entryKey = r.key;
    result.record = r.record;
    result.topKey = rows_.front().key;
    // Leaving with Enter or an extra key stores the row's key as the next start key; Esc and a
    // mere fill leave the request's start key as it was.
    if (result.key != key::Esc && result.key != key::None) spec_.startKey = r.key;
  }
  closeOpenedIndex();
  int st = 0;
  if (openedData_) store_.closeDataFile(spec_.slot, st);
  if (marks_) marks_->close();
  // The handle is cleared before it goes into the result, so a caller does not get the number of a
  // window that is closed.
  if (spec_.closeWindow && handle_) {
    ui_.closeWindow(handle_);
    handle_ = 0;
    spec_.window = 0;
  }
  result.window = handle_;
}

BrowseResult Browser::run() {
  BrowseResult result;
  const CatalogueEntry& e = store_.entry(spec_.slot);
  // Two digits per column in `fields` and `widths`, one character in `alignments`. "0307", "1000"
  // and "12" give field 3, 10 wide, to the left, and field 7 in its own width, to the right. A
  // single digit left over at the end of `fields` is ignored.
  for (size_t i = 0; i + 1 < spec_.fields.size(); i += 2) {
    Column c;
    c.field = twoDigitsAt(spec_.fields, i);
    c.width = c.field >= 1 && c.field <= e.fieldCount() ? e.widths[static_cast<size_t>(c.field)] : 0;
    if (i + 1 < spec_.widths.size()) {
      int w = twoDigitsAt(spec_.widths, i);
      if (w > 0) c.width = w;
    }
    c.right = i / 2 < spec_.alignments.size() && spec_.alignments[i / 2] == '2';
    columns_.push_back(c);
  }
  orders_ = spec_.orders;
  // An order for the start index is added when the request has none, so order() has something to
  // return. It has no name, which keeps F10 from prompting with it.
  if (std::none_of(orders_.begin(), orders_.end(),
                   [&](const DisplayOrder& o) { return o.index == spec_.index; }))
    orders_.insert(orders_.begin(), DisplayOrder{"", spec_.index, 0, false, 0});
  prefix_ = spec_.prefixLength > 0 ? justified(spec_.startKey, spec_.prefixLength, false) : "";
  // Set before the window is opened, because the computed width and the heading both leave room
  // for the mark column.
  marking_ = spec_.markKey != key::None;

  // Nothing but the window has been tried so far, so there is nothing for finish() to close.
  if (!openWindow()) {
    result.key = key::Esc;
    return result;
  }
  drawHeader();
  drawFrameArrows();

  int st = 0;
  bool ready = true;
  if (!e.dataOpen) {
    openedData_ = store_.openDataFile(spec_.slot, true, st);
    ready = openedData_;
  }
  // Needs the data file open. If either fails, the list stays empty, and the search and order keys
  // are held back by `ready` while Esc still works.
  if (ready) ready = openIndex(spec_.index);
  if (ready && marking_) {
    marks_.emplace(store_, spec_.slot);
    // Comes before the first fill, because rows look up their marks as they are read. If the marks
    // cannot be prepared, the list goes on without marking.
    marking_ = marks_->prepare(spec_.keepMarks);
  }
  if (ready && spec_.topKey.empty()) seekAndFill(spec_.startKey);
  else if (ready) table_.fillAround(spec_.topKey, spec_.startKey);

  // Shows the page without a bar and returns at once; finish() still runs, so the file and the
  // index are closed if they were opened here.
  if (spec_.fillOnly) {
    drawRows(false);
    result.key = key::None;
    finish(result);
    return result;
  }

  for (;;) {
    // Everything is redrawn on each pass, so the key handlers need only change the state.
    drawRows(true);
    UiKey k = ui_.readKey(MouseUse::Pointing);
    if (k.click) {
      typed_.clear();
      UiKey t;
      // A click that hit nothing or just moved the bar ends here; any other goes on as the key it
      // stands for.
      if (!click(k, t) || t.key == key::None) continue;
      k = t;
    }
    const Key key = k.key;
    const bool any = !rows_.empty();
    // Printable keys up to 'z' (122) are taken as search text before the tests below, so none of
    // them can serve as the mark key or an extra key.
    if (key.printable() && key.code <= 122) {
      // Text beyond the search-key length is dropped. Typing S and then M seeks first for "S" and
      // then for "SM".
      if (static_cast<int>(typed_.size()) < searchKeyLength()) typed_ += static_cast<char>(key.code);
      if (ready) seekAndFill(searchKey(typed_));
      continue;
    }
    typed_.clear();
    if (marking_ && key == spec_.markKey) {
      toggleMark();
    } else if (key == key::Enter) {
      // Enter has nothing to choose in an empty list; Esc and the extra keys still end it.
      if (!any) continue;
      result.key = key::Enter;
      break;
    } else if (key == key::Esc) {
      result.key = key::Esc;
      break;
    } else if (extraKeyMatches(spec_.extraKeys, key)) {
      // Extra keys are tested ahead of the built-in ones below, so a caller can claim F1 or an
      // arrow key for itself, but not Enter or Esc. They also end a list without rows.
      result.key = key;
      break;
    } else if (key == key::F1) {
      ui_.help(ui_.league().helpTopic);
    } else if (key == key::F9) {
      if (ready && spec_.orders.size() > 1) chooseOrder();
    } else if (key == key::F10) {
      if (ready && !order().name.empty()) findPrompt();
    } else if (key == key::Down) {
      down();
    } else if (key == key::Up) {
      up();
    } else if (key == key::PgDn) {
      pageDown();
    } else if (key == key::PgUp) {
      pageUp();
    }
  }
  finish(result);
  return result;
}
}  // namespace

BrowseResult browseWindow(Ui& ui, RecordStore& store, BrowseSpec& request) {
  return Browser(ui, store, request).run();
}

// Slot 3 gives "TEMP03", so each slot's marks have names of their own.
std::string marksFileName(int slot) {
  char b[16];
  std::snprintf(b, sizeof b, "TEMP%02d", slot);
  return b;
}

namespace {
// The marks' layout: the browsed file's record layout and indexes, no data file.
CatalogueEntry marksLayout(const RecordStore& store, int slot) {
  const CatalogueEntry& browsed = store.entry(slot);
  CatalogueEntry w;
  w.name = marksFileName(slot);
  w.recordLength = browsed.recordLength;
  w.indexCount = browsed.indexCount;
  // With the same index definitions as the browsed file, a key read there can be looked up in the
  // marks unchanged.
  w.indexes = browsed.indexes;
  w.widths = browsed.widths;
  w.starts = browsed.starts;
  w.freeChainPos = 0;
  return w;
}
}  // namespace

BrowseMarks::BrowseMarks(RecordStore& store, int slot)
    : store_(store), browsed_(slot), file_(store, marksLayout(store, slot), true) {}

// Without `keep`, the old marks are removed and every index is created empty. With it, indexes
// that exist are opened and missing ones created. One failure closes them all again, so the marks
// are either ready in every index or not in use.
bool BrowseMarks::prepare(bool keep) {
  const int w = file_.slot();
  if (!keep) file_.remove();
  file_.close();
  int st = 0;
  for (int k = 1; k <= file_.entry().indexCount; ++k) {
    std::error_code ec;
    const bool exists = keep && std::filesystem::exists(store_.path(file_.entry().indexFileName(k)), ec);
    const bool ok = exists ? store_.openIndex(w, k, true, st) : store_.createIndex(w, k, true, st);
    if (!ok) {
      file_.close();
      return false;
    }
  }
  return true;
}

bool BrowseMarks::isMarked(int k, const std::string& key, int32_t record) {
  const int w = file_.slot();
  const CatalogueEntry& e = file_.entry();
  if (k < 1 || k > e.indexCount) return false;
  int st = 0;
  const bool wasOpen = e.indexOpen[static_cast<size_t>(k - 1)];
  if (!wasOpen && !store_.openIndex(w, k, true, st)) return false;
  bool marked = false;
  // Several records may share a key, so the entries with an equal key are walked until the record
  // number fits. If 12 and 40 are both marked under one key, asking for 40 passes over 12 first.
  for (Found f = store_.findKey(w, k, key); f.found && f.key == key; f = store_.nextEntry(w, k))
    if (f.record == record) {
      marked = true;
      break;
    }
  // An index opened for this question is closed again; one that was open stays open.
  if (!wasOpen) store_.closeIndex(w, k, st);
  return marked;
}

// True means the record now has the wanted state, also when it had it before. The keys are built
// from the browsed file's layout and go into the marks' indexes, or out of them, together.
bool BrowseMarks::set(int32_t record, const std::string& recordText, bool on) {
  // A marked record is in every index of the marks; the first, which every file has, tells.
  constexpr int kFirst = 1;
  Keys keys = store_.buildKeys(browsed_, recordText);
  // Keys are counted from 1 like the indexes, so a list with nothing beyond element 0 has no key
  // for the first index.
  if (keys.size() <= static_cast<size_t>(kFirst)) return false;
  // Twice the same mark would leave a second entry behind after one unmark.
  if (isMarked(kFirst, keys[kFirst], record) == on) return true;
  int st = 0;
  if (on) return store_.addKeys(file_.slot(), keys, record, st);
  return store_.deleteKeys(file_.slot(), keys, record, st);
}

// Record numbers in the key order of index `k`. An index that does not exist or cannot be opened
// gives an empty list, the same as no marks.
std::vector<int32_t> BrowseMarks::records(int k) {
  std::vector<int32_t> out;
  const int w = file_.slot();
  if (k < 1 || k > file_.entry().indexCount) return out;
  int st = 0;
  const bool wasOpen = file_.entry().indexOpen[static_cast<size_t>(k - 1)];
  if (!wasOpen && !store_.openIndex(w, k, true, st)) return out;
  for (Found f = store_.firstEntry(w, k); f.found; f = store_.nextEntry(w, k)) out.push_back(f.record);
  if (!wasOpen) store_.closeIndex(w, k, st);
  return out;
}

}  // namespace pn
