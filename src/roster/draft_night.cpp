/*
 * Runs the draft on a screen of two panes, available players on one side and a franchise's roster
 * on the other. Drafting goes either by round, where the current pick decides whose roster is
 * shown, or franchise by franchise as the user chooses. Both ways set the franchise first and then
 * enter the same key loop, which drafts, de-selects, edits and deletes. The current franchise and
 * the tallies are shared by these steps, so the tallies must be loaded and the panes set up before
 * either method starts.
 */
#include "roster/draft_night.h"

#include <algorithm>
#include <vector>

#include "league/franchise_balance.h"
#include "league/league_files.h"
#include "league/players.h"
#include "league/roster.h"
#include "league/roster_moves.h"
#include "league/settings.h"
#include "roster/draft_order.h"
#include "roster/roster_area.h"
#include "roster/roster_panes.h"
#include "session/session.h"
#include "setup/player_editor.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"
#include "store/store_step.h"

namespace pn {
namespace {

// Help topics; the method menu shows topic 1 or 2, its highlighted option.
namespace topic {
constexpr int FranchiseMenu = 3, Available = 4, Franchise = 5,
              Drafted = 6;
}

constexpr const char* kTitle = "DRAFT NIGHT";
constexpr const char* kImbalance =
    "There is an Imbalance of Drafted Players Amoung the Franchises.!"
    "If you are using the Franchise Method to set up the Drafted Players,!"
    "we suggest you Continue Using That Method.!"
    "Otherwise the Current Round and Current Pick will be set to 1,!"
    "and will Increment as you Select Players.";
// The three texts share one row and must not overlap: the round takes 16 characters from column 13
// (to 28), the money 19 from column 31 (to 49), and the pick starts at 53.
constexpr int kRoundRow = 7, kRoundCol = 13, kMoneyCol = 31, kPickCol = 53;
constexpr int kMenuColours = 4;
constexpr int kDraftedRows = 12;

// Two digits a key, in the order named; F5 is 63 in both lists. A key that work() handles beyond
// Enter has to be listed here for its pane.
constexpr const char* kPlayerKeys = "83826263";  // Del, Ins, F4, F5
constexpr const char* kRosterKeys = "63";        // F5

class DraftNight {
 public:
  explicit DraftNight(Session& s)
      : s_(s), serpentine_(s.league.draftOrder == "2"), panes_(s, available_, roster_) {}
  void run();

 private:
  bool seasonUnderWay();
  int chooseMethod();
  void byRound();
  void byFranchise(bool underWay);
  void work();
  void setUpPanes();
  void setFranchise(int franchise);
  void showRoundAndPick();
  void showMoney();
  bool draft(int32_t record);
  void afterPick();
  void deselect(int32_t playRecord);
  void deletePlayer(int32_t record);
  void editPlayerOfPlay(int32_t playRecord);
  void showDrafted();
  RosterWork rosterWork() { return RosterWork{s_.store, s_.dialogs, s_.league, s_.system}; }

