/*
 * Turns batting and pitching CSV files into the download records of a week and writes them to the
 * week's file. Converter does the work in a fixed order: teams builds the team look-up, read takes
 * in each file, rows converts the statistics files, and finish makes one record for each player
 * and position. A row passes through readText, readQuantities, settle and merge; a reason set on
 * the way refuses that row alone, while fail ends the whole import. Counts, notes and refusals
 * gather in the StatisticsImport that the caller gets back. WriteWeekStatistics is a separate step
 * that takes the finished records.
 */
#include "league/statistics_csv.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "league/download_record.h"
#include "league/league_files.h"
#include "league/player_matching.h"
#include "league/players.h"
#include "league/point_rules.h"
#include "league/statistics_columns.h"
#include "league/statistics_tables.h"
#include "league/week_play.h"
#include "platform/cp437_letters.h"
#include "platform/csv.h"
#include "platform/input_file.h"
#include "platform/status.h"
#include "platform/text.h"
#include "store/step_journal.h"
#include "store/store_step.h"

namespace pn {
namespace {
constexpr size_t kQuantityWidth = 9;  // a week-play quantity field

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// A team as the team file's look-ups compare it: no accents or letter case, one blank apart.
std::string teamKey(std::string_view text) {
  // A blank is kept only after a non-blank character, so "St.  Louis" with two blanks gives the
  // same key as with one.
  std::string key;
  for (char c : cp437Folded(trimBlanks(text)))
    if (c != ' ' || (!key.empty() && key.back() != ' ')) key += c;
  return key;
}

// A player's line over the teams of his week: "TOT", "2TM", "3TM", FanGraphs' "- - -" and
// "2 Tms".
bool isTotalOverTeams(std::string_view team) {
  // Blanks go first, so "2 Tms" becomes "2TMS" and "- - -" becomes "---". At least one digit is
  // needed before "TM", so "TM" alone is no total.
  std::string t;
  for (char c : upper(team))
    if (c != ' ') t += c;
  if (t == "TOT" || t == "---") return true;
  size_t digits = 0;
  while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') ++digits;
  const std::string rest = t.substr(digits);
  return digits > 0 && (rest == "TM" || rest == "TMS" || rest == "TEAMS");
}

// A quantity as written: digits with at most one decimal point ("1e308", "inf", "0x10" and a
// minus sign are not). False for anything else.
bool quantityText(const std::string& text, Currency& value, int& decimals) {
  if (!IsPlainDecimal(text) || text.find_first_of(" -") != std::string::npos) return false;
  const size_t point = text.find('.');
  // Decimals are counted up to the last digit that is not zero: "6.20" has the part "20" and
  // counts one decimal, "5.0" counts none.
  const std::string part = point == std::string::npos ? "" : text.substr(point + 1);
  // Trailing zeros of the decimals say nothing ("5.0" is 5).
  decimals = static_cast<int>(part.find_last_not_of('0') == std::string::npos ? 0 : part.find_last_not_of('0') + 1);
  if (decimals > 4) return false;
  bool ok = false;
  value = Currency::fromText(text, &ok);
  return ok;
}

struct Team {
  std::string code, name, league;
};

// One record in the making: who the player is, and the sums of the rows merged for him so far.
struct Player {
  DownloadPlayer data;
  PlayAmounts quantities{};
};

// One row as read, before its player, position and team are settled.
struct RowRead {
  int line = 0;
  StatisticsName name;
  std::vector<std::string> match;  // the readings of the name for matching ("NameASCII")
  std::string teamText, leagueText, positionText;
  PlayAmounts q{};
  Currency hits;
  // Tells an "H" of 0 from a missing or empty one; singles are worked out only when hits were
  // read.
  bool haveHits = false;
  bool total = false;   // the player's line over the teams of his week
  std::string reason;   // why it is refused; empty when it is not
  bool beyond = false;  // refused as more than a week holds
};

// A file between reading and converting. The first of its rows is the header, and columns runs
// parallel to its cells.
struct FileRead {
  std::string name;
  char separator = ',';
  std::vector<CsvRow> rows;
  StatisticsColumns columns;
};

// Keeps references to the store, league, options and result, so they have to outlive it. The
// result is filled as the methods run, not at the end.
class Converter {
 public:
  Converter(RecordStore& store, const LeagueState& league, const StatisticsImportOptions& options,
            StatisticsImport& out)
      : store_(store), league_(league), options_(options), out_(out), matching_(store) {}

