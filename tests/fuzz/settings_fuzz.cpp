// Arbitrary bytes as the settings file "DEFINE.DAT", read as the start-up reads it (the league
// settings, divisions, positions and play types): no file may crash the readers.
#include <cstdint>
#include <string>

#include "league/divisions.h"
#include "league/league_state.h"
#include "league/settings.h"
#include "memory_file.h"
#include "store/define_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const MemoryFile file;
  file.fill(data, size);
  pn::DefineFile define;
  if (define.open(file.path(), true) != 0) return 0;
  pn::LeagueState league;
  pn::LoadLeagueSettings(define, league);
  pn::DivisionSettingsAccess(define, league, 1);
  pn::PositionTableAccess(define, league, 1);
  pn::PlayTypeTableAccess(define, league, 1);
  pn::LoadPlayTypeNames(define, league);
  (void)league.currentWeek();
  (void)pn::ResolvedMonitorType(league.monitorType, 0);
  int year = 0, month = 0, day = 0;
  pn::ParseShortDate(define.value(42, 1, 8), year, month, day);
  return 0;
}
