#include "scoring/update_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string_view>
#include <utility>

#include "league/roster.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "platform/file_copy.h"
#include "platform/input_file.h"
#include "platform/late_release.h"
#include "platform/side_jobs.h"
#include "platform/status.h"
#include "session/session.h"
#include "store/file_checks.h"
#include "store/scoped_open.h"

namespace pn {
namespace {

constexpr int kColours = 3;
constexpr int kPlayFileQuantityWidth = 5;

constexpr size_t kMarkerLength = 16;
constexpr const char* kStopped = "The update is stopped.!It is completed at the next start.";
const char* const kStepNames[] = {"", "SCORE", "STAMP", "CLEAR", "POST", "ARCHIVE",
                                  "ASK", "REMOVE", "SETUP", "ADVANCE"};

void RemoveMarker(Session& s) {
  std::error_code ec;
  std::filesystem::remove(s.path(kUpdateMarker), ec);
}

// What a run's marker says: the step a resumed run begins at and the run's flags ("-" for none;
// a marker without them comes from the program before, which decided the advance at the lineups).
struct MarkerRecord {
  int week = 0;
  UpdateStep step = UpdateStep::Score;
  bool flagged = true;    // the flags were written
  bool reset = false;     // "R": the lineup question was answered Yes
  bool archived = false;  // "P": the week play file was archived; the run deletes it at its end
  bool advances = false;  // "A": the week moves on (decided with the question's answer)
};

// The marker file of a run: a MarkerRecord ("05 SCORE RPA"), in a record of fixed length
// written over the last one in place (one sector, so a power cut leaves the old record or the
// new one) and synced. A new marker file is synced with its directory, so its name is as
// durable as its contents. The sync runs on beside the run until wait(): writes held in memory
// (DbfFile::holdWrites) wait for it only before they go out.
class Marker {
 public:
  explicit Marker(Session& s) : s_(s) {}
  ~Marker() {
    wait();
    if (fd_ >= 0) ::close(fd_);
  }
  Marker(const Marker&) = delete;
  Marker& operator=(const Marker&) = delete;

  bool write(const MarkerRecord& m) {
    if (!wait()) return false;
    std::string flags = std::string(m.reset ? "R" : "") + (m.archived ? "P" : "") + (m.advances ? "A" : "");
    std::string text = TwoDigits(m.week) + " " + kStepNames[static_cast<int>(m.step)] + " " +
                       (flags.empty() ? "-" : flags);
    text.resize(kMarkerLength - 2, ' ');
    text += "\r\n";
    bool created = false;
    if (fd_ < 0) {
      const std::string path = s_.path(kUpdateMarker);
      created = !std::filesystem::exists(path);
      fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd_ < 0) return false;
    }
    if (::pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return false;
    const std::string dir = created ? (s_.dir.empty() ? "." : s_.dir) : "";
    sync_ = SideJob([this, fd = fd_, dir] {
      synced_ = ::fdatasync(fd) == 0;
      if (!synced_ || dir.empty()) return;
      const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
      }
    });
    return true;
  }
  // True when the last record written is on the disk.
  bool wait() {
    sync_.wait();
    return synced_;
  }
  // Held open over the removal, the file is freed at its close, with the caller's releases.
  void remove(LateReleases& later) {
    wait();
    RemoveMarker(s_);
    later.closeFile(std::exchange(fd_, -1));
  }