  // The team file and every variant that names one of its teams: the league's own first, then
  // the shipped ones.
  bool teams() {
    TeamFile teams(store_, TeamIndex::Name);
    TeamRecord t;
    std::unordered_map<std::string, size_t> codes;
    for (Found f = teams.first(TeamIndex::Name); f.found; f = teams.next(TeamIndex::Name))
      if (teams.read(f.record, t) && t.flag != "~") {
        // The index is taken before the team is appended, so it is the place the team gets on the
        // next line. This map holds codes only: an alias has to point at a code, not at a team's
        // name.
        codes.try_emplace(teamKey(t.code), teams_.size());
        teams_.push_back({t.code, t.name, t.league});
      }
    // try_emplace never replaces an entry, so the order of filling is the order of precedence:
    // codes and names of the team file, then the league's variants, then the shipped ones. A
    // variant cannot take over a real team's code or name.
    for (size_t i = 0; i < teams_.size(); ++i) {
      byTeam_.try_emplace(teamKey(teams_[i].code), i);
      byTeam_.try_emplace(teamKey(teams_[i].name), i);
    }
    std::vector<TeamAlias> own;
    std::string ownFile, error;
    const std::string dir = std::filesystem::path(store_.path(kLeagueTeamAliasFile)).parent_path().string();
    if (!ReadLeagueTeamAliases(dir, own, ownFile, error)) return fail(error);
    for (const TeamAlias& a : own) {
      // A wrong code in the league's own file ends the import, whereas a shipped alias whose code
      // this team file lacks is just passed over.
      const auto code = codes.find(teamKey(a.code));
      if (code == codes.end())
        return fail(ownFile + " line " + std::to_string(a.line) + ": " + inQuotes(a.code) +
                    " is not a team code of the team file");
      byTeam_.try_emplace(teamKey(a.variant), code->second);
    }
    for (const TeamAlias& a : ShippedTeamAliases())
      if (const auto code = codes.find(teamKey(a.code)); code != codes.end())
        byTeam_.try_emplace(teamKey(a.variant), code->second);
    return true;
  }

  // The file's rows and columns; a People file's names kept for the files that need them.
  bool read(const CsvSource& source, FileRead& file) {
    file.name = source.name;
    CsvLayout layout;
    std::string error;
    if (!ReadCsv(source.text, file.rows, layout, error)) return fail(source.name + " " + error);
    file.separator = layout.separator;
    if (file.rows.empty()) return fail(source.name + " holds no header row");
    if (layout.encoding == TextEncoding::Windows1252) out_.windows1252.push_back(source.name);
    if (!MapStatisticsColumns(file.rows.front().cells, league_, file.columns, error))
      return fail(source.name + " " + error);
    // Names are gathered while the files are read, before any statistics row is converted, so a
    // People file may stand anywhere in the list of files.
    if (file.columns.kind == StatisticsFileKind::People) {
      readPeople(file);
      return true;
    }
    // Lists the columns whose contents are not used, for the report. "playerID" is among them when
    // the file has a name column, because the ID is then not looked up.
    std::string ignored;
    for (const StatisticsColumn& c : file.columns.columns)
      if (c.role == ColumnRole::Ignored || c.role == ColumnRole::Derived ||
          (c.role == ColumnRole::PlayerId && file.columns.has(ColumnRole::Name)))
        ignored += (ignored.empty() ? "" : ", ") + (c.heading.empty() ? std::string("(no heading)") : c.heading);
    if (!ignored.empty()) out_.ignored.push_back(source.name + ": " + ignored);
    return true;
  }

