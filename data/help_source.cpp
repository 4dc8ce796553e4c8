/*
 * Turns help source text into topics and writes them to the help file, one record for each title
 * and text line. The parser checks every line and hands over its topics only when the whole source
 * is right; the writer then stores them in order. A caller can load one given text or all the
 * embedded help sources. Either way parsing ends before writing begins, so a mistake in a source
 * leaves the help file untouched. Errors come back as one message that names the place.
 */
#include "data/help_source.h"

#include <algorithm>
#include <cctype>

#include "data/embedded.h"
#include "platform/text.h"
#include "store/record_store.h"

namespace pn {
namespace {

// Bytes above 126 fail whether char is signed or not: as negative values they fall below 32,
// otherwise they exceed 126. An empty line passes.
bool printableAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 32 && c <= 126; });
}

// The limit of 8 matches the width that HelpText::key pads to.
bool validContext(std::string_view c) {
  return !c.empty() && c.size() <= 8 && std::all_of(c.begin(), c.end(), [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
  });
}

bool fourDigits(std::string_view t) {
  return t.size() == 4 &&
         std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Parses "== CONTEXT NNNN Title" into the topic; an error message otherwise.
std::string parseHeader(std::string_view line, HelpText& t) {
  // The caller has already seen "==", so there are two characters to drop. For "== MAINMENU 0001
  // Main" the rest starts with a space, and c0, c1, n0 and n1 become 1, 9, 10 and 14.
  const std::string_view rest = line.substr(2);
  if (rest.empty() || rest[0] != ' ') return "a header is \"== CONTEXT NNNN Title\"";
  // Once a search finds nothing, npos is handed down through the later steps, so the single test
  // of n1 covers every missing part.
  size_t c0 = rest.find_first_not_of(' ');
  size_t c1 = c0 == std::string_view::npos ? c0 : rest.find(' ', c0);
  size_t n0 = c1 == std::string_view::npos ? c1 : rest.find_first_not_of(' ', c1);
  size_t n1 = n0 == std::string_view::npos ? n0 : rest.find(' ', n0);
  if (n1 == std::string_view::npos) return "a header is \"== CONTEXT NNNN Title\"";
  t.context = std::string(rest.substr(c0, c1 - c0));
  t.topic = std::string(rest.substr(n0, n1 - n0));
  // Only the right end is trimmed, so extra spaces before the title stay in it and count towards
  // its width.
  t.title = trimRight(rest.substr(n1 + 1));
  if (!validContext(t.context))
    return "the context \"" + t.context + "\" is not 1 to 8 capitals or digits";
  if (!fourDigits(t.topic)) return "the topic \"" + t.topic + "\" is not four digits";
  // Used as a prefix only from here on, when both parts are known to be valid; the messages above
  // quote the faulty part instead.
  const std::string name = t.context + " " + t.topic + ": ";
  if (t.title.empty()) return name + "the topic has no title";
  if (static_cast<int>(t.title.size()) > kHelpSourceTitleWidth)
    return name + "the title has " + std::to_string(t.title.size()) +
           " characters, the help window shows at most " + std::to_string(kHelpSourceTitleWidth);
  return "";
}

}  // namespace

// Pads the context with spaces to 8 characters, so a valid topic has a key of 12: "AB" and "0001"
// give "AB", six spaces and "0001".
std::string HelpText::key() const {
  std::string k = context;
  k.resize(8, ' ');
  return k + topic;
}

