#pragma once
// The shipped text sources of data/, embedded in the program at build time.
#include <optional>
#include <string_view>
#include <vector>

namespace pn {

// The text of a source by its path under data/ ("teams.txt", "help/main.txt").
std::optional<std::string_view> embeddedText(std::string_view name);
// The names of the sources whose path begins with folder ("help/"), in name order.
std::vector<std::string_view> embeddedNames(std::string_view folder);

}  // namespace pn
