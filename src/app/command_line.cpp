/*
 * Turns the program's arguments into Options and builds the texts that explain them. Tables hold
 * the options, the program's own words and the environment settings; parseCommandLine looks
 * options up in the first, and HelpText and the Manual functions walk the same rows, so parser and
 * texts share one list of options. Parsing has two stages: the words are taken one by one, then
 * the finished Options are checked for combinations that cannot go together. Text for the manual
 * page passes through roffText, which escapes it for the man macros.
 */
#include "app/command_line.h"

#include <cctype>

#include "platform/text.h"

namespace pn {
namespace {

// The calls of the program, as the usage and the manual page's synopsis write them.
const char* const kSynopsis[] = {
    "pennantry [--dir DIR] [--keys FILE [--screen-dump FILE]] [INPUTHELP] [S]",
    "pennantry --new-league DIR [--season YEAR] | --demo DIR [--season YEAR]",
    "pennantry [--dir DIR] --report N|list [--week W] [--output FILE]",
    "pennantry [--dir DIR] --import-stats WEEK FILE.csv [FILE2.csv ...] [--replace] [--force]",
    "pennantry [--dir DIR] --new-season YEAR [--force]",
    "pennantry --version | --help",
};

const char* kSummary =
    "Runs the league manager on the league in DIR (default: the current directory).";

// The options, one row each, in the order they are explained: the name; what its value is called
// in a refusal (none: it takes none) and how the synopsis writes it; what it does; where the value
// goes, and where the words after the value go (an option of a list of files). A new option is
// one more row.
struct OptionRow {
  // Compared whole with the argument, so a shortened name or "--dir=DIR" is unknown.
  const char* name;
  // When null, no further word is consumed and `set` gets an empty string.
  const char* value = nullptr;
  // May be empty but not null, since optionCall reads its first character.
  const char* arg = "";
  const char* help = "";
  // Called without a test for null, so each row needs one, even for a mere switch.
  void (*set)(Options&, const std::string&) = nullptr;
  // When present, it gets the plain words up to the next option, one call for each.
  void (*more)(Options&, const std::string&) = nullptr;
};
// The help and the manual list the rows in this order; parsing does not depend on it, as the names
// are distinct. Within a row the designated initializers must follow the field order of OptionRow.
const OptionRow kOptions[] = {
    {.name = "--dir", .value = "a directory", .arg = "DIR",
     .help = "the league's directory (default: the current directory)",
     .set = [](Options& o, const std::string& v) { o.dir = v; }},
    {.name = "--new-league", .value = "a directory", .arg = "DIR",
     .help = "create DIR with the shipped files of a new league; a directory that already holds a "
             "league is refused and left as it is",
     .set = [](Options& o, const std::string& v) { o.newLeague = v; }},
    {.name = "--demo", .value = "a directory", .arg = "DIR",
     .help = "as --new-league, with a drafted sample league and a statistics file for every week "
             "of the season",
     .set = [](Options& o, const std::string& v) { o.demoLeague = v; }},
    {.name = "--season", .value = "a year", .arg = "YEAR",
     .help = "with --new-league or --demo: the season starts on the second Sunday of April of "
             "YEAR (1970 to 2069; default: the shipped 1994 season)",
     .set = [](Options& o, const std::string& v) { o.season = v; }},
    {.name = "--keys", .value = "a file", .arg = "FILE",
     .help = "run without the terminal, reading keys from FILE ('-' = standard input); when the "
             "keys run out the program ends as after X at the main menu",
     .set = [](Options& o, const std::string& v) { o.keysFile = v, o.haveKeys = true; }},
    {.name = "--screen-dump", .value = "a file", .arg = "FILE",
     .help = "with --keys: append the screen to FILE at every <Dump> of the key script and at "
             "the end",
     .set = [](Options& o, const std::string& v) { o.dumpFile = v; }},
    {.name = "--report", .value = "a report number or 'list'", .arg = "N|list",
     .help = "write report N without the screen, every question taking the answer the report "
             "menu offers first; 'list' prints the report catalogue (number, title, disk file "
             "name)",
     .set = [](Options& o, const std::string& v) { o.report.which = v, o.haveReport = true; }},
    {.name = "--week", .value = "a week number", .arg = "W",
     .help = "with --report: the ending week of the report (default: the week the report menu "
             "offers, the last finished one)",
     .set = [](Options& o, const std::string& v) { o.report.week = v; }},
    {.name = "--output", .value = "a file", .arg = "FILE",
     .help = "with --report: the file written (default: the report's disk file name in the "
             "league's directory)",
     .set = [](Options& o, const std::string& v) { o.report.output = v; }},
    {.name = "--import-stats", .value = "a week number", .arg = "WEEK FILE.csv ...",
     .help = "write the week's statistics file PNXPLAY.WEEK from CSV files of batting and "
             "pitching statistics (the columns are listed in the README)",
     .set = [](Options& o, const std::string& v) { o.import.week = v, o.haveImport = true; },
     .more = [](Options& o, const std::string& v) { o.import.files.push_back(v); }},
    {.name = "--replace",
     .help = "with --import-stats: replace a statistics file that is there already",
     .set = [](Options& o, const std::string&) { o.import.replace = true; }},
    {.name = "--new-season", .value = "a year", .arg = "YEAR",
     .help = "archive the finished season in DIR/SEASON<its year> (a league that opens read "
             "only) and start the season of YEAR with the franchises and their rosters kept",
     .set = [](Options& o, const std::string& v) { o.newSeason.year = v, o.haveNewSeason = true; }},
    {.name = "--force",
     .help = "with --new-season: start it although the season is not over; with --import-stats: "
             "take the quantities beyond what a week holds (more than 60 at-bats, 25 home runs, "
             "70 innings ...)",
     .set = [](Options& o, const std::string&) { o.newSeason.force = o.import.force = true; }},
    {.name = "--version", .help = "print the program's version",
     .set = [](Options& o, const std::string&) { o.version = true; }},
    {.name = "--help", .help = "print this list of the options",
     .set = [](Options& o, const std::string&) { o.help = true; }},
};

// The program's own words (not options), explained beside them.
struct WordRow {
  const char* word;
  const char* help;
};
// The parser does not read this table but tests for both words itself, so a new word needs a
// change in parseCommandLine too. roffCall uses the table to tell typed words in capitals from
// placeholders.
const WordRow kWords[] = {
    {"INPUTHELP", "(anywhere, in any letter case) help authoring: F1 opens the help text it "
                  "would show for editing; Esc saves the text"},
    {"S", "(a word beginning with S, anywhere, in any letter case) skip the restart that "
          "loads the graphics driver of a Hercules card first, when it is the first word"},
};

// The settings the program reads from its environment.
struct SettingRow {
  const char* name;
  const char* value;
  const char* help;
};
// These rows only explain the settings. Their values use the notation roffCall understands:
// capitals for what the user fills in, small letters for what is typed as it stands.
const SettingRow kSettings[] = {
    {"PENNANTRY_NOW", "YYYY-MM-DDTHH:MM:SS",
     "fixes the clock: the dates, times and stamps the program shows and writes"},
    {"PENNANTRY_SEED", "N", "seeds the random record tags"},
    {"PENNANTRY_PRINTER", "cups:DEST|device:PATH|file:PATH",
     "the printer: the CUPS destination DEST (default: the default destination, through lp), "
     "raw bytes straight to a printer device, or the printer's byte stream appended to a file"},
    {"PENNANTRY_VIDEO", "vga|ega|ega-mono|cga|mcga|herc|herc-driver|mono",
     "the display adapter the program takes the terminal for (default: vga); mono, ega-mono, "
     "herc and herc-driver give the monochrome colours; it also chooses the screen the two "
     "standings graphs are drawn for"},
    {"PENNANTRY_GRAPHICS", "sixel|blocks|none",
     "overrides the terminal's answer on whether it shows pixels: the standings graphs are "
     "drawn on the screen in pixels, in half-block characters, or not at all"},
    {"PENNANTRY_DRIVE_A", "DIR",
     "the directory that stands for the diskette drive A when a week's statistics file is "
     "copied in"},
    {"PENNANTRY_DRIVE_B", "DIR", "the same for the diskette drive B"},
};

// The words of text, as lines of at most width characters, the first after `first` and the rest
// after `indent`.
std::string wrapped(const std::string& text, const std::string& first, const std::string& indent,
                    size_t width) {
  std::string out, line = first;
  // True while the line holds only its lead. The first word then follows without a blank and goes
  // in even when it is too long; without this test an over-long word would leave a line with no
  // word before it.
  bool empty = true;
  for (size_t at = 0; at < text.size();) {
    // For the last word find gives npos, which the limit turns into the end of the text; `at` then
    // moves past it and the loop ends.
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    // The 1 is the blank before the word: at width 79 a line of 70 takes a word of 8 (70 + 1 + 8 =
    // 79) but not one of 9.
    if (!empty && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line = indent, empty = true;
    }
    line += (empty ? "" : " ") + word;
    empty = false;
  }
  // The last line is ended here, so the result closes with a newline even for an empty text;
  // roffLines counts on that when it searches for line ends.
  return out + line + "\n";
}

// "--dir DIR", "--force".
std::string optionCall(const OptionRow& r) {
  return std::string(r.name) + (*r.arg ? " " : "") + r.arg;
}

// Text for the man macros: backslashes escaped, and the dashes of every word that begins with
// one (an option, the '-' of standard input) written as minus signs, so they can be copied.
std::string roffText(const std::string& text) {
  std::string out;
  // Holds from a dash that begins a word to the next blank: all three dashes of "--new-league"
  // become minus signs, while "half-block" keeps its hyphen.
  bool option = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A bracket, quote or bar also opens a word, as in "[--force]" or "'-'". The test for i == 0
    // comes first so that nothing before the text is read.
    const bool wordStart = i == 0 || std::string(" ('[|").find(text[i - 1]) != std::string::npos;
    if (c == ' ') option = false;
    if (c == '-' && wordStart) option = true;
    if (c == '\\') out += "\\e";
    else if (c == '-' && option) out += "\\-";
    else out += c;
  }
  return out;
}

// A text of the page in lines of at most 79 characters (as man pages are kept), none of them
// taken for a request.
std::string roffLines(const std::string& text) {
  std::string out;
  // Escaping comes before wrapping, so the backslashes it adds count in the line length.
  const std::string lines = wrapped(roffText(text), "", "", 79);
  for (size_t at = 0; at < lines.size();) {
    const size_t end = lines.find('\n', at) + 1;
    // roff takes a line that begins with a dot or an apostrophe as a request, and its words would
    // be missing from the page. The \& prints nothing and only moves that character off the start.
    // This has to follow the wrapping, which decides what begins a line, for instance the quoted
    // 'list' of --report.
    if (lines[at] == '.' || lines[at] == '\'') out += "\\&";
    out += lines.substr(at, end - at);
    at = end;
  }
  return out;
}

// A call as the manual page sets it: the placeholders (DIR, FILE.csv) in italics, every word
// typed as it stands (the options, "list", INPUTHELP) in bold, brackets and bars plain.
std::string roffCall(const std::string& call) {
  std::string out;
  for (size_t i = 0; i < call.size();) {
    // The dot counts as part of a word for the sake of "FILE.csv"; the three dots of a repeated
    // argument are tested separately and stay plain.
    const auto isWord = [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    };
    if (!isWord(call[i]) || call.compare(i, 3, "...") == 0) {
      out += call[i++];
      continue;
    }
    size_t end = i;
    while (end < call.size() && isWord(call[end]) && call.compare(end, 3, "...") != 0) ++end;
    const std::string word = call.substr(i, end - i);
    // Only the part before the first dot decides, so "FILE2.csv" is judged by "FILE2" and its
    // small letters do not matter.
    const std::string stem = word.substr(0, word.find('.'));
    // DIR, FILE2 and YYYY-MM-DDTHH match; "--dir" and "list" do not. For an empty stem, stem[0] is
    // the terminating zero, which is no capital.
    const bool placeholder =
        std::isupper(static_cast<unsigned char>(stem[0])) &&
        stem.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") == std::string::npos;
    bool literal = !placeholder;
    // INPUTHELP and S look like placeholders but are typed as they stand, so the table overrules
    // the test above.
    for (const WordRow& w : kWords) literal |= word == w.word;
    out += (literal ? "\\fB" : "\\fI") + roffText(word) + "\\fR";
    i = end;
  }
  return out;
}

}  // namespace