  // The rows of a statistics file, after every People file has been read.
  bool rows(const FileRead& file) {
    const StatisticsColumns& columns = file.columns;
    // With neither names nor a People file each row would be refused for its ID, so the file is
    // refused once with the remedy.
    if (!columns.has(ColumnRole::Name) && !columns.has(ColumnRole::LastName) && people_.empty())
      return fail(file.name + " has no \"Name\" or \"Player\" column: its \"playerID\" is the Lahman database's, "
                              "which the player file does not keep; give the database's People.csv (nameFirst, "
                              "nameLast) with it");
    const std::vector<std::string>& header = file.rows.front().cells;
    std::vector<RowRead> reads;
    for (size_t r = 1; r < file.rows.size(); ++r) {
      const CsvRow& row = file.rows[r];
      RowRead x;
      x.line = row.line;
      // readText comes last and fills x as a side effect. It returns false just for lines of
      // totals; a row with an unusable cell comes back true with a reason and is counted as
      // refused, not skipped.
      if (blank(row.cells) || sameHeadings(row.cells, header) || !readText(row.cells, columns, x)) {
        ++out_.rowsSkipped;
        continue;
      }
      // A row cut short would post blanks for the statistics it lacks.
      if (x.reason.empty() && row.cells.size() < header.size())
        x.reason = "it has " + std::to_string(row.cells.size()) + " fields, its header " +
                   std::to_string(header.size());
      if (x.reason.empty()) readQuantities(row.cells, file, x);
      // Refused rows are kept in the list as well: a player's total is still passed over when his
      // team line beside it was refused.
      reads.push_back(std::move(x));
    }
    // A second pass is needed because a total may stand before its team lines, which have to be
    // read by then.
    for (size_t i = 0; i < reads.size(); ++i) {
      RowRead& x = reads[i];
      // A player's total over his teams counts only where his team lines are not there.
      if (x.total && teamLinesBeside(reads, i)) {
        ++out_.rowsSkipped;
        continue;
      }
      // Counts refused rows too, but not the skipped ones.
      ++out_.rowsRead;
      if (x.reason.empty()) settle(file, x);
      if (!x.reason.empty()) {
        ++out_.rowsRefused;
        out_.rowsBeyondLimits += x.beyond;
        out_.refusals.push_back(file.name + " line " + std::to_string(x.line) + ": " + x.reason);
      }
    }
    return true;
  }

  void finish() {
    // players_ is sorted by its key; order_ gives the records in the order the players first
    // appeared in the files.
    for (const auto& key : order_) {
      Player& p = players_[key];
      // Runs once on the finished sums, after the last row has been merged, and before the record
      // is built from them.
      PLAYAMNT(p.quantities);
      out_.records.push_back(DownloadRecord(store_, p.data, p.quantities));
      ++out_.playersWritten;
      if (!matching_.has(p.data.name, p.data.position)) ++out_.unknownPlayers;
    }
  }

 private:
  bool fail(const std::string& message) {
    out_.error = message;
    return false;
  }

  // A row without cells counts as blank too, since all_of is true for an empty list.
  static bool blank(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return isBlank(c); });
  }

  // Finds a header repeated further down the file, letter case and outer blanks aside.
  static bool sameHeadings(const std::vector<std::string>& cells, const std::vector<std::string>& header) {
    if (cells.size() != header.size()) return false;
    for (size_t i = 0; i < cells.size(); ++i)
      if (upper(trimBlanks(cells[i])) != upper(trimBlanks(header[i]))) return false;
    return true;
  }

  // A cell in the code page, or false with the reason.
  static bool cellText(const std::vector<std::string>& cells, size_t i, const StatisticsColumn& c,
                       std::string& cell, std::string& reason) {
    std::string bad;
    // A row may be shorter than its header; a cell beyond its end is read as empty instead of past
    // the vector.
    if (!utf8ToCp437Letters(trimBlanks(i < cells.size() ? cells[i] : ""), cell, bad)) {
      reason = "column " + inQuotes(c.heading) + " has " + inQuotes(bad) +
               ", which the system's code page (437) cannot hold";
      return false;
    }
    cell = trimBlanks(cell);
    return true;
  }