 private:
  Session& s_;
  int fd_ = -1;
  SideJob sync_;
  bool synced_ = true;  // set by the sync, read after its wait
};

bool ReadMarker(Session& s, MarkerRecord& m) {
  // The marker is one short record: a pipe or a device in its place is no marker.
  constexpr size_t kMarkerBytes = 64;
  std::string bytes, why;
  if (!ReadInputStart(s.path(kUpdateMarker), kMarkerBytes, bytes, why)) return false;
  std::istringstream in(bytes);
  std::string weekText, name, flags;
  if (!(in >> weekText >> name)) return false;
  m.flagged = static_cast<bool>(in >> flags);
  m.reset = flags.find('R') != std::string::npos;
  m.archived = flags.find('P') != std::string::npos;
  m.advances = flags.find('A') != std::string::npos;
  m.week = FieldNumber(weekText);
  for (int i = 1; i <= static_cast<int>(UpdateStep::Advance); ++i)
    if (name == kStepNames[i]) {
      m.step = static_cast<UpdateStep>(i);
      if (m.step == UpdateStep::Advance) m.advances = true;
      return m.week >= 1 && m.week <= 26;
    }
  return false;
}

// The steps whose marker's sync can run on beside them: their writes go to the play file, held
// in memory until the marker is on the disk, or wait for it before they are made (the archive's
// names, the advance's flags and settings). A run of the program before, resumed at the archive
// or the question, renames and deletes files at once.
bool HoldsItsWrites(UpdateStep step) { return step != UpdateStep::Archive && step != UpdateStep::Ask; }

// A blank quantity is 0; anything else must be a plain decimal number whose whole part fits the
// play file's field (decimals that do not fit are cut).
bool Postable(std::string_view value, bool& notANumber) {
  notANumber = !isBlank(value) && !IsPlainDecimal(value);
  const std::string number = trimBlanks(value);
  const size_t point = number.find('.');
  return !notANumber && (point == std::string::npos ? number.size() : point) <= kPlayFileQuantityWidth;
}

// Walks the records of an index prefix, collecting their numbers first, so that rewriting them
// cannot move the walk. False when the index could not be read to the prefix's end.
bool RecordsWithPrefix(RecordStore& store, int slotNo, int k, const std::string& prefix, std::vector<int32_t>& out) {
  out.clear();
  Found f = store.seekKey(slotNo, k, prefix);
  for (; f.found && f.key.compare(0, prefix.size(), prefix) == 0; f = store.nextEntry(slotNo, k))
    out.push_back(f.record);
  return !f.fault();
}

class UpdateRun {
 public:
  UpdateRun(Session& s, int week) : s_(s), L_(s.league), w_(week), n_(TwoDigits(week + 1)) {}
  // Resumed from a marker.
  UpdateRun(Session& s, const MarkerRecord& m) : UpdateRun(s, m.week) {
    reset_ = m.reset;
    archived_ = m.archived;
    advances_ = m.advances;
    decided_ = m.flagged && (m.reset || m.step >= UpdateStep::Remove);
  }

  // From `from` to the end, as one phase that can be run again whole: the marker is written when
  // it begins (and again when the lineup question is answered, to keep the answer and whether the
  // week moves on), every step gives the same result run again, and the archive leaves the week
  // play file in place until the run has ended (ArchiveWeekPlayFile). So a resumed run begins at
  // the scoring again. The play file stays open until the advance and its writes gather in
  // memory; they go out once the marker is on the disk, when the advance begins (or at the end),
  // and are synced with its indexes and the week play file side by side, beside the advance
  // (which only reads the play file), before the marker goes. A resumed run rebuilds the indexes
  // from the data file first, so nothing trusts their pages before.
  void run(UpdateStep from) {
    from_ = from;
    // The run writes and replaces files outside any step: every step before is on the disk on
    // its own first, so no replay of one can overtake the run.
    if (!s_.store.settleSteps()) return;
    s_.store.deferSyncs(slot::PlayFile, true);
    s_.store.holdWrites(slot::PlayFile, true);
    // The scoring's writes to the week play file are synced with the play file's.
    s_.store.deferSyncs(slot::WeekPlayFile, true);
    held_ = std::make_unique<ScopedOpen>(s_.store, slot::PlayFile);
    for (int i = static_cast<int>(from); i <= static_cast<int>(UpdateStep::Advance); ++i) {
      const auto step = static_cast<UpdateStep>(i);
      // A marker of the program before, at the lineups: the advance is decided there.
      if (step == UpdateStep::Remove && !decided_) decide();
      if (step == UpdateStep::Advance && !advances_) break;
      // A run that could not be recorded is not begun: a kill in it could not be recovered.
      if (i == static_cast<int>(from) && !record(step)) return;
      if (step == UpdateStep::Advance) {
        // The advance only reads the play file: its writes go out, once recorded, and their
        // syncs run on beside it.
        if (!recorded()) return;
        closePlayFile();
      }
      const bool goOn = perform(step);
      if (stopped_) return;
      // A read or a write that failed (the store showed it) stops the run with the marker kept,
      // so the next start goes on as after a kill. A read may have failed in a helper that
      // gave up quietly (a look-up found nothing): the store's count of read faults tells.
      if (faults_.met()) failed_ = true;
      if (failed_) {
        // The writes held so far go out only behind the marker.
        if (!recorded()) return;
        finish();
        s_.ui.errorBox(kStopped, 2);
        return;
      }
      if (!goOn) break;
    }
    // The files are closed and their deferrals ended whether or not the writes could be made
    // durable; the marker goes only when they were.
    if (!recorded() || !finish()) return;
    // The archived week play file goes only now: until here a resumed run could need it. The
    // names go at once and in order, the files' blocks are freed after.
    LateReleases later;
    if (archived_) DeleteWeekPlayFiles(s_.store, w_, later);
    marker_.remove(later);
  }