// The result is whether `error` is still empty at the end, so the caller must pass it in empty.
// After a failure `o` keeps what was set before it. Values are stored as text without being
// interpreted: a week or year that is no number passes here.
bool parseCommandLine(int argc, char** argv, Options& o, std::string& error) {
  const OptionRow* taking = nullptr;  // the option whose words follow
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // In "--import-stats 5 a.csv b.csv --replace" the 5 is the value, the two names go to `more`,
    // and "--replace" ends the run. Until then even INPUTHELP is taken as a file name, and a lone
    // "-" does not end the run either.
    if (taking && !(a.size() > 1 && a[0] == '-')) {
      taking->more(o, a);
      continue;
    }
    taking = nullptr;
    if (a.size() > 1 && a[0] == '-') {
      const OptionRow* row = nullptr;
      for (const OptionRow& r : kOptions)
        if (a == r.name) row = &r;
      if (!row) {
        error = "unknown option " + a;
        return false;
      }
      std::string value;
      if (row->value) {
        if (i + 1 >= argc) {
          error = a + " needs " + row->value;
          return false;
        }
        // The next word is the value whatever it looks like, which lets "--keys -" name standard
        // input. Advancing i keeps it from being read again as an argument of its own.
        value = argv[++i];
      }
      // An option given twice overwrites its earlier value, while the file names after
      // --import-stats add up.
      row->set(o, value);
      if (row->more) taking = row;
    } else if (upper(a) == "INPUTHELP" || upper(a.substr(0, 1)) == "S") {
      // Kept in the order and letter case given: "inputhelp" and "S" become "inputhelp S".
      o.words += (o.words.empty() ? "" : " ") + a;
    } else {
      error = "unknown word " + a;
      return false;
    }
  }
  const bool installing = !o.newLeague.empty() || !o.demoLeague.empty();
  // In this chain the first rule broken supplies the message. Some pairs are caught only further
  // down: --import-stats with its files beside --new-season passes the import rules and fails the
  // last one, and --replace or --force beside --new-league fails its own rule. Since --force sets
  // both of its flags, testing newSeason.force covers the import as well.
  if (!o.newLeague.empty() && !o.demoLeague.empty())
    error = "--new-league and --demo cannot go together";
  else if (!o.season.empty() && !installing) error = "--season goes with --new-league or --demo";
  else if ((!o.report.week.empty() || !o.report.output.empty()) && !o.haveReport)
    error = "--week and --output go with --report";
  else if (installing && (o.haveKeys || o.haveReport || o.haveImport || o.haveNewSeason ||
                          !o.dumpFile.empty()))
    error = "--new-league and --demo take no other options but --season";
  else if (o.import.replace && !o.haveImport) error = "--replace goes with --import-stats";
  else if (o.haveImport && o.import.files.empty())
    error = "--import-stats needs a week and CSV files";
  else if (o.haveImport && (o.haveKeys || o.haveReport || !o.dumpFile.empty()))
    error = "--import-stats goes with --dir, --replace and --force only";
  else if (o.newSeason.force && !o.haveNewSeason && !o.haveImport)
    error = "--force goes with --new-season or --import-stats";
  else if (o.haveNewSeason && (o.haveKeys || o.haveReport || o.haveImport || !o.dumpFile.empty()))
    error = "--new-season goes with --dir and --force only";
  return error.empty();
}