  void readPeople(const FileRead& file) {
    const StatisticsColumns& c = file.columns;
    const size_t id = c.indexOf(ColumnRole::PlayerId), first = c.indexOf(ColumnRole::FirstName),
                 last = c.indexOf(ColumnRole::LastName);
    for (size_t r = 1; r < file.rows.size(); ++r) {
      const std::vector<std::string>& cells = file.rows[r].cells;
      std::string i, f, l, reason;
      // The ID column is there in any file of the People kind, so its index needs no check, unlike
      // the two name columns. A row that cannot be read is dropped quietly; a statistics row with
      // its ID is then refused as not in People.csv.
      if (!cellText(cells, id, c.columns[id], i, reason) || i.empty()) continue;
      if (last < c.columns.size() && !cellText(cells, last, c.columns[last], l, reason)) continue;
      if (first < c.columns.size() && !cellText(cells, first, c.columns[first], f, reason)) continue;
      // The first row of an ID wins. The form is "Last, First", or the last name alone when there
      // is no first.
      people_.try_emplace(i, f.empty() ? l : l + ", " + f);
    }
  }

  // The name, team, league and position; false for a row that is no player's (a line of totals).
  bool readText(const std::vector<std::string>& cells, const StatisticsColumns& columns, RowRead& x) {
    std::string name, match, first, last, id;
    for (size_t i = 0; i < columns.columns.size(); ++i) {
      const StatisticsColumn& c = columns.columns[i];
      // Stays null for columns that carry no text of the row, which are left to readQuantities or
      // not read.
      std::string* to = nullptr;
      switch (c.role) {
        case ColumnRole::Name: to = &name; break;
        case ColumnRole::MatchName: to = &match; break;
        case ColumnRole::FirstName: to = &first; break;
        case ColumnRole::LastName: to = &last; break;
        case ColumnRole::PlayerId: to = &id; break;
        case ColumnRole::Team: to = &x.teamText; break;
        case ColumnRole::League: to = &x.leagueText; break;
        case ColumnRole::Position: to = &x.positionText; break;
        default: break;
      }
      // Returns true although the cell failed: the reason makes the caller refuse the row and
      // report it, where false would skip it.
      if (to && !cellText(cells, i, c, *to, x.reason)) return true;
    }
    if (IsTotalsLine(name) || IsTotalsLine(last)) return false;
    // A name column goes before the split names, and those before the playerID. The ID is tried
    // only in a file without a name column, so an empty name cell there ends as "no name".
    if (name.empty() && !last.empty()) name = first.empty() ? last : last + ", " + first;
    if (name.empty() && !id.empty() && !columns.has(ColumnRole::Name)) {
      const auto known = people_.find(id);
      if (known == people_.end()) {
        x.reason = "playerID " + inQuotes(id) + " is not in People.csv";
        return true;
      }
      name = known->second;
    }
    x.name = ReadStatisticsName(name);
    if (!match.empty()) x.match = ReadStatisticsName(match).stored;
    x.leagueText = upper(x.leagueText);
    x.total = isTotalOverTeams(x.teamText);
    if (x.name.stored.empty()) x.reason = "no name";
    return true;
  }

  void readQuantities(const std::vector<std::string>& cells, const FileRead& file, RowRead& x) {
    const std::vector<StatisticsColumn>& columns = file.columns.columns;
    for (size_t i = 0; i < columns.size() && x.reason.empty(); ++i) {
      const StatisticsColumn& c = columns[i];
      if (c.role != ColumnRole::PlayType && c.role != ColumnRole::Hits) continue;
      std::string cell;
      // An empty cell leaves the quantity at zero. A cell that cannot be converted has set the
      // reason, which ends the loop.
      if (!cellText(cells, i, c, cell, x.reason) || cell.empty()) continue;
      // Where the fields are not separated by commas, a comma is the decimal mark ("6,2" innings).
      if (file.separator != ',' && cell.find('.') == std::string::npos) std::replace(cell.begin(), cell.end(), ',', '.');
      Currency v;
      if (!quantity(cell, c, v, x)) return;
      // Hits are kept apart from the play types because singles can be worked out only when
      // doubles, triples and home runs are read, whatever the order of the columns.
      if (c.role == ColumnRole::Hits) x.hits = v, x.haveHits = true;
      else x.q[static_cast<size_t>(c.playType)] = v;
    }
  }