 private:

  // Whether the week moves on: only when the latest week was updated. The marker keeps the
  // decision: a resumed run completes the advance whatever the weeks say by then.
  void decide() {
    advances_ = w_ < L_.seasonLength && w_ == L_.latestWeek;
    decided_ = true;
  }
  // Writes the marker for the step; a step that changes names at once waits for it.
  bool record(UpdateStep step) {
    if (marker_.write({w_, step, true, reset_, archived_, advances_}) && (HoldsItsWrites(step) || marker_.wait()))
      return true;
    markerFailed();
    return false;
  }
  // The marker on the disk, before writes go out.
  bool recorded() {
    if (stopped_) return false;
    if (marker_.wait()) return true;
    markerFailed();
    return false;
  }

  // False, with an error box, when a write of the play file could not be made durable: the
  // marker is kept, so that the next start runs the update again.
  bool durable(int st, int slotNo = slot::PlayFile) {
    if (st == status::Ok) return true;
    if (!failed_)
      s_.ui.errorBox("ERROR " + std::to_string(quotedStatus(st)) + " WRITING " +
                         s_.files[slotNo].dataFileName() + diskFullLine(st, true) + "!" + kStopped,
                     2);
    failed_ = true;
    return false;
  }
  bool weekWritten_ = false;  // the scoring wrote the week play file, not yet synced
  void markerFailed() {
    s_.ui.errorBox(std::string("Unable To Write ") + kUpdateMarker + "!The update is stopped.", 2);
    failed_ = stopped_ = true;
    finish();
  }
  bool stopped_ = false;  // the marker failed and the run was stopped
  // Closes the play file and begins the syncs of its data file and indexes, and of the week play
  // file, together (one journal commit where each close would pay its own).
  void closePlayFile() {
    if (!held_) return;
    s_.store.holdWrites(slot::PlayFile, false);
    // Before the held open lets go, while the store can tell whether the data file is synced.
    playSyncs_ = s_.store.beginSyncDeferred(slot::PlayFile);
    held_.reset();
    if (std::exchange(weekWritten_, false)) weekSyncs_ = s_.store.beginSyncDeferred(slot::WeekPlayFile, false);
  }
  // The play file closed and on the disk.
  bool finish() {
    closePlayFile();
    s_.store.deferSyncs(slot::WeekPlayFile, false);
    const bool played = !playSyncs_ || durable(std::exchange(playSyncs_, nullptr)());
    const bool week = !weekSyncs_ || durable(std::exchange(weekSyncs_, nullptr)(), slot::WeekPlayFile);
    // The advance's settings; a failure is reported as any settings commit's.
    const bool settled = s_.define.waitCommit();
    return played && week && settled && !failed_;
  }

  std::unique_ptr<ScopedOpen> held_;
  std::function<int()> playSyncs_, weekSyncs_;
  bool failed_ = false;  // a write of the step failed
  // False when the run ends after this step.
  bool perform(UpdateStep step) {
    switch (step) {
      case UpdateStep::Score: weekWritten_ = true; return ScoreWeekPlays(s_.store, s_.dialogs, L_, w_);
      case UpdateStep::Stamp: weekWritten_ = true; StampWeekPlayFile(s_.store, w_); return true;
      case UpdateStep::Clear: clear(); return true;
      case UpdateStep::Post: post(); return true;
      case UpdateStep::Archive: return archive();
      case UpdateStep::Ask: return ask();
      case UpdateStep::Remove: removeOldLineups(); return true;
      case UpdateStep::SetUp: setUpNextWeek(); return true;
      case UpdateStep::Advance: advance(); return false;
    }
    return false;
  }