std::string HelpText() {
  constexpr size_t kWidth = 79, kColumn = 21;
  const std::string indent(kColumn, ' ');
  std::string out;
  for (const char* line : kSynopsis)
    out += std::string(out.empty() ? "Usage: " : "       ") + line + "\n";
  out += std::string("\n") + kSummary + "\n";
  auto entry = [&](const std::string& call, const std::string& help) {
    const std::string lead = "  " + call;
    // The call needs at least one blank before the help column. "  --screen-dump FILE" is 20
    // characters and just fits (20 + 1 = 21); the call of --import-stats is longer and gets a line
    // of its own, with its help starting below.
    if (lead.size() + 1 > kColumn) out += lead + "\n" + wrapped(help, indent, indent, kWidth);
    else out += wrapped(help, padRight(lead, kColumn), indent, kWidth);
  };
  for (const OptionRow& r : kOptions) entry(optionCall(r), r.help);
  for (const WordRow& w : kWords) entry(w.word, w.help);
  std::string names;
  for (const SettingRow& s : kSettings) names += (names.empty() ? "" : ", ") + std::string(s.name);
  // Only the names of the settings appear here; their explanations go into ManualEnvironment.
  out += wrapped("Environment: " + names + " (see the manual page or the README).", "", "", kWidth);
  return out;
}