  bool quantity(const std::string& cell, const StatisticsColumn& c, Currency& v, RowRead& x) const {
    std::string& reason = x.reason;
    const std::string column = "column " + inQuotes(c.heading) + ": " + inQuotes(cell);
    int decimals = 0;
    if (!quantityText(cell, v, decimals)) {
      // The sign is taken off and the rest tried again, to tell a negative number from text: "-3"
      // is negative, "-x" is not a number.
      Currency ignored;
      reason = column + (cell[0] == '-' && quantityText(cell.substr(1), ignored, decimals) ? " is negative"
                                                                                          : " is not a number");
      return false;
    }
    // Hits have no play type of their own here and go as 0: whole numbers, with no weekly limit
    // until settle has made singles of them.
    const int t = c.role == ColumnRole::Hits ? 0 : c.playType;
    const int allowed = t == 0 || c.outs ? 0 : PointRuleDecimals(t);
    // The decimal is a count of thirds, so it may be 0, 1 or 2: "6.2" passes, "6.3" fails for a
    // fraction above .2 and "6.25" for its second decimal.
    if (t == play_type::InningsPitched && !c.outs &&
        (decimals > 1 || (v.units() % Currency::kScale) > 2 * Currency::kScale / 10)) {
      reason = column + " is not innings and thirds (.1 or .2)";
      return false;
    }
    if (decimals > allowed) {
      reason = column + " is not a whole number";
      return false;
    }
    if (c.outs) {
      // Outs become innings and thirds: 20 outs give 20 / 3 = 6 and a remainder of 2, written as
      // 6.2.
      const int64_t outs = v.units() / Currency::kScale;
      v = Currency::fromInt(outs / 3) + Currency::fromUnits(outs % 3 * Currency::kScale / 10);
    }
    // Measured on the text with the decimals of its play type, so a whole number of ten digits is
    // refused instead of overrunning its field.
    if (v.fixed(t == 0 ? 0 : PointRuleDecimals(t)).size() > kQuantityWidth) {
      reason = column + " is too large for its " + std::to_string(kQuantityWidth) + " characters";
      return false;
    }
    if (t != 0 && beyondWeek(t, v)) {
      reason = column + " is more than the " + ShippedWeeklyLimits()[static_cast<size_t>(t)].fixed(0) +
               " a week can hold";
      x.beyond = true;
      return false;
    }
    return true;
  }

  bool beyondWeek(int playType, Currency v) const {
    // A limit of zero means the play type has none, and a quantity equal to its limit still
    // passes. The force option switches the limits off.
    const Currency most = ShippedWeeklyLimits()[static_cast<size_t>(playType)];
    return !options_.force && !most.isZero() && v > most;
  }

  // Whether the rows beside a total over teams (before or after it) are the same player's team
  // lines.
  static bool teamLinesBeside(const std::vector<RowRead>& reads, size_t i) {
    // Looks forward and then backward over neighbouring rows of the same name and stops at the
    // first other name. One row that is not a total is enough: for "2TM" followed by two team
    // lines the answer is true, for a lone "TOT" false.
    const std::vector<std::string>& name = reads[i].name.stored;
    for (size_t j = i + 1; j < reads.size() && reads[j].name.stored == name; ++j)
      if (!reads[j].total) return true;
    for (size_t j = i; j-- > 0 && reads[j].name.stored == name;)
      if (!reads[j].total) return true;
    return false;
  }

  int positionOfCode(const std::string& code) const {
    // Unset codes are passed over, so an empty text matches no position. The lowest number wins
    // where codes repeat.
    const std::string c = upper(code);
    for (int p = 1; p <= 18; ++p)
      if (!league_.positionCodes[static_cast<size_t>(p)].empty() &&
          upper(league_.positionCodes[static_cast<size_t>(p)]) == c)
        return p;
    return 0;
  }

  // The league position a written position stands for; 0 when none.
  int positionOf(const std::string& written) const {
    // Goes from the exact to the loose: the whole text as a league code, then the first position
    // written in it, then its variant spelling.
    if (const int p = positionOfCode(written)) return p;
    if (const int p = positionOfCode(FirstPositionOf(written))) return p;
    const std::string variant = PositionVariant(written);
    return variant.empty() ? 0 : positionOfCode(variant);
  }