  // The play file's texts are read and written whole: these passes touch a few fields of
  // hundreds of records, and splitting each record into its 66 fields and building it again
  // was most of their cost.
  std::string playField(const std::string& text, int field) const {
    return s_.store.fieldText(text, slot::PlayFile, field);
  }
  // A live play record's text; false for a deleted or absent one, and for one that could not be
  // read, which fails the step (failed_).
  bool readPlay(int32_t record, std::string& text) {
    int st = 0;
    if (s_.store.readRecord(slot::PlayFile, record, text, st)) return text[0] != '~';
    if (ReadFailed(st)) failed_ = true;
    return false;
  }
  // The records of the week's prefix of index 4; false (the step failed) when they could not
  // all be found.
  bool weekRecords(const std::string& week, std::vector<int32_t>& records) {
    if (RecordsWithPrefix(s_.store, slot::PlayFile, play_index::WeekPlayer, week, records)) return true;
    failed_ = true;
    return false;
  }
  // A file a step needs that would not open (the store said why) fails the step.
  bool opened(bool ok) {
    if (!ok) failed_ = true;
    return ok;
  }

  // "Zeroing Play Quantities": the statistics of the week's play records blanked.
  void clear() {
    ScopedOpen plays(s_.store, slot::PlayFile, play_index::WeekPlayer);
    std::vector<int32_t> records;
    if (!opened(plays.ok()) || !weekRecords(TwoDigits(w_), records)) return;
    const int box = s_.ui.progressWindow("Zeroing Play Quantities", kColours, false);
    long done = 0;
    std::string text;
    for (int32_t r : records) {
      if (readPlay(r, text) && BlankPlayStatistics(s_.store, text)) {
        int st = 0;
        int32_t at = r;
        if (!s_.store.writeRecord(slot::PlayFile, at, text, st)) {
          failed_ = true;
          break;
        }
      }
      if (failed_) break;
      s_.ui.advanceProgress(box, static_cast<long>(records.size()), ++done);
    }
    s_.ui.closeWindow(box);
  }

  // "Updating For Week " + w: each week-play record into the player's play record of the week,
  // or a new record of a player on no franchise.
  void post() {
    SetWeekPlayFile(s_.store, w_);
    WeekPlayFile week(s_.store, WeekPlayIndex::NamePosition);
    PlayFile plays(s_.store);
    if (!opened(week.ok() && plays.ok())) return;
    const StatisticsPosting posting(s_.store);
    // Every look-up first, then the writes: a look-up between two adds would have to put the
    // index's waiting entries in each time.
    struct Posting {
      std::string text;  // the week-play record
      Found found;
    };
    std::vector<Posting> postings;
    postings.reserve(static_cast<size_t>(std::max(0, week.recordCount())));
    const auto weekField = [this](const std::string& text, int field) {
      return s_.store.fieldText(text, slot::WeekPlayFile, field);
    };
    // A week-play record or a look-up that could not be read fails the step before any write:
    // a player not found would be added a second time.
    Found f = week.first(WeekPlayIndex::NamePosition);
    for (; f.found; f = week.next(WeekPlayIndex::NamePosition)) {
      Posting p;
      int st = 0;
      if (!s_.store.readRecord(slot::WeekPlayFile, f.record, p.text, st)) {
        if (ReadFailed(st)) break;
        continue;
      }
      if (p.text[0] == '~') continue;
      p.found = FindPlayRecord(s_.store, w_, weekField(p.text, week_play_field::Name),
                               FieldNumber(weekField(p.text, week_play_field::PositionNumber)));
      if (p.found.fault()) break;
      postings.push_back(std::move(p));
    }
    if (faults_.met()) {
      failed_ = true;
      return;
    }
    const int box = s_.ui.progressWindow("Updating For Week " + std::to_string(w_), kColours, false);
    long done = 0;
    std::string text;
    for (const Posting& p : postings) {
      s_.ui.advanceProgress(box, static_cast<long>(postings.size()), ++done);
      int st = 0;
      if (p.found.found) {
        // Quantities and points are in no key: the data alone is rewritten.
        if (!readPlay(p.found.record, text)) {
          if (failed_) break;
          continue;
        }
        posting.post(p.text, text);
        int32_t at = p.found.record;
        if (!s_.store.writeRecord(slot::PlayFile, at, text, st)) {
          failed_ = true;
          break;
        }
      } else {
        // His fields into a blank record, as a record of them would be built.
        text.assign(static_cast<size_t>(s_.store.entry(slot::PlayFile).recordLength), ' ');
        const auto put = [&](int field, const std::string& value) {
          s_.store.setField(text, slot::PlayFile, field, value);
        };
        put(play_field::Name, weekField(p.text, week_play_field::Name));
        put(play_field::PositionCode, weekField(p.text, week_play_field::PositionCode));
        put(play_field::Status, lineup_status::Bench);
        put(play_field::Week, TwoDigits(w_));
        put(play_field::PositionNumber, weekField(p.text, week_play_field::PositionNumber));
        put(play_field::Tag, RecordTag(s_.system));
        put(play_field::League, weekField(p.text, week_play_field::League));
        put(play_field::TeamCode, weekField(p.text, week_play_field::TeamCode));
        posting.post(p.text, text);
        int32_t record = 0;
        if (!s_.store.addTextWithKeys(slot::PlayFile, text, record, st)) {
          failed_ = true;
          break;
        }
      }
    }
    s_.ui.closeWindow(box);
  }

