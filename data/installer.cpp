#include "data/installer.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "data/help_source.h"
#include "data/report_catalogue.h"
#include "data/shipped_data.h"
#include "platform/league_lock.h"
#include "platform/status.h"
#include "platform/stroke_font.h"
#include "platform/system.h"
#include "platform/text.h"
#include "store/define_file.h"
#include "store/dialogs.h"
#include "store/record_store.h"

namespace pn {
namespace fs = std::filesystem;
namespace {

constexpr const char* kCatalogueName = "PNXFDATA.DAT";
constexpr const char* kDefineName = "DEFINE.DAT";

struct ShippedFile {
  int slot;
  const std::vector<Fields>* records;  // nullptr: no records of the shipment
  bool withIndexes;
  // Adds records of its own to the open file (the help texts of data/help/).
  bool (*writer)(RecordStore&, std::string&) = nullptr;
};

// Every data file of a new league. The player and point-assignment files come without index
// files, so the first start builds them (and opens the main menu on league setup).
std::vector<ShippedFile> shippedFiles(const Shipment& s) {
  return {
      {slot::PlayFile, nullptr, true},
      {slot::PlayerFile, &s.players, false},
      {slot::HelpFile, nullptr, true, writeShippedHelpTexts},
      {slot::TeamFile, &s.teams, true},
      {slot::FranchiseFile, nullptr, true},
      {slot::RosterTransactionFile, nullptr, true},
      {slot::PointAssignmentFile, &s.points, false},
      {slot::DivisionFile, &s.divisions, true},
  };
}

// The names of the files the installer writes, the catalogue last.
std::vector<std::string> installedNames(const Shipment& s) {
  std::vector<std::string> names{kDefineName};
  for (const ShippedFile& f : shippedFiles(s)) {
    const CatalogueEntry& e = s.catalogue[f.slot];
    names.push_back(e.dataFileName());
    if (f.withIndexes)
      for (int k = 1; k <= e.indexCount; ++k) names.push_back(e.indexFileName(k));
  }
  names.push_back(kReportCatalogueName);
  for (const std::string& font : shippedFontNames()) names.push_back(FontFileName(font));
  names.push_back(kCatalogueName);
  return names;
}

// The first of names (the catalogue before the rest) that dir holds in any letter case, as dir
// spells it, or "".
std::string firstClash(const fs::path& dir, std::vector<std::string> names, std::error_code& ec) {
  std::rotate(names.rbegin(), names.rbegin() + 1, names.rend());  // the catalogue comes last
  std::map<std::string, std::string> held;  // upper-case name -> name as held
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    held.emplace(upper(name), name);
  }
  for (const std::string& n : names)
    if (auto it = held.find(upper(n)); it != held.end()) return it->second;
  return "";
}

bool writeDefine(const fs::path& path, DefineFile& define, const Shipment& s, std::string& error) {
  { std::ofstream create(path, std::ios::binary | std::ios::trunc); }
  if (int st = define.open(path.string(), false); st != 0) {
    error = std::string("cannot create ") + kDefineName + " (error " + std::to_string(st) + ")";
    return false;
  }
  for (int n = 1; n < static_cast<int>(s.define.size()); ++n)
    if (!define.write(n, s.define[static_cast<size_t>(n)])) {
      error = std::string("cannot write ") + kDefineName;
      return false;
    }
  if (!define.flush()) {
    error = std::string("cannot write ") + kDefineName;
    return false;
  }
  return true;
}

bool writeDataFile(RecordStore& store, const ShippedFile& f, std::string& error) {
  const CatalogueEntry& e = store.entry(f.slot);
  int st = 0;
  bool ok = store.createDataFile(f.slot, false, st);
  for (int k = 1; ok && f.withIndexes && k <= e.indexCount; ++k) ok = store.createIndex(f.slot, k, false, st);
  if (ok && f.records) {
    for (const Fields& fields : *f.records) {
      int32_t record = 0;
      std::string text;
      ok = f.withIndexes ? store.addRecordWithKeys(f.slot, fields, record, text, st)
                         : store.writeRecord(f.slot, record, store.buildRecord(f.slot, fields), st);
      if (!ok) break;
    }
  }
  std::string writerError;
  if (ok && f.writer) ok = f.writer(store, writerError);
  // Closing commits the index writes, so its status counts too.
  auto closed = [&](bool done, int cst) {
    if (!done && ok) {
      ok = false;
      st = cst;
    }
  };
  for (int k = 1; k <= e.indexCount; ++k) {
    int cst = 0;
    closed(store.closeIndex(f.slot, k, cst), cst);
  }
  int cst = 0;
  closed(store.closeDataFile(f.slot, cst), cst);
  if (!ok)
    error = "cannot write " + e.dataFileName() +
            (writerError.empty() ? " (error " + std::to_string(st) + ")" : ": " + writerError);
  return ok;
}

// A file of the league that is bytes as they stand (the report catalogue, the fonts).
bool writeWhole(const fs::path& dir, const std::string& name, const std::string& bytes, std::string& error) {
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    error = "cannot write " + name;
    return false;
  }
  return true;
}

