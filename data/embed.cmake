# Turns every shipped text source under SOURCE_DIR (CMakeLists.txt excepted) into one C++ source
# holding the texts as raw strings, so the program installs a league from any directory.
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -P embed.cmake
file(GLOB_RECURSE texts RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.txt)
list(REMOVE_ITEM texts CMakeLists.txt)
list(SORT texts)

set(delimiter "PNDATA")
set(body "")
foreach(name IN LISTS texts)
  file(READ ${SOURCE_DIR}/${name} text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${name} holds the raw-string delimiter )${delimiter}\"")
  endif()
  string(APPEND body "    {\"${name}\", R\"${delimiter}(${text})${delimiter}\"},\n")
endforeach()

set(out "// Generated from the text sources under data/ by embed.cmake: do not edit.\n")
string(APPEND out "#include \"data/embedded.h\"\n\n#include <array>\n\nnamespace pn {\n\n")
string(APPEND out "namespace {\nstruct Embedded {\n  std::string_view name;\n  std::string_view text;\n};\n")
string(APPEND out "const Embedded kTexts[] = {\n${body}    {\"\", \"\"},\n};\n}  // namespace\n\n")
string(APPEND out "std::optional<std::string_view> embeddedText(std::string_view name) {\n")
string(APPEND out "  for (const Embedded& e : kTexts)\n    if (!e.name.empty() && e.name == name) return e.text;\n")
string(APPEND out "  return std::nullopt;\n}\n\n")
string(APPEND out "std::vector<std::string_view> embeddedNames(std::string_view folder) {\n")
string(APPEND out "  std::vector<std::string_view> names;\n")
string(APPEND out "  for (const Embedded& e : kTexts)\n    if (!e.name.empty() && e.name.substr(0, folder.size()) == folder) names.push_back(e.name);\n")
string(APPEND out "  return names;\n}\n\n}  // namespace pn\n")

file(WRITE ${OUTPUT} "${out}")
