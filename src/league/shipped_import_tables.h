#pragma once
// The statistics import's shipped tables (data/import/*.txt), embedded at build time.
#include <optional>
#include <string_view>
#include <vector>

namespace pn::import_tables {

// The table by its file name ("team_aliases.txt").
std::optional<std::string_view> embeddedText(std::string_view name);
// The file names whose path begins with folder ("" for all), in name order.
std::vector<std::string_view> embeddedNames(std::string_view folder);

}  // namespace pn::import_tables
