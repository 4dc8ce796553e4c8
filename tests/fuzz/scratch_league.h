#pragma once
// A league for the targets whose readers take a league directory or a session: installed once
// per process into a fresh folder (under /dev/shm where it is there, so the store's syncs cost
// little), its player indexes built, removed when the process exits. A fuzzer that ends on a
// crash leaves the folder behind ("pennantry-fuzz-*").
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/installer.h"
#include "league/divisions.h"
#include "league/settings.h"
#include "platform/screen.h"
#include "platform/script_keyboard.h"
#include "platform/system.h"
#include "session/session.h"
#include "store/catalogue.h"
#include "store/file_checks.h"

// Makes the file hold exactly these bytes.
inline void WriteFileBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
}

class ScratchLeague {
 public:
  static ScratchLeague& get() {
    static ScratchLeague league;
    return league;
  }
  const std::string& dir() const { return dir_; }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }

  // A session on the league as the start-up leaves it (catalogue, settings, tables). Its
  // keyboard has no keys: a box that waits for one ends the work with pn::ScriptEnded.
  std::unique_ptr<pn::Session> open() {
    auto s = std::make_unique<pn::Session>(screen_, keyboard_, system_, dir_);
    if (pn::loadCatalogue(s->path("PNXFDATA.DAT"), s->files) != 0 ||
        s->define.open(s->path("DEFINE.DAT"), true) != 0)
      std::abort();
    pn::LoadLeagueSettings(s->define, s->league);
    pn::DivisionSettingsAccess(s->define, s->league, 1);
    pn::PositionTableAccess(s->define, s->league, 1);
    pn::PlayTypeTableAccess(s->define, s->league, 1);
    pn::LoadPlayTypeNames(s->define, s->league);
    pn::LoadFranchiseNames(s->store, s->league);
    return s;
  }

 private:
  ScratchLeague() {
    const char* shm = "/dev/shm";
    const char* base = ::access(shm, W_OK) == 0 ? shm : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::string pattern = std::string(base) + "/pennantry-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    dir_ = root_ + "/league";
    std::string message;
    if (pn::installLeague(dir_, system_, message) != 0) std::abort();
    auto s = open();
    if (!pn::Reindex(s->store, s->dialogs, pn::slot::PlayerFile, "PLAYER FILE", false)) std::abort();
  }

  ~ScratchLeague() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::string root_, dir_;
  pn::HostSystem system_;
  pn::HeadlessScreen screen_;
  pn::ScriptKeyboard keyboard_{{}};
};