  // Turns a row read into a player's line and merges it, or sets its reason.
  void settle(const FileRead& file, RowRead& x) {
    const bool pitching = file.columns.pitching();
    // The accent-free name is tried first, and the displayed name only when that finds nobody.
    std::vector<const KnownPlayer*> known = matching_.find(x.match);
    if (known.empty()) known = matching_.find(x.name.stored);
    const Team* t = nullptr;
    const bool teamRead = !x.teamText.empty() && !x.total;
    if (teamRead) {
      if (const auto found = byTeam_.find(teamKey(x.teamText)); found != byTeam_.end()) t = &teams_[found->second];
      // An unknown team refuses the row here only if the name is unknown too. For a known name the
      // decision waits until the position is settled.
      if (!t && known.empty()) {
        x.reason = "unknown team " + inQuotes(x.teamText);
        return;
      }
    }
    DownloadPlayer d;
    // The position is looked up only when one is written; otherwise d.position keeps its default
    // and the player file decides below.
    const bool unknownPosition = !x.positionText.empty() && (d.position = positionOf(x.positionText)) == 0;
    if (d.position == 0) {
      // Without a position the player file says which of the name's players this is: his
      // pitcher's record in a pitching file (a pitcher all the same when he has none), his
      // lowest other position in any other.
      int preferred = 0, lowest = 0;
      // For a name known at positions 1 and 7, a pitching file takes 1 and another file 7. Known
      // at 1 alone, a batting file finds no preferred position and falls back on the lowest, 1.
      for (const KnownPlayer* k : known) {
        if ((pitching ? k->position == 1 : k->position != 1) && (preferred == 0 || k->position < preferred))
          preferred = k->position;
        if (lowest == 0 || k->position < lowest) lowest = k->position;
      }
      d.position = preferred ? preferred : pitching ? 1 : lowest;
    }
    // The list of readings has an entry here: readText refuses a row with none, and refused rows
    // are not settled.
    const std::string& written = x.name.stored.front();
    if (d.position == 0) {
      x.reason = unknownPosition ? "unknown position " + inQuotes(x.positionText)
                                 : "no position (\"Pos\") and " + inQuotes(written) + " is not in the player file";
      return;
    }
    const KnownPlayer* player = nullptr;
    int atPosition = 0;
    for (const KnownPlayer* k : known)
      if (k->position == d.position) atPosition += 1, player = player ? player : k;
    // The player file's spelling is preferred, even from his record at another position, so that
    // rows written differently meet under one key in merge.
    d.name = player ? player->name : !known.empty() ? known.front()->name : written;
    d.positionCode = league_.positionCodes[static_cast<size_t>(d.position)];
    // Notes count only for a row kept.
    std::vector<std::pair<int*, std::string>> notes;
    if (unknownPosition)
      notes.emplace_back(&out_.positionsFromPlayerFile, "position " + inQuotes(x.positionText) +
                                                           " unknown: the player file's " + inQuotes(d.positionCode) +
                                                           " taken");
    if (teamRead && !t) {
      // The player file's team can stand in only when exactly one player has this name and
      // position; with two it would not be clear whose team to take. The count of one also means
      // that player is set below.
      if (atPosition != 1) {
        x.reason = "unknown team " + inQuotes(x.teamText);
        return;
      }
      // An unknown team of the one player the name finds: the player file's team.
      notes.emplace_back(&out_.teamsFromPlayerFile,
                         "team " + inQuotes(x.teamText) + " unknown: the player file's " + inQuotes(player->team) + " taken");
    }
    const bool leagueRead = !x.leagueText.empty() && !x.total;
    if (leagueRead && x.leagueText != "AL" && x.leagueText != "NL") {
      x.reason = "league " + inQuotes(x.leagueText) + " is not AL or NL";
      return;
    }
    if (x.haveHits) {
      using namespace play_type;
      // With 10 hits, 2 doubles, 1 triple and 1 home run, 10 - 2 - 1 - 1 leaves 6 singles. Empty
      // columns count as zero.
      const Currency singles = x.hits - x.q[Doubles] - x.q[Triples] - x.q[HomeRuns];
      if (singles < Currency()) {
        x.reason = "fewer hits (H) than doubles, triples and home runs";
        return;
      }
      x.q[Singles] = singles;
      // quantity does not check hits against a limit, so the singles made from them are checked
      // here.
      if (beyondWeek(Singles, singles)) {
        x.reason = "its " + singles.fixed(0) + " singles (H less 2B, 3B and HR) are more than the " +
                   ShippedWeeklyLimits()[Singles].fixed(0) + " a week can hold";
        x.beyond = true;
        return;
      }
    }
    if (t) d.team = t->name, d.teamCode = t->code, d.league = t->league;
    // A league written in the row goes before the one that came with the team.
    if (leagueRead) d.league = x.leagueText;
    if (d.team.empty() && player) {
      // A known player's team and league come from the player file.
      d.team = player->team, d.teamCode = player->teamCode;
      if (d.league.empty()) d.league = player->league;
    }
    if (!player && known.empty() && x.name.cut)
      notes.emplace_back(&out_.namesCut, "the name is longer than the player file's " +
                                             std::to_string(kPlayerNameWidth) + " characters: " + inQuotes(d.name) +
                                             " kept");
    // A pitcher's strikeouts are the ones he threw: his own at bats never add to them.
    if (!pitching && d.position == 1) x.q[play_type::Strikeouts] = Currency();
    // Has to come before the notes are stored: merge may still refuse the row, and its notes are
    // then dropped with it.
    merge(d, x);
    if (!x.reason.empty()) return;
    for (auto& [count, note] : notes) {
      ++*count;
      out_.notes.push_back(file.name + " line " + std::to_string(x.line) + ": " + note);
    }
  }