// Appends to topics, which may already hold those of earlier sources. On failure topics is
// unchanged and error holds the first problem found.
bool parseHelpSource(std::string_view source, std::vector<HelpText>& topics, std::string& error,
                     std::string_view sourceName) {
  std::vector<HelpText> parsed;
  int headerLine = 0;
  std::string name;  // "MAINMENU 0001" of the topic being read
  auto fail = [&](int line, const std::string& message) {
    error = (sourceName.empty() ? "line " : std::string(sourceName) + ":") + std::to_string(line) +
            ": " + (name.empty() ? "" : name + ": ") + message;
    return false;
  };
  // Ends the topic being read: its trailing blank lines go, and it must say something.
  auto finish = [&]() {
    if (parsed.empty()) return true;
    std::vector<std::string>& lines = parsed.back().lines;
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Reported at the header's line, since an empty topic has no text line to point to.
    if (lines.empty()) return fail(headerLine, "the topic has no lines of text");
    return true;
  };

  int lineNo = 0;
  size_t pos = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    // A last line without a newline still counts. One that ends in a newline adds no empty line
    // after it, because pos then equals the size.
    if (end == std::string_view::npos) end = source.size();
    std::string_view raw = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Must come before the printable test, which would otherwise refuse every line of a file with
    // CRLF endings.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (!printableAscii(raw))
      return fail(lineNo,
                  "a character that is not printable ASCII (a tab or a letter the help "
                  "file cannot hold)");

    if (raw.substr(0, 2) == "==") {
      // The previous topic is closed while name and headerLine still belong to it. Only then is
      // name cleared, so errors in the new header are not blamed on the old topic.
      if (!finish()) return false;
      HelpText t;
      name.clear();
      std::string message = parseHeader(raw, t);
      if (!message.empty()) return fail(lineNo, message);
      headerLine = lineNo;
      const std::string key = t.key();
      auto same = [&](const HelpText& o) { return o.key() == key; };
      // Looks at earlier sources as well as this one, since both end up in the same help file.
      if (std::any_of(topics.begin(), topics.end(), same) ||
          std::any_of(parsed.begin(), parsed.end(), same))
        return fail(lineNo, t.context + " " + t.topic + ": the topic is given twice");
      // Set only after the duplicate check, whose message spells out the topic itself, and before
      // t is moved away.
      name = t.context + " " + t.topic;
      parsed.push_back(std::move(t));
      continue;
    }
    if (parsed.empty()) {
      // A "#" line is a comment only before the first header; inside a topic it is ordinary text.
      if (raw.empty() || raw[0] == '#' || trimRight(raw).empty()) continue;
      return fail(lineNo, "text before the first topic header \"== CONTEXT NNNN Title\"");
    }
    // Trimmed before it is measured, so trailing spaces never make a line too long, and a line of
    // spaces becomes a blank one.
    std::string text = trimRight(raw);
    if (static_cast<int>(text.size()) > kHelpSourceLineWidth)
      return fail(lineNo, "the line has " + std::to_string(text.size()) +
                              " characters, a help line holds at most " +
                              std::to_string(kHelpSourceLineWidth));
    std::vector<std::string>& lines = parsed.back().lines;
    lines.push_back(std::move(text));
    // Blank lines may still turn out to be trailing ones; count only up to the last text.
    size_t counted = lines.size();
    while (counted > 0 && lines[counted - 1].empty()) --counted;
    // Blank lines beyond the limit pass, and finish drops them if nothing follows; a text line
    // after them brings them into the count and is refused.
    if (static_cast<int>(counted) > kHelpSourceLines)
      return fail(lineNo, "more than " + std::to_string(kHelpSourceLines) +
                              " lines (the title and the lines make at most 25 records)");
  }
  // No header follows the last topic, so it is closed here, before anything is handed over.
  if (!finish()) return false;
  topics.insert(topics.end(), std::make_move_iterator(parsed.begin()),
                std::make_move_iterator(parsed.end()));
  return true;
}

namespace {
bool writeTopics(RecordStore& store, const std::vector<HelpText>& topics, std::string& error) {
  const int s = slot::HelpFile;
  // Fields are used from index 1, hence the extra place; the minimum of 4 keeps fields[4] in range
  // whatever the catalogue says.
  Fields fields(static_cast<size_t>(std::max(store.entry(s).fieldCount(), 4)) + 1);
  for (const HelpText& t : topics) {
    fields[2] = t.context;
    fields[3] = t.topic;
    // Step 0 writes the title and step i writes line i, so a topic of three lines makes four
    // records, all with the same context and topic.
    for (size_t i = 0; i <= t.lines.size(); ++i) {
      fields[4] = i == 0 ? t.title : t.lines[i - 1];
      int32_t record = 0;
      std::string text;
      int st = 0;
      // The first failure ends the run; records added before it are not taken back here.
      if (!store.addRecordWithKeys(s, fields, record, text, st)) {
        error = t.context + " " + t.topic + ": " +
                (i == 0 ? std::string("the title") : "line " + std::to_string(i)) +
                " could not be added to the help file (status " + std::to_string(st) + ")";
        return false;
      }
    }
  }
  return true;
}
}  // namespace

bool writeHelpTexts(RecordStore& store, const std::string& sourceText, std::string& error,
                    std::string_view sourceName) {
  std::vector<HelpText> topics;
  return parseHelpSource(sourceText, topics, error, sourceName) &&
         writeTopics(store, topics, error);
}

bool parseShippedHelpTexts(std::vector<HelpText>& topics, std::string& error) {
  // All sources share one topics list, which is how a topic given in two files is caught. After a
  // failure the list still holds the topics of the sources before it.
  for (std::string_view name : embeddedNames("help/")) {
    std::optional<std::string_view> text = embeddedText(name);
    if (!text) {
      error = std::string(name) + ": not embedded";
      return false;
    }
    if (!parseHelpSource(*text, topics, error, name)) return false;
  }
  return true;
}

bool writeShippedHelpTexts(RecordStore& store, std::string& error) {
  std::vector<HelpText> topics;
  return parseShippedHelpTexts(topics, error) && writeTopics(store, topics, error);
}

}  // namespace pn
