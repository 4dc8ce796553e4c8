#include "league/statistics_csv.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <span>
#include <sstream>

#include "league/download_record.h"
#include "league/league_files.h"
#include "league/players.h"
#include "league/point_rules.h"
#include "league/week_play.h"
#include "platform/cp437.h"
#include "platform/csv.h"
#include "platform/input_file.h"
#include "platform/status.h"
#include "platform/text.h"
#include "store/step_journal.h"
#include "store/store_step.h"

namespace pn {
namespace {
constexpr size_t kQuantityWidth = 9;  // a week-play quantity field

enum class Role { Ignored, Name, Team, League, Position, PlayType, Hits, Derived };
struct Column {
  Role role = Role::Ignored;
  int playType = 0;
  std::string header;  // as written
};

struct Abbreviation {
  const char* text;
  int playType;
};
// The abbreviations of the usual statistics exports, by the kind of file.
constexpr Abbreviation kPitching[] = {{"IP", 1}, {"SO", 2}, {"K", 2},   {"BB", 3},  {"SV", 4},
                                      {"W", 5},  {"L", 6},  {"H", 7},   {"SHO", 8}, {"CG", 10},
                                      {"ER", 11}, {"NH", 12}};
constexpr Abbreviation kBatting[] = {{"AB", 16}, {"1B", 17}, {"2B", 18},  {"3B", 19},
                                     {"HR", 20}, {"GSL", 21}, {"SB", 22}, {"BB", 23},
                                     {"RBI", 24}, {"R", 25},  {"E", 26}};

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

bool isSuffix(std::string word) {
  word = upper(word);
  if (!word.empty() && word.back() == '.') word.pop_back();
  return word == "JR" || word == "SR" || word == "II" || word == "III" || word == "IV" || word == "V";
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string joined(const std::vector<std::string>& w, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += (out.empty() ? "" : " ") + w[i];
  return out;
}

// A quantity as written: digits with at most one decimal point ("1e308", "inf", "0x10" and a
// minus sign are not). False for anything else.
bool quantityText(const std::string& text, Currency& value, int& decimals) {
  if (!IsPlainDecimal(text) || text.find_first_of(" -") != std::string::npos) return false;
  const size_t point = text.find('.');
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

struct Player {
  DownloadPlayer data;
  PlayAmounts quantities{};
};

class Converter {
 public:
  Converter(RecordStore& store, const LeagueState& league, StatisticsImport& out)
      : store_(store), league_(league), out_(out) {
    TeamFile teams(store, TeamIndex::Name);
    TeamRecord t;
    for (Found f = teams.first(TeamIndex::Name); f.found; f = teams.next(TeamIndex::Name))
      if (teams.read(f.record, t) && t.flag != "~") teams_.push_back({t.code, t.name, t.league});
  }

  bool file(const CsvSource& source) {
    std::vector<CsvRow> rows;
    std::string error;
    if (!ParseCsv(source.text, rows, error)) return fail(source.name + " " + error);
    if (rows.empty()) return fail(source.name + " holds no header row");
    const std::vector<std::string>& header = rows.front().cells;
    if (std::string twice = repeatedColumn(header); !twice.empty()) return fail(source.name + " " + twice);
    const bool pitching = std::any_of(header.begin(), header.end(), [&](const std::string& h) {
      return upper(trimBlanks(h)) == "IP" || nameOfPlayType(h) == play_type::InningsPitched;
    });
    std::vector<Column> columns = mapColumns(header, pitching);
    if (std::none_of(columns.begin(), columns.end(), [](const Column& c) { return c.role == Role::Name; })) return fail(source.name + " has no \"Name\" or \"Player\" column");
    std::string ignored;
    for (const Column& c : columns)
      if (c.role == Role::Ignored || c.role == Role::Derived)
        ignored += (ignored.empty() ? "" : ", ") + (c.header.empty() ? std::string("(no heading)") : c.header);
    if (!ignored.empty()) out_.ignored.push_back(source.name + ": " + ignored);
    for (size_t r = 1; r < rows.size(); ++r) {
      if (rows[r].cells == header) continue;  // a heading repeated down the page
      ++out_.rowsRead;
      std::string reason;
      // A row cut short would post blanks for the statistics it lacks.
      if (rows[r].cells.size() < header.size()) {
        reason = "it has " + std::to_string(rows[r].cells.size()) + " fields, its header " +
                 std::to_string(header.size());
      }
      if (!reason.empty() || !row(rows[r].cells, columns, pitching, reason)) {
        ++out_.rowsRefused;
        out_.refusals.push_back(source.name + " line " + std::to_string(rows[r].line) + ": " + reason);
      }
    }
    return true;
  }

  void finish() {
    for (const auto& key : order_) {
      Player& p = players_[key];
      PLAYAMNT(p.quantities);
      out_.records.push_back(DownloadRecord(store_, p.data, p.quantities));
      ++out_.playersWritten;
      if (!FindPlayer(store_, p.data.name, p.data.position).found) ++out_.unknownPlayers;
    }
  }

 private:
  bool fail(const std::string& message) {
    out_.error = message;
    return false;
  }

  // Two columns of one heading (letter case and blanks aside): which one a row's value came
  // from would be a guess. "has two columns "Name": 1 and 3"; empty when none. Columns without
  // a heading are ignored and may be many.
  static std::string repeatedColumn(const std::vector<std::string>& header) {
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < header.size(); ++i) {
      const std::string h = upper(trimBlanks(header[i]));
      if (h.empty()) continue;
      const auto [at, fresh] = first.try_emplace(h, i);
      if (!fresh)
        return "has two columns " + inQuotes(trimBlanks(header[i])) + ": " + std::to_string(at->second + 1) +
               " and " + std::to_string(i + 1);
    }
    return "";
  }

  // The play type whose current name the heading is, 0 when none.
  int nameOfPlayType(const std::string& heading) const {
    const std::string h = upper(trimBlanks(heading));
    for (int t = 1; t <= kPlayTypes && !h.empty(); ++t)
      if (!league_.playTypeNames[static_cast<size_t>(t)].empty() &&
          upper(trimBlanks(league_.playTypeNames[static_cast<size_t>(t)])) == h)
        return t;
    return 0;
  }

  std::vector<Column> mapColumns(const std::vector<std::string>& header, bool pitching) const {
    std::vector<Column> columns;
    std::vector<bool> taken(kPlayTypes + 1, false);
    bool singles = false;
    for (const std::string& written : header) {
      Column c;
      c.header = trimBlanks(written);
      const std::string h = upper(c.header);
      int t = nameOfPlayType(c.header);
      if (t == 0) {
        for (const Abbreviation& a : pitching ? std::span<const Abbreviation>(kPitching)
                                                       : std::span<const Abbreviation>(kBatting))
          if (h == a.text) t = a.playType;
      }
      if (h == "NAME" || h == "PLAYER") c.role = Role::Name;
      else if (h == "TEAM" || h == "TM") c.role = Role::Team;
      else if (h == "LG") c.role = Role::League;
      else if (h == "POS") c.role = Role::Position;
      else if (h == "ERA" || h == "AVG" || t == play_type::EarnedRunAverage || t == play_type::BattingAverage)
        c.role = Role::Derived;
      else if (t != 0 && !taken[static_cast<size_t>(t)]) {
        c.role = Role::PlayType;
        c.playType = t;
        taken[static_cast<size_t>(t)] = true;
        singles |= t == play_type::Singles;
      } else if (!pitching && h == "H") {
        c.role = Role::Hits;
      }
      columns.push_back(c);
    }
    // Hits only count where they give the singles.
    if (singles)
      for (Column& c : columns)
        if (c.role == Role::Hits) c.role = Role::Ignored;
    return columns;
  }

  const Team* team(const std::string& written) const {
    const std::string w = upper(written);
    for (const Team& t : teams_)
      if (upper(t.name) == w || upper(t.code) == w) return &t;
    return nullptr;
  }

  int positionOfCode(const std::string& code) const {
    const std::string c = upper(code);
    for (int p = 1; p <= 18; ++p)
      if (!league_.positionCodes[static_cast<size_t>(p)].empty() &&
          upper(league_.positionCodes[static_cast<size_t>(p)]) == c)
        return p;
    return 0;
  }

  // The player file's positions of the name (index 7 walks a name's positions together).
  std::vector<int> positionsOf(const std::string& name) {
    std::vector<int> found;
    PlayerFile players(store_, PlayerIndex::NamePosition);
    const std::string prefix = player_key::NamePosition(store_, name);
    PlayerRecord p;
    for (Found f = players.seek(PlayerIndex::NamePosition, prefix);
         f.found && f.key.compare(0, prefix.size(), prefix) == 0; f = players.next(PlayerIndex::NamePosition))
      if (players.read(f.record, p)) found.push_back(p.position());
    return found;
  }

  bool row(const std::vector<std::string>& cells, const std::vector<Column>& columns, bool pitching,
           std::string& reason) {
    DownloadPlayer d;
    PlayAmounts q{};
    std::string teamText, leagueText, positionText;
    Currency hits;
    bool haveHits = false;
    for (size_t i = 0; i < columns.size(); ++i) {
      const Column& c = columns[i];
      if (c.role == Role::Ignored || c.role == Role::Derived) continue;
      std::string cell, bad;
      if (!utf8ToCp437(trimBlanks(i < cells.size() ? cells[i] : ""), cell, bad)) {
        reason = "column " + inQuotes(c.header) + " has " + inQuotes(bad) +
                 ", which the system's code page (437) cannot hold";
        return false;
      }
      cell = trimBlanks(cell);
      switch (c.role) {
        case Role::Name: d.name = cell.empty() ? "" : StatisticsPlayerName(cell); break;
        case Role::Team: teamText = cell; break;
        case Role::League: leagueText = upper(cell); break;
        case Role::Position: positionText = cell; break;
        case Role::PlayType:
        case Role::Hits: {
          if (cell.empty()) break;
          Currency v;
          int decimals = 0;
          if (!quantityText(cell, v, decimals)) {
            reason = "column " + inQuotes(c.header) + ": " + inQuotes(cell) + " is not a number";
            return false;
          }
          const int t = c.role == Role::Hits ? 0 : c.playType;
          const int allowed = t == 0 ? 0 : PointRuleDecimals(t);
          if (decimals > allowed) {
            reason = "column " + inQuotes(c.header) + ": " + inQuotes(cell) + " is not a whole number";
            return false;
          }
          if (t == play_type::InningsPitched && (v.units() % Currency::kScale) > 2000) {
            reason = "column " + inQuotes(c.header) + ": " + inQuotes(cell) +
                     " is not innings and thirds (.1 or .2)";
            return false;
          }
          if (v.fixed(allowed).size() > kQuantityWidth) {
            reason = "column " + inQuotes(c.header) + ": " + inQuotes(cell) + " is too large for its " +
                     std::to_string(kQuantityWidth) + " characters";
            return false;
          }
          if (t == 0) hits = v, haveHits = true;
          else q[static_cast<size_t>(t)] = v;
          break;
        }
        default: break;
      }
    }
    if (d.name.empty()) {
      reason = "no name";
      return false;
    }
    const Team* t = nullptr;
    if (!teamText.empty() && !(t = team(teamText))) {
      reason = "unknown team " + inQuotes(teamText);
      return false;
    }
    if (!leagueText.empty() && leagueText != "AL" && leagueText != "NL") {
      reason = "league " + inQuotes(leagueText) + " is not AL or NL";
      return false;
    }
    if (!positionText.empty()) {
      d.position = positionOfCode(positionText);
      if (d.position == 0) {
        reason = "unknown position " + inQuotes(positionText);
        return false;
      }
    } else {
      // Without a position the player file says which of the name's players this is.
      const std::vector<int> known = positionsOf(d.name);
      for (int p : known)
        if (d.position == 0 && (pitching ? p == 1 : p != 1)) d.position = p;
      if (d.position == 0 && pitching) d.position = 1;
      if (d.position == 0 && !known.empty()) d.position = known.front();
      if (d.position == 0) {
        reason = "no position (\"Pos\") and " + inQuotes(d.name) + " is not in the player file";
        return false;
      }
    }
    if (haveHits) {
      using namespace play_type;
      const Currency singles = hits - q[Doubles] - q[Triples] - q[HomeRuns];
      if (singles < Currency()) {
        reason = "fewer hits (H) than doubles, triples and home runs";
        return false;
      }
      q[Singles] = singles;
    }
    d.positionCode = league_.positionCodes[static_cast<size_t>(d.position)];
    if (t) d.team = t->name, d.teamCode = t->code, d.league = t->league;
    if (!leagueText.empty()) d.league = leagueText;
    if (d.team.empty()) {
      // A known player's team and league come from the player file.
      if (const Found f = FindPlayer(store_, d.name, d.position); f.found) {
        PlayerFile players(store_, PlayerIndex::NamePosition);
        PlayerRecord p;
        if (players.read(f.record, p)) {
          d.team = p.team, d.teamCode = p.teamCode;
          if (d.league.empty()) d.league = p.league;
        }
      }
    }
    merge(d, q);
    return true;
  }

  void merge(const DownloadPlayer& d, const PlayAmounts& q) {
    const std::string key = d.name + '\n' + std::to_string(d.position);
    auto [it, fresh] = players_.try_emplace(key);
    Player& p = it->second;
    if (fresh) {
      order_.push_back(key);
      p.data = d;
    } else if (p.data.team.empty()) {
      p.data.team = d.team, p.data.teamCode = d.teamCode;
      if (p.data.league.empty()) p.data.league = d.league;
    }
    for (int t = 1; t <= kPlayTypes; ++t) {
      const size_t i = static_cast<size_t>(t);
      p.quantities[i] = t == play_type::InningsPitched ? AddInnings(p.quantities[i], q[i])
                                                       : p.quantities[i] + q[i];
    }
  }

  RecordStore& store_;
  const LeagueState& league_;
  StatisticsImport& out_;
  std::vector<Team> teams_;
  std::map<std::string, Player> players_;
  std::vector<std::string> order_;
};
}  // namespace

std::string StatisticsPlayerName(const std::string& written) {
  std::string last, first;
  const size_t comma = written.find(',');
  if (comma != std::string::npos) {
    last = joined(words(written.substr(0, comma)), 0, words(written.substr(0, comma)).size());
    std::vector<std::string> rest = words(written.substr(comma + 1));
    // "Griffey, Ken Jr.": the suffix belongs to the last name.
    if (rest.size() > 1 && isSuffix(rest.back())) {
      last += " " + rest.back();
      rest.pop_back();
    }
    first = joined(rest, 0, rest.size());
  } else {
    const std::vector<std::string> w = words(written);
    if (w.empty()) return "";
    size_t lastFrom = w.size() - 1;
    if (w.size() > 2 && isSuffix(w.back())) lastFrom = w.size() - 2;
    last = joined(w, lastFrom, w.size());
    first = joined(w, 0, lastFrom);
  }
  return PlayerName(upper(last), first.empty() ? "" : CapitalisedFirstName(first));
}

StatisticsImport ConvertStatisticsCsv(RecordStore& store, const LeagueState& league,
                                      const std::vector<CsvSource>& files) {
  StatisticsImport out;
  // Players and teams looked up in files that could not be read would be taken as unknown.
  const ReadFaultWatch faults(store);
  Converter c(store, league, out);
  bool read = true;
  for (const CsvSource& f : files)
    if (!(read = c.file(f) && !faults.met())) break;
  if (read) c.finish();
  if (faults.met()) {
    out.records.clear();
    out.error = "the league's player or team file could not be read";
  }
  return out;
}

StatisticsImport ImportStatisticsCsv(RecordStore& store, const LeagueState& league,
                                     const std::vector<std::string>& paths) {
  std::vector<CsvSource> files;
  for (const std::string& path : paths) {
    CsvSource file{std::filesystem::path(path).filename().string(), ""};
    // Regular files of a bounded size only: a pipe would wait for ever, /dev/zero never end.
    if (std::string why; !ReadInputFile(path, file.text, why)) {
      StatisticsImport failed;
      failed.error = "cannot read " + file.name + ": " + why;
      return failed;
    }
    files.push_back(std::move(file));
  }
  return ConvertStatisticsCsv(store, league, files);
}

bool WriteWeekStatistics(RecordStore& store, int week, const std::vector<std::string>& records,
                         bool replace, std::string& message) {
  const std::string path = DownloadFilePath(store, week);
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !replace) {
    message = DownloadFileName(week) + " is there already (--replace replaces it)";
    return false;
  }
  // Written whole under a staged name, synced, and renamed over the old file as a step of the
  // store: cut off before the step's entry, the next start removes the staged file and the old
  // statistics stay; after it, the next start completes the rename.
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string staged = name + kStagedSuffix;
  int st = WriteDownloadFile(store.path(staged), records);
  if (st == 0) {
    StoreStep step(store);
    if (!store.renameLeagueFile(staged, name) || !step.commit()) st = status::WriteFault;
  }
  if (st != 0) {
    std::filesystem::remove(store.path(staged), ec);
    message = "cannot write " + DownloadFileName(week) + " (error " + std::to_string(quotedStatus(st)) +
              (st == status::DiskFull ? ": the disk is full)" : ")");
    return false;
  }
  return true;
}

std::vector<std::string> StatisticsImportCounts(const StatisticsImport& r) {
  return {"Rows read: " + std::to_string(r.rowsRead),
          "Players written: " + std::to_string(r.playersWritten),
          "Players unknown to the player file: " + std::to_string(r.unknownPlayers),
          "Rows refused: " + std::to_string(r.rowsRefused)};
}

}  // namespace pn