  // False when the season's last week was updated: nothing more to do.
  bool archive() {
    // Its names change at once: only once the run is recorded.
    if (!recorded()) return false;
    s_.store.closeFile(slot::WeekPlayFile);
    // The commissioner's marker files, in any letter case, with one look at the directory.
    const std::vector<std::string> markers =
        FindFilesIgnoringCase(s_.dir.empty() ? "." : s_.dir, {"NOPURGE.$$$", "RSTRUPDT.$$$", "RESETWK.$$$"});
    resetWeekMarker_ = !markers[2].empty();
    archived_ = markers[0].empty() && ArchiveWeekPlayFile(s_.store, s_.dialogs, w_);
    s_.reports.clearReportFiles(1);
    std::error_code ec;
    if (!markers[1].empty()) std::filesystem::remove(s_.path(markers[1]), ec);
    return w_ != L_.seasonLength;
  }
  bool resetWeekMarker_ = false;  // "RESETWK.$$$" was there at the archive

  // False too when the index could not be read (the step failed).
  bool nextWeekExists() {
    ScopedOpen plays(s_.store, slot::PlayFile, play_index::WeekFranchiseStatusName);
    const Found f = s_.store.seekKey(slot::PlayFile, play_index::WeekFranchiseStatusName, n_);
    if (!opened(plays.ok()) || f.fault()) failed_ = true;
    return f.found && f.key.compare(0, 2, n_) == 0;
  }

  bool ask() {
    if (reset_) return true;  // answered before the run was cut off
    const bool begun = nextWeekExists();
    if (failed_ || (begun && !resetWeekMarker_)) return false;
    const int box = s_.ui.messageBox("You should now re-set your current week !line-ups to week " + n_ +
                                         " unless you !want to update week " + std::to_string(w_) +
                                         " again.!Press F10 to Continue",
                                     kColours, false);
    while (!s_.ui.readKey().is(key::F10)) {
    }
    s_.ui.closeWindow(box);
    int current = 1;
    if (s_.ui.choiceBox("Re-Set Current Week", "Yes!No", 4, current) != 1) return false;
    // Kept from here on: a resumed run, which finds week n begun, re-sets it without asking.
    reset_ = true;
    decide();
    return record(from_);
  }

  // "Removing Old Lineups": week n's records leave their franchises.
  void removeOldLineups() {
    PlayFile plays(s_.store);
    std::vector<int32_t> records;
    if (!opened(plays.ok()) || !weekRecords(n_, records)) return;
    const int box = s_.ui.progressWindow("Removing Old Lineups", kColours, false);
    long done = 0;
    for (int32_t r : records) {
      s_.ui.advanceProgress(box, static_cast<long>(records.size()), ++done);
      PlayRecord p;
      if (!plays.read(r, p)) {
        if (!plays.faulted()) continue;
        failed_ = true;
        break;
      }
      if (p.flag == "~" || p.franchise.empty()) continue;
      const Keys old = s_.store.buildKeys(slot::PlayFile, plays.lastText());
      p.franchise.clear();
      if (!plays.update(r, p, old)) {
        failed_ = true;
        break;
      }
    }
    s_.ui.closeWindow(box);
  }