  Session& s_;
  const bool serpentine_;
  // 0 until a method is chosen, then 1 by round or 2 by franchise. It also decides what the ESC
  // label says.
  int method_ = 0;
  RosterTallies tallies_;
  // Used by method 1; its pick is the number of the franchise whose turn it is.
  RoundAndPick at_;
  int franchise_ = 0;
  int nextOffered_ = 1;
  std::string lastName_;  // the player drafted last, for Reverse Pick
  int lastPosition_ = 0;
  RosterPane available_, roster_;
  // Declared after the two panes because it is constructed from them; it works on these same
  // objects, so setUpPanes can refill them in place.
  RosterPanes panes_;
};

// The season counts as under way once a play record exists for week 2. The seek may stop at a
// later key, so the start of the key is compared as well.
bool DraftNight::seasonUnderWay() {
  PlayFile plays(s_.store, PlayIndex::WeekFranchiseStatusName);
  const std::string week2 = play_key::WeekFranchiseStatusName(s_.store, 2);
  const Found f = plays.seek(PlayIndex::WeekFranchiseStatusName, week2);
  return f.found && f.key.compare(0, week2.size(), week2) == 0;
}

int DraftNight::chooseMethod() {
  // Coming back to the menu highlights the method used last; the first time it is method 1.
  int current = method_ == 0 ? 1 : method_;
  const int c = s_.ui.optionMenu(
      "Select Drafting Method",
      {"A!Method 1 - Draft by Round", "B!Method 2 - Draft by Franchise"}, 1, 0, kMenuColours,
      current, "", "F1=Help!ESC=Main Menu!");
  return c == 1 || c == 2 ? c : 0;
}

void DraftNight::setUpPanes() {
  const std::string& leagues = s_.league.draftLeagues;
  // When the league drafts from one major league, the indexes that begin with the league are used
  // and the prefix becomes "AL0" or "NL0"; otherwise it is "0" on the indexes without it. Prefix
  // and indexes must change together, or the pane would look for keys that its index does not
  // hold.
  const bool one = leagues == "A" || leagues == "N";
  available_ = RosterPane{};
  available_.slot = slot::PlayerFile;
  available_.title = "Available Players";
  available_.heading = "Player!PN!MLB Team";
  available_.fields = "020304";
  available_.widths = "200210";
  available_.prefix = one ? std::string(leagues == "A" ? "AL" : "NL") + "0" : "0";
  auto k = [&](PlayerIndex league, PlayerIndex both) { return IndexNumber(one ? league : both); };
  available_.orders = {
      {k(PlayerIndex::LeagueDraftedName, PlayerIndex::DraftedName), "Enter Player Name To Find", true},
      {k(PlayerIndex::LeagueDraftedPosition, PlayerIndex::DraftedPosition), ""},
      {k(PlayerIndex::LeagueDraftedTeam, PlayerIndex::DraftedTeam), "Enter Player Team To Find"}};
  const std::string esc = method_ == 1 ? "ESC=Menu" : "ESC=Select Franchise";
  available_.keyLines = {EnterLabel("=Draft Player!DELETE=Delete Player!INSERT=New Player"),
                         esc + "!F4=Show Drafted Players!F5=Change Player",
                         std::string("F9=Sort Order!F10=Search!") + kRightSymbol + "=Fran Window"};
  available_.extraKeys = kPlayerKeys;
  available_.helpTopic = topic::Available;
  available_.startKey = available_.prefix;

  roster_ = RosterPane{};
  roster_.slot = slot::PlayFile;
  roster_.heading = "Player!PN!Team";
  roster_.fields = "020310";
  roster_.widths = "200204";
  roster_.orders = {{IndexNumber(PlayIndex::WeekFranchiseName), "Enter Player Name To Find", true},
                    {IndexNumber(PlayIndex::WeekFranchisePosition), ""}};
  roster_.keyLines = {EnterLabel("=De-Select Player!F5=Edit Player!"),
                      std::string(kLeftSymbol) + "=Available Players!F9=Sort Order!F10=Search",
                      esc};
  roster_.extraKeys = kRosterKeys;
  roster_.helpTopic = topic::Franchise;
}

// The franchise window shows franchise f's roster of the current week.
void DraftNight::setFranchise(int f) {
  // Set before anything else, since showMoney, draft and the de-selecting steps all work on
  // franchise_. The prefix has to be in place before the panes are opened.
  franchise_ = f;
  roster_.title = FranchiseTitle(s_, f, "  ");
  panes_.setPrefix(roster_, play_key::WeekFranchiseName(s_.store, s_.league.currentWeekText, f));
  panes_.open();
  showMoney();
}

// With player values the franchise's money left sits between the round and the pick, so that
// what it can still afford is in sight at every pick.
void DraftNight::showMoney() {
  if (!s_.league.usePlayerValues || franchise_ == 0) return;
  const ReadFaultWatch faults(s_.store);
  // The number is padded to 8 characters so that a shorter balance wipes out the digits of a
  // longer one.
  const int64_t balance =
      FRANBAL(s_.store, s_.league.currentWeekText, franchise_).balance().whole();
  if (faults.met()) return;  // the store said why
  s_.ui.printAt(kRoundRow, kMoneyCol, "MONEY LEFT " + leftJustify(std::to_string(balance), 8),
                s_.ui.colour(Role::Text, 3));
}

void DraftNight::showRoundAndPick() {
  const uint8_t attr = s_.ui.colour(Role::Text, 3);
  s_.ui.printAt(kRoundRow, kRoundCol, "CURRENT ROUND " + leftJustify(std::to_string(at_.round), 2), attr);
  s_.ui.printAt(kRoundRow, kPickCol, "CURRENT PICK " + leftJustify(std::to_string(at_.pick), 2), attr);
}

// Enter on an available player: the money check, then the draft.
bool DraftNight::draft(int32_t record) {
  PlayerRecord player;
  if (!PlayerFile(s_.store).read(record, player)) return false;
  const ReadFaultWatch faults(s_.store);
  // The check comes before anything is written, so a refused player leaves the roster and the
  // tallies as they were.
  const std::string refusal = DraftMoneyRefusal(s_.store, s_.league, franchise_, player);
  if (faults.met()) return false;  // the balance could not be read (the store said so)
  if (!refusal.empty()) {
    s_.ui.errorBox(refusal, 2);
    return false;
  }
  if (!DraftPlayer(rosterWork(), tallies_, franchise_, record)) return false;
  // Kept only after the draft succeeded, because Reverse Pick finds the player again by name and
  // position.
  lastName_ = player.name;
  lastPosition_ = player.position();
  showMoney();
  return true;
}

// Method 1: F1 moves on to the next pick, F2 takes the pick back.
void DraftNight::afterPick() {
  panes_.refresh();
  s_.ui.keyLines(" ", " ", "F1=Next Pick!!F2=Reverse Pick");
  // Other keys are ignored, so each pick is either confirmed or taken back before the next.
  for (;;) {
    const UiKey k = s_.ui.readKey();
    if (k.is(key::F1)) {
      // Advance first: the display and the franchise shown both come from the new pick. In a
      // serpentine draft the direction is left to AdvancePick.
      AdvancePick(at_, s_.league.franchiseCount, serpentine_);
      showRoundAndPick();
      setFranchise(at_.pick);
      return;
    }
    if (k.is(key::F2)) {
      // at_ is not moved, so the same franchise picks again in the same round.
      UndraftPlayer(rosterWork(), tallies_, franchise_, lastName_, lastPosition_);
      showMoney();
      return;
    }
  }
}

void DraftNight::deselect(int32_t playRecord) {
  PlayRecord play;
  // The roster pane lists play records, while undrafting goes by name and position, so the record
  // is read first.
  if (PlayFile(s_.store).read(playRecord, play))
    UndraftPlayer(rosterWork(), tallies_, franchise_, play.name, play.position());
  showMoney();
}

void DraftNight::deletePlayer(int32_t record) {
  PlayerFile players(s_.store);
  PlayerRecord player;
  if (!players.read(record, player)) return;
  if (PlayerHasPlayRecords(s_.store, player.name, player.position()))
    s_.ui.errorBox("This player has scored points", 3);
  s_.ui.signal(1);
  // No is highlighted, and any result but the first choice, Yes, leaves the player in place.
  int current = 2;
  if (s_.ui.choiceBox("Delete " + player.name, "Yes!No", kMenuColours, current) != 1) return;
  // The step begins after the question is answered, and commit is reached only when erase has
  // worked; a failure of either gives the same message.
  StoreStep step(s_.store);  // the record, its keys and the free chain
  if (!players.erase(record) || !step.commit()) s_.ui.errorBox("The Player Could Not Be Deleted", 2);
}

void DraftNight::editPlayerOfPlay(int32_t playRecord) {
  PlayRecord play;
  if (!PlayFile(s_.store).read(playRecord, play)) return;
  // A play record number is no use to the player editor, so the player's own record is looked up
  // by name and position; if there is none, nothing opens.
  const Found p = FindPlayer(s_.store, play.name, play.position());
  if (p.found) EditPlayer(s_, p.record);
}

// F4: every player on a franchise this week, by franchise and position.
void DraftNight::showDrafted() {
  PlayFile plays(s_.store);
  TeamFile teams(s_.store);
  const std::string week = play_key::WeekFranchisePosition(s_.store, s_.league.currentWeekText);
  std::vector<std::string> rows;
  PlayRecord r;
  const ReadFaultWatch faults(s_.store);  // a list short of a player is not shown
  // The prefix holds just the week, so the walk passes through every franchise of it and ends at
  // the first key of another week. The index order gives the rows their order; nothing is sorted
  // here.
  for (Found f = plays.seek(PlayIndex::WeekFranchisePosition, week);
       f.found && f.key.compare(0, week.size(), week) == 0;
       f = plays.next(PlayIndex::WeekFranchisePosition)) {
    // r is reused from record to record, so a failed read must not use what is left in it: it
    // counts as franchise 0 and is skipped.
    const int franchise = plays.read(f.record, r) ? r.franchiseNumber() : 0;
    if (franchise < 1 || franchise > kMaxFranchises) continue;
    // The columns are 20, 2, 20 and 10 wide with a blank between them, 55 in all, which is the
    // column width given below; the heading's 21, 3 and 21 include those blanks.
    rows.push_back(
        leftJustify(trimRight(s_.league.franchiseNames[static_cast<size_t>(franchise)]), 20) + " " +
        leftJustify(r.positionCode, 2) + " " + leftJustify(r.name, 20) + " " +
        leftJustify(teams.nameForCode(r.teamCode), 10));
  }
  if (faults.met()) return;
  // With nobody drafted the window still opens, on one blank row.
  if (rows.empty()) rows.push_back("");
  ListOptions o;
  o.title = "Drafted Players";
  o.heading = leftJustify("Franchise", 21) + leftJustify("PN", 3) + leftJustify("Player", 21) +
              "MLB Team";
  o.visibleRows = kDraftedRows;
  o.columnWidth = 55;
  o.colourSet = kMenuColours;
  s_.league.helpTopic = topic::Drafted;
  s_.ui.listWindow(rows, o);
}

void DraftNight::work() {
  // Side 0 is the available players, the other side the roster. The same key can differ between
  // them: Enter drafts on one and de-selects on the other, and F5 edits the player directly or by
  // way of a play record.
  RunPanes(panes_, [this](int side, const PaneResult& r) {
    if (side == 0) {
      if (r.key == key::Enter) {
        // A refused or failed draft skips the next-pick question, so the turn stays where it is.
        // Method 2 has no turns and goes straight on.
        if (draft(r.record) && method_ == 1) afterPick();
      } else if (r.key == key::Del) {
        if (r.record) deletePlayer(r.record);
      } else if (r.key == key::Ins) {
        // Record 0 opens the editor for a new player.
        EditPlayer(s_, 0);
      } else if (r.key == key::F5) {
        if (r.record) EditPlayer(s_, r.record);
      } else if (r.key == key::F4) {
        showDrafted();
      }
    } else if (r.key == key::Enter) {
      deselect(r.record);
    } else if (r.key == key::F5) {
      if (r.record) editPlayerOfPlay(r.record);
    }
  });
}

void DraftNight::byRound() {
  std::vector<int> counts;
  // Counts go in franchise order, so franchise 1 is at index 0. The round and pick are worked out
  // from them each time, which lets a draft go on where it stopped.
  for (int f = 1; f <= std::min(s_.league.franchiseCount, kMaxFranchises); ++f)
    counts.push_back(tallies_.franchise(f));
  at_ = CurrentRoundAndPick(counts, serpentine_);
  if (at_.imbalance) s_.ui.errorBox(kImbalance, 2);
  showRoundAndPick();
  setFranchise(at_.pick);
  work();
  panes_.close();
}

void DraftNight::byFranchise(bool underWay) {
  for (;;) {
    const int f = ChooseRosterFranchise(s_, "Select Franchise", nextOffered_, topic::FranchiseMenu);
    if (f == 0) return;
    // Moves the offer on to the following franchise: after choosing 3, the list comes up with 4
    // highlighted.
    if (nextOffered_ < s_.league.franchiseCount) nextOffered_ = f + 1;
    setFranchise(f);
    work();
    panes_.close();
    if (underWay) s_.ui.keyLines(" ", " ", " ");
  }
}

void DraftNight::run() {
  const bool underWay = seasonUnderWay();
  for (;;) {
    s_.ui.titleBlock(kTitle);
    // Once the season is under way there is no method menu and the draft goes by franchise.
    method_ = underWay ? 2 : chooseMethod();
    if (method_ == 0) return;
    if (!LoadTallies(s_.store, s_.dialogs, s_.league, tallies_)) return;  // the store said why
    // Comes after the method is known, because the ESC label depends on it.
    setUpPanes();
    if (method_ == 1) {
      byRound();
    } else {
      byFranchise(underWay);
      // Leaving here is needed because no menu is shown in this case: the loop would pick method 2
      // again and ESC could never get out.
      if (underWay) return;
    }
  }
}

}  // namespace

void RunDraftNight(Session& s) { DraftNight(s).run(); }

}  // namespace pn