// Writes the whole league into dir, which is empty and the installer's own.
bool writeLeague(const fs::path& dir, const Shipment& s, System& system, std::string& error) {
  DefineFile define;
  if (!writeDefine(dir / kDefineName, define, s, error)) return false;
  std::string catalogue = (dir / kCatalogueName).string();
  if (int st = saveCatalogue(catalogue, s.catalogue); st != 0) {
    error = std::string("cannot write ") + kCatalogueName + " (error " + std::to_string(st) + ")";
    return false;
  }
  // The store works from the catalogue as the program will load it.
  FileTable table;
  if (int st = loadCatalogue(catalogue, table); st != 0) {
    error = "the shipped catalogue does not load (error " + std::to_string(st) + ")";
    return false;
  }
  SilentDialogs dialogs;
  RecordStore store(table, define, dialogs, system, dir.string());
  for (const ShippedFile& f : shippedFiles(s))
    if (!writeDataFile(store, f, error)) {
      if (!dialogs.first.empty()) error += ": " + dialogs.first;
      return false;
    }
  define.close();
  ReportCatalog reports;
  if (!ShippedReportCatalog(reports, error)) return false;
  if (!writeWhole(dir, kReportCatalogueName, EncodeReportCatalog(reports), error)) return false;
  for (const std::string& font : shippedFontNames())
    if (!writeWhole(dir, FontFileName(font), *shippedFontFile(font), error)) return false;
  return true;
}

// A fresh folder inside dir for the files being written.
bool makeStaging(const fs::path& dir, fs::path& staging, std::error_code& ec) {
  for (int i = 0; i < 1000; ++i) {
    staging = dir / (".pennantry-install-" + std::to_string(::getpid()) + "-" + std::to_string(i));
    if (fs::create_directory(staging, ec)) return true;
    if (ec) return false;
  }
  ec = std::make_error_code(std::errc::file_exists);
  return false;
}

// Moves the files in order (the catalogue last, so a league appears only when complete); on a
// failure takes back those already moved.
bool moveInto(const fs::path& staging, const fs::path& dir, const std::vector<std::string>& names,
              std::string& error) {
  for (size_t i = 0; i < names.size(); ++i) {
    std::error_code ec;
    fs::rename(staging / names[i], dir / names[i], ec);
    if (ec) {
      error = "cannot write " + (dir / names[i]).string() + ": " + ec.message();
      for (size_t j = 0; j < i; ++j) fs::remove(dir / names[j], ec);
      return false;
    }
  }
  return true;
}

}  // namespace

namespace {
int install(const std::string& dirText, System& system, std::string& message, LeagueLock& lock,
            bool keepLock) {
  message.clear();
  const fs::path dir(dirText);
  std::error_code ec;

  Shipment shipment;
  std::string error;
  if (!readShipment(system, shipment, error)) {
    message = "The shipped data is faulty: " + error;
    return 1;
  }

  bool created = false;
  if (fs::exists(dir, ec)) {
    if (!fs::is_directory(dir, ec)) {
      message = dirText + " is not a directory";
      return 1;
    }
  } else {
    created = fs::create_directories(dir, ec);
    if (ec) {
      message = "Cannot create the league directory " + dirText + ": " + ec.message();
      return 1;
    }
  }

  std::vector<std::string> names = installedNames(shipment);
  std::string clash = firstClash(dir, names, ec);
  if (ec) {
    message = "Cannot read the directory " + dirText + ": " + ec.message();
    return 1;
  }
  if (!clash.empty()) {
    message = dirText + " already holds a league (" + clash + "); nothing was changed";
    return 1;
  }

  // A program running on the directory, or another installer, keeps it shut. The lock file goes
  // with the lock, so the installer leaves only the league's own files.
  if (const LeagueLock::Result r = lock.acquire(dir.string()); r != LeagueLock::Result::Taken) {
    message = r == LeagueLock::Result::Held
                  ? dirText + " is open in another window" +
                        (lock.holder() > 0 ? " (process " + std::to_string(lock.holder()) + ")" : "") +
                        "; nothing was changed"
                  : "Cannot write to " + dirText + ": " + std::strerror(lock.cause());
    if (created) fs::remove(dir, ec);
    return 1;
  }
  auto unlock = [&] { lock.release(); };
  // A directory made here goes again on a failure.
  auto removeCreated = [&] {
    unlock();
    if (created) fs::remove(dir, ec);
  };
  // Another installer may have finished between the first look and the lock.
  if (!(clash = firstClash(dir, names, ec)).empty()) {
    message = dirText + " already holds a league (" + clash + "); nothing was changed";
    removeCreated();
    return 1;
  }

  fs::path staging;
  if (!makeStaging(dir, staging, ec)) {
    message = "Cannot write to " + dirText + ": " + ec.message();
    removeCreated();
    return 1;
  }
  bool ok = writeLeague(staging, shipment, system, error) && moveInto(staging, dir, names, error);
  fs::remove_all(staging, ec);
  if (!ok) {
    message = "Cannot install a league in " + dirText + ": " + error;
    removeCreated();
    return 1;
  }
  if (!keepLock) unlock();
  message = "New league installed in " + dirText + ": " + std::to_string(shipment.teams.size()) +
            " teams, " + std::to_string(shipment.players.size()) + " players, " +
            std::to_string(shipment.points.size()) + " point assignments";
  return 0;
}
}  // namespace

int installLeague(const std::string& dir, System& system, std::string& message) {
  LeagueLock lock;
  return install(dir, system, message, lock, false);
}

int installLeague(const std::string& dir, System& system, std::string& message, LeagueLock& lock) {
  return install(dir, system, message, lock, true);
}

}  // namespace pn
