#pragma once
// The shipped help texts (data/help/*.txt) and their writer into the help file.
//
// Source format, one file per area:
//   # comment lines, only before the first topic
//   == MAINMENU 0001 League Set Up
//   up to 24 lines of text of at most 40 characters
//
// A header names the topic's help context (1 to 8 capitals or digits, the area's HelpContext),
// its topic number in four digits and its title (at most 37 characters, the width the help
// window gives a title). The lines follow as they are to be shown; blank lines between them are
// kept, blank lines before the next header are not. The title and 24 lines make 25 records, which
// is all that help authoring can edit of a topic, so every shipped topic can be edited there
// without losing a line.
#include <string>
#include <string_view>
#include <vector>

namespace pn {

class RecordStore;

constexpr int kHelpSourceLines = 24;
constexpr int kHelpSourceLineWidth = 40;
constexpr int kHelpSourceTitleWidth = 37;

struct HelpText {
  std::string context;  // as in the header
  std::string topic;    // four digits
  std::string title;
  std::vector<std::string> lines;
  std::string key() const;  // context blank-padded to 8, then the topic
};

// Parses a source and appends its topics. A topic whose key is already in `topics` (from this
// source or one parsed before) is an error, as are over-long lines and titles, too many lines, a
// topic without lines, and characters other than printable ASCII. On error `topics` is left as it
// was and the message names the source line and the topic ("help/mainmenu.txt:12: MAINMENU 0003:
// ...", or "line 12: ..." without a source name).
bool parseHelpSource(std::string_view source, std::vector<HelpText>& topics, std::string& error,
                     std::string_view sourceName = "");

// Adds the topics of a source to the open help file: the title, then each line, as records with
// their keys, in that order. Nothing is written when the source does not parse.
bool writeHelpTexts(RecordStore& store, const std::string& sourceText, std::string& error,
                    std::string_view sourceName = "");

// Parses every help source embedded from data/help/.
bool parseShippedHelpTexts(std::vector<HelpText>& topics, std::string& error);

// Writes every help source embedded from data/help/; topics must be unique across the sources.
bool writeShippedHelpTexts(RecordStore& store, std::string& error);

}  // namespace pn
