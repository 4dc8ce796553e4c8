/*
 * Judges from a reported state whether a job would print, and picks the service implementation at
 * build time.
 */
#include "platform/cups_service.h"

namespace pn {

bool CupsReady(const CupsState& state) {
  if (!state.found || state.stopped || !state.accepting) return false;
  // LpCommands fills in no reasons, so there the flags decide.
  for (const std::string& r : state.reasons)
    if (r.ends_with("-error") || r == "paused" || r.starts_with("offline")) return false;
  return true;
}

std::unique_ptr<CupsService> MakeCupsService() {
#ifdef PENNANTRY_HAVE_CUPS
  return std::make_unique<CupsLibrary>();
#else
  return std::make_unique<LpCommands>();
#endif
}

}  // namespace pn
