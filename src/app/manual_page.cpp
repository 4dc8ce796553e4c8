// Build tool: writes the manual page from its text (docs/pennantry.1.in) and the command line's
// table. A line that is only @SYNOPSIS@, @OPTIONS@ or @ENVIRONMENT@ becomes that section's body,
// @VERSION@ the program's version and @DATE@ the release's date.
//   pennantry_manual_page TEMPLATE OUTPUT VERSION DATE
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "app/command_line.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: pennantry_manual_page TEMPLATE OUTPUT VERSION DATE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "pennantry_manual_page: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::pair<std::string, std::string> fields[] = {{"@VERSION@", argv[3]},
                                                        {"@DATE@", argv[4]}};
  std::string page, line;
  while (std::getline(in, line)) {
    if (line == "@SYNOPSIS@") page += pn::ManualSynopsis();
    else if (line == "@OPTIONS@") page += pn::ManualOptions();
    else if (line == "@ENVIRONMENT@") page += pn::ManualEnvironment();
    else {
      for (const auto& [field, value] : fields)
        for (size_t at; (at = line.find(field)) != std::string::npos;)
          line.replace(at, field.size(), value);
      page += line + "\n";
    }
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  out.close();
  if (!out) {
    std::cerr << "pennantry_manual_page: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