  // "Setting Up Week n Line Ups": week w's rosters, lineups and disabled lists copied into n.
  void setUpNextWeek() {
    PlayFile plays(s_.store);
    std::vector<int32_t> records;
    if (!opened(plays.ok()) || !weekRecords(TwoDigits(w_), records)) return;
    // Week w's rostered players and their records of week n, all looked up before any write.
    struct Carry {
      std::string text;  // the player's record of week w
      Found next;
    };
    std::vector<Carry> carries;
    for (int32_t r : records) {
      Carry c;
      if (!readPlay(r, c.text)) {
        if (failed_) return;
        continue;
      }
      if (playField(c.text, play_field::Franchise).empty()) continue;
      c.next = FindPlayRecord(s_.store, w_ + 1, playField(c.text, play_field::Name),
                              FieldNumber(playField(c.text, play_field::PositionNumber)));
      // A record of week n not found because it could not be looked up would be added twice.
      if (c.next.fault()) {
        failed_ = true;
        return;
      }
      carries.push_back(std::move(c));
    }
    const int box = s_.ui.progressWindow("Setting Up Week " + n_ + " Line Ups", kColours, false);
    long done = 0;
    std::string text;
    for (const Carry& c : carries) {
      s_.ui.advanceProgress(box, static_cast<long>(carries.size()), ++done);
      int st = 0;
      if (c.next.found) {
        if (!readPlay(c.next.record, text)) {
          if (failed_) break;
          continue;
        }
        const Keys old = s_.store.buildKeys(slot::PlayFile, text);
        s_.store.setField(text, slot::PlayFile, play_field::Franchise, playField(c.text, play_field::Franchise));
        s_.store.setField(text, slot::PlayFile, play_field::Status, playField(c.text, play_field::Status));
        if (!s_.store.updateTextWithKeys(slot::PlayFile, text, c.next.record, old, st)) {
          failed_ = true;
          break;
        }
      } else {
        // The roster place is carried, the week's statistics are not.
        text = c.text;
        text[0] = ' ';
        s_.store.setField(text, slot::PlayFile, play_field::Week, n_);
        s_.store.setField(text, slot::PlayFile, play_field::Tag, RecordTag(s_.system));
        BlankPlayStatistics(s_.store, text);
        int32_t record = 0;
        if (!s_.store.addTextWithKeys(slot::PlayFile, text, record, st)) {
          failed_ = true;
          break;
        }
      }
    }
    s_.ui.closeWindow(box);
  }

  // The current and latest week set to n (set, not counted on, so the step can run again), the
  // drafted flags from week n's rosters, the hand-changed week forgotten.
  void advance() {
    // One commit of the settings for the step: a resumed ADVANCE makes all of them again. The
    // flags are read first; the marker is waited for before the first write.
    DefineFile::Batch batch(s_.define);
    RSTRSTR(s_.store, s_.dialogs, w_ + 1, true, [this] { return recorded(); });
    if (!recorded()) return;
    SaveCurrentWeek(s_.define, L_, n_);
    SaveLatestWeek(s_.define, L_, w_ + 1);
    WeekChangedFlag(s_.define, L_, 2);
    // Its sync runs beside the play file's; the run waits for both before the marker goes.
    batch.endWithCommitBegun();
  }

  Session& s_;
  LeagueState& L_;
  const int w_;
  const std::string n_;
  UpdateStep from_ = UpdateStep::Score;  // where the run began, and a resumed one begins again
  bool reset_ = false;     // the lineup question was answered Yes
  bool archived_ = false;  // the download file names the week play file, which goes at the run's end
  bool advances_ = false;  // the week moves on
  bool decided_ = false;   // and that was decided
  Marker marker_{s_};
  const ReadFaultWatch faults_{s_.store};  // reads failed since the run began
};

void ShowOversized(Session& s, const std::vector<OversizedQuantity>& found) {
  std::string text = "These quantities cannot be posted:!";
  const size_t shown = std::min<size_t>(found.size(), 6);
  for (size_t i = 0; i < shown; ++i)
    text += found[i].name + " - " + s.league.playTypeNames[static_cast<size_t>(found[i].playType)] +
            " " + trimBlanks(found[i].value) + (found[i].notANumber ? " is not a number" : " is too large") + "!";
  if (found.size() > shown) text += "and " + std::to_string(found.size() - shown) + " more!";
  text += "Nothing was posted. Correct them on the!play entry screen and update again.";
  s.ui.errorBox(text, 2);
}

}  // namespace

