#pragma once
// Loading one week of the demo league's statistics: the copy, the five-index rebuild and the
// verify-and-points pass, against SQLite doing the same reads, look-ups and writes.
#include <filesystem>

namespace bench {

// Prints its workload line; `base` is an empty scratch directory of its own.
void WeekLoadBench(const std::filesystem::path& base);

}  // namespace bench