std::string ShortUsage() {
  // One line without a newline at its end, unlike the other texts built here.
  return std::string("usage: ") + kSynopsis[0] + "; pennantry --help lists every option";
}

std::string ManualSynopsis() {
  // .nf stops roff from filling lines, so each call keeps its own; without the closing .fi the
  // text after the synopsis would stay unfilled too.
  std::string out = ".nf\n";
  for (const char* line : kSynopsis) out += roffCall(line) + "\n";
  return out + ".fi\n";
}

std::string ManualOptions() {
  std::string out;
  // .TP takes the next line as the tag and what follows as its indented paragraph, so a call must
  // stay on one line; roffCall adds no line break.
  for (const OptionRow& r : kOptions)
    out += ".TP\n" + roffCall(optionCall(r)) + "\n" + roffLines(r.help);
  for (const WordRow& w : kWords) out += ".TP\n" + roffCall(w.word) + "\n" + roffLines(w.help);
  return out;
}

std::string ManualEnvironment() {
  std::string out;
  // The name is set in bold directly and \fR ends the bold before the "=". In the value roffCall
  // decides word by word: "cups:DEST" gets a bold cups, a plain colon and an italic DEST.
  for (const SettingRow& s : kSettings)
    out += ".TP\n\\fB" + roffText(s.name) + "\\fR=" + roffCall(s.value) + "\n" + roffLines(s.help);
  return out;
}

}  // namespace pn