std::optional<std::vector<OversizedQuantity>> OversizedQuantities(Session& s, int week) {
  SetWeekPlayFile(s.store, week);
  // The check runs before every update, over every record of the week: one pass over the
  // records as they lie in the file, the quantities read in place. What it finds is listed in
  // the name index's order.
  const int k = IndexNumber(WeekPlayIndex::NamePosition);
  struct Listed {
    std::string key;
    OversizedQuantity quantity;
  };
  std::vector<Listed> listed;
  int st = 0;
  const bool read = s.store.scanLiveRecords(slot::WeekPlayFile, [&](int32_t, std::string_view text) {
    for (int t = 1; t <= kPlayTypes; ++t) {
      const std::string_view value = s.store.fieldView(text, slot::WeekPlayFile, WeekPlayQuantityField(t));
      bool notANumber = false;
      if (Postable(value, notANumber)) continue;
      Listed l;
      s.store.buildKey(slot::WeekPlayFile, k, text, l.key);
      l.quantity = {std::string(s.store.fieldView(text, slot::WeekPlayFile, week_play_field::Name)), t,
                    std::string(value), notANumber};
      listed.push_back(std::move(l));
    }
    return true;
  }, st);
  if (!read) return std::nullopt;
  // Equal keys stay in record order, as the index keeps them.
  std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.key < b.key; });
  std::vector<OversizedQuantity> out;
  for (Listed& l : listed) out.push_back(std::move(l.quantity));
  return out;
}

void RunUpdateRun(Session& s, int week) {
  // A week play file that could not be read (the store said so) is not posted: nothing was begun.
  const auto found = OversizedQuantities(s, week);
  if (!found) return;
  if (!found->empty()) {
    ShowOversized(s, *found);
    return;
  }
  UpdateRun(s, week).run(UpdateStep::Score);
}

namespace {
// The files whose indexes a resumed run rebuilds from their data before it goes on: the play
// file's always (the run holds it open from its first step to its last), the player file's when
// the advance may have begun (a marker of the program before at the lineups or later).
bool RebuiltOnResume(int slotNo, const MarkerRecord& m) {
  return slotNo == slot::PlayFile || (slotNo == slot::PlayerFile && (m.advances || m.step >= UpdateStep::Remove));
}
}  // namespace

bool IndexesRebuiltOnResume(Session& s, int slotNo) {
  MarkerRecord m;
  return s.fileExists(kUpdateMarker) && ReadMarker(s, m) && RebuiltOnResume(slotNo, m);
}

bool ResumeInterruptedUpdate(Session& s) {
  if (!s.fileExists(kUpdateMarker)) return false;
  MarkerRecord m;
  if (!ReadMarker(s, m)) {
    RemoveMarker(s);
    return false;
  }
  s.ui.titleBlock("FRANCHISE UPDATE");
  const int box = s.ui.messageBox("The update of week " + std::to_string(m.week) +
                                      " was interrupted.!It is completed now.!Press F10 to Continue",
                                  kColours, false);
  while (!s.ui.readKey().is(key::F10)) {
  }
  s.ui.closeWindow(box);
  // A step may have written records whose index entries were lost with it. A rebuild that
  // could not be made (a file it could not read, its own box said so) leaves the run to the next
  // start: its steps would walk indexes short of their records.
  s.store.closeAll();
  bool rebuilt = true;
  for (const auto& [slotNo, name] : {std::pair{slot::PlayFile, "PLAY FILE"}, std::pair{slot::PlayerFile, "PLAYER FILE"}})
    if (rebuilt && RebuiltOnResume(slotNo, m)) rebuilt = Reindex(s.store, s.dialogs, slotNo, name, false);
  SetWeekPlayFile(s.store, m.week);
  if (rebuilt && m.step <= UpdateStep::Post) {
    // The archived week play file goes only when the run has ended: without it, all but the
    // marker's removal was done, and the run goes on from the archive (nothing left to archive)
    // and the question.
    if (s.fileExists(s.files[slot::WeekPlayFile].dataFileName()))
      rebuilt = Reindex(s.store, s.dialogs, slot::WeekPlayFile, "WEEK PLAY FILE", false);
    else
      m.step = UpdateStep::Archive;
  }
  if (!rebuilt) {
    s.ui.errorBox(kStopped, 2);
    return true;
  }
  PlayTypeTableAccess(s.define, s.league, 1);
  UpdateRun(s, m).run(m.step);
  return true;
}

}  // namespace pn