  void merge(const DownloadPlayer& d, RowRead& x) {
    // The position is part of the key, so one player's pitching and batting lines stay separate
    // records.
    const std::string key = d.name + '\n' + std::to_string(d.position);
    const auto at = players_.find(key);
    PlayAmounts sum = x.q;
    if (at != players_.end()) {
      for (int t = 1; t <= kPlayTypes; ++t) {
        const size_t i = static_cast<size_t>(t);
        // Innings cannot be added as plain decimals, because .1 and .2 are thirds: 5.2 and 1.2
        // make 7.1, not 6.4.
        sum[i] = t == play_type::InningsPitched ? AddInnings(at->second.quantities[i], x.q[i])
                                                : at->second.quantities[i] + x.q[i];
        // The limit is tested on the sum, but only for statistics this row adds to. Returning here
        // leaves the stored sums as they were, since sum is a copy.
        if (!x.q[i].isZero() && beyondWeek(t, sum[i])) {
          x.reason = "with the player's rows before it, " + sum[i].fixed(PointRuleDecimals(t)) + " " +
                     league_.playTypeNames[i] + " are more than the " + ShippedWeeklyLimits()[i].fixed(0) +
                     " a week can hold";
          x.beyond = true;
          return;
        }
      }
    }
    auto [it, fresh] = players_.try_emplace(key);
    Player& p = it->second;
    if (fresh) {
      order_.push_back(key);
      // The first row settles who the player is; later rows only fill in a team and league that
      // were still empty.
      p.data = d;
    } else if (p.data.team.empty()) {
      p.data.team = d.team, p.data.teamCode = d.teamCode;
      if (p.data.league.empty()) p.data.league = d.league;
    }
    p.quantities = sum;
  }

  RecordStore& store_;
  const LeagueState& league_;
  const StatisticsImportOptions& options_;
  StatisticsImport& out_;
  PlayerMatching matching_;
  std::vector<Team> teams_;
  std::unordered_map<std::string, size_t> byTeam_;    // by teamKey of codes, names and variants
  std::unordered_map<std::string, std::string> people_;  // a People file's "Last, First" by playerID
  std::map<std::string, Player> players_;
  // The keys of players_ in order of first appearance.
  std::vector<std::string> order_;
};
}  // namespace

StatisticsImport ConvertStatisticsCsv(RecordStore& store, const LeagueState& league,
                                      const std::vector<CsvSource>& files, const StatisticsImportOptions& options) {
  StatisticsImport out;
  // Players and teams looked up in files that could not be read would be taken as unknown.
  const ReadFaultWatch faults(store);
  Converter c(store, league, options, out);
  // Wrapped in a lambda so that each early return still reaches the test for read faults below.
  auto converted = [&] {
    std::vector<FileRead> read(files.size());
    if (!c.teams() || faults.met()) return;
    for (size_t i = 0; i < files.size(); ++i)
      if (!c.read(files[i], read[i]) || faults.met()) return;
    for (const FileRead& f : read)
      if ((f.columns.kind != StatisticsFileKind::People && !c.rows(f)) || faults.met()) return;
    c.finish();
  };
  converted();
  // A read fault overrides the outcome: the records are dropped and the message replaced, since
  // names may have been looked up in files read only in part.
  if (faults.met()) {
    out.records.clear();
    out.error = "the league's player or team file could not be read";
  }
  return out;
}

