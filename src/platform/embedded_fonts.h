#pragma once
// The text sources of the shipped stroke fonts (data/fonts/*.font), embedded at build time.
#include <optional>
#include <string_view>
#include <vector>

namespace pn::fonts {

// The source by its file name ("Helv12.font").
std::optional<std::string_view> embeddedText(std::string_view name);
// The file names whose path begins with folder ("" for all), in name order.
std::vector<std::string_view> embeddedNames(std::string_view folder);

}  // namespace pn::fonts