StatisticsImport ImportStatisticsCsv(RecordStore& store, const LeagueState& league,
                                     const std::vector<std::string>& paths, const StatisticsImportOptions& options) {
  std::vector<CsvSource> files;
  for (const std::string& path : paths) {
    // Messages name the file without its folder.
    CsvSource file{std::filesystem::path(path).filename().string(), ""};
    // Regular files of a bounded size only: a pipe would wait for ever, /dev/zero never end.
    if (std::string why; !ReadInputFile(path, file.text, why)) {
      // One unreadable file ends the import before any is converted, so no week is made from part
      // of the files.
      StatisticsImport failed;
      failed.error = "cannot read " + file.name + ": " + why;
      return failed;
    }
    files.push_back(std::move(file));
  }
  return ConvertStatisticsCsv(store, league, files, options);
}

// Gives the reason the week's file may not be written, or an empty text when it may.
std::string StatisticsFileInTheWay(const RecordStore& store, int week, bool replace) {
  std::error_code ec;
  if (replace || !std::filesystem::exists(DownloadFilePath(store, week), ec)) return "";
  return DownloadFileName(week) + " is there already (--replace replaces it)";
}

bool WriteWeekStatistics(RecordStore& store, int week, const std::vector<std::string>& records,
                         bool replace, std::string& message) {
  const std::string path = DownloadFilePath(store, week);
  std::error_code ec;
  // Checked before the staged file is written, so a refusal leaves the folder untouched.
  if (message = StatisticsFileInTheWay(store, week, replace); !message.empty()) return false;
  // Written whole under a staged name, synced, and renamed over the old file as a step of the
  // store: cut off before the step's entry, the next start removes the staged file and the old
  // statistics stay; after it, the next start completes the rename.
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string staged = name + kStagedSuffix;
  int st = WriteDownloadFile(store.path(staged), records);
  if (st == 0) {
    StoreStep step(store);
    // The rename and the commit both have to succeed; either failure is reported as a write fault
    // and goes through the clean-up below.
    if (!store.renameLeagueFile(staged, name) || !step.commit()) st = status::WriteFault;
  }
  if (st != 0) {
    // The error code is ignored on purpose: the staged file may not exist, and the message should
    // carry the first failure.
    std::filesystem::remove(store.path(staged), ec);
    message = "cannot write " + DownloadFileName(week) + " (error " + std::to_string(quotedStatus(st)) +
              (st == status::DiskFull ? ": the disk is full)" : ")");
    return false;
  }
  return true;
}

std::vector<std::string> StatisticsImportCounts(const StatisticsImport& r) {
  std::vector<std::string> lines = {"Rows read: " + std::to_string(r.rowsRead),
                                    "Players written: " + std::to_string(r.playersWritten),
                                    "Players unknown to the player file: " + std::to_string(r.unknownPlayers),
                                    "Rows refused: " + std::to_string(r.rowsRefused)};
  // The first four counts appear even at zero; those added here appear only above it.
  auto add = [&](int n, const char* what) {
    if (n > 0) lines.push_back(what + std::to_string(n));
  };
  add(r.rowsBeyondLimits, "  of them beyond what a week holds: ");
  add(r.rowsSkipped, "Rows skipped (blank, headings, totals): ");
  add(r.positionsFromPlayerFile, "Positions unknown, the player file's taken: ");
  add(r.teamsFromPlayerFile, "Teams unknown, the player file's taken: ");
  add(r.namesCut, "Names cut to the name field: ");
  if (!r.windows1252.empty()) {
    std::string files;
    for (const std::string& f : r.windows1252) files += (files.empty() ? "" : ", ") + f;
    lines.push_back("Read as Windows-1252, not being UTF-8: " + files);
  }
  return lines;
}

}  // namespace pn
