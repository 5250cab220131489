// The main menu: its entry in each of its three screens, the saved locks, every command of Btn,
// the guide, the one-time upgrade offer, the mission buttons and the loading routine.

#include <gtest/gtest.h>

#include <string>

#include "missions/main_menu.h"
#include "missions/scenes.h"
#include "runtime/core/log.h"
#include "runtime/ui/text.h"
#include "tests/fixtures/menu_fixture.h"

namespace {

using fixtures::MenuTest;
using game::MainMenu;

// Adjacent literals join with nothing between them, so each piece but the last must end in a
// space. The tests compare the whole text exactly, so it must change together with the menu's own
// wording.
constexpr const char* kGreeting =
    "Hi! Dear Hunter, Welcome to the deer hunting arena for the unpredictable and new challenges. "
    "You can call me Sarah and I am here to guide you about the missions. So be ready for the "
    "thrilling hunting experience.";

// The menu's screens as a string of '1' (active) and '0', in the order lvlselection, mainmenu,
// gunslection, shop, options, loading, mylevels, Elitemission, fadeScren.
std::string screens(const MainMenu& m) {
  std::string out;
  // Each o points at a member of the menu, hence the double dereference. A screen's place in this
  // list is its place in the string, and set_screens repeats the same list, so both must be
  // reordered together or the expected strings below lose their meaning.
  for (const auto* o : {&m.lvlselection, &m.mainmenu, &m.gunslection, &m.shop, &m.options,
                        &m.loading, &m.mylevels, &m.Elitemission, &m.fadeScren})
    out += (*o)->active_self() ? '1' : '0';
  return out;
}

// The inverse of screens(): it puts the menu into a known state before a step. The string needs
// nine characters, one for each screen; any character but '1' switches its screen off.
void set_screens(MainMenu& m, const std::string& states) {
  int i = 0;
  for (const auto* o : {&m.lvlselection, &m.mainmenu, &m.gunslection, &m.shop, &m.options,
                        &m.loading, &m.mylevels, &m.Elitemission, &m.fadeScren})
    (*o)->set_active(states[i++] == '1');
}

// The gun models as '1' and '0' by index.
std::string models(const MainMenu& m) {
  // The string is as long as the gun list, and the tests expect three characters, so "101" means
  // that only model 1 is hidden.
  std::string out;
  for (const auto& g : m.guns)
    out += g->active_self() ? '1' : '0';
  return out;
}

// One way into the menu: the two static flags that choose the screen, and what must be visible
// after the first frame. With sarah false, her text must also stay empty.
struct EntryCase {
  const char* name;
  bool isnext;
  bool iselite_nxt;
  const char* screens;  // as screens() writes them
  bool sarah;
};

void PrintTo(const EntryCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuEntry : public MenuTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(MenuEntry, OpensItsScreen) {
  const EntryCase c = GetParam();
  // The statics and the stored balance are set before the menu is built and runs its first frame,
  // because the entry takes its screen, gun and cash from them.
  MainMenu::isnext = c.isnext;
  MainMenu::iselite_nxt = c.iselite_nxt;
  MainMenu::GunCount = 1;
  store->set_int("CoinsAded", 750);
  engine->set_time_scale(0);  // a paused mission was left through "home"
  build_menu();
  // Starting with all nine screens on and Sarah off makes the entry, which runs in the frame
  // below, responsible for each 0 in the result and for Sarah appearing. In the plain case
  // 111111111 must become 010000001.
  set_screens(*menu, "111111111");
  menu->sara->set_active(false);
  frames(1);
  EXPECT_EQ(screens(*menu), c.screens);
  EXPECT_EQ(menu->sara->active_self(), c.sarah);
  EXPECT_EQ(menu->SaraText->text, c.sarah ? kGreeting : "");
  EXPECT_DOUBLE_EQ(engine->time_scale(), 1);
  EXPECT_EQ(menu->Cash->text, "750");
  EXPECT_EQ(models(*menu), "101");  // the chosen gun's model waits for the gun screen
  EXPECT_FALSE(menu->Gunspecfic[1]->active_self());
  EXPECT_EQ(menu->LastIndex, 1);
  EXPECT_FALSE(menu->isgunselected);
}

// The last row sets both flags and still expects only lvlselection, which pins the order of the
// choice: isnext is honoured before iselite_nxt.
INSTANTIATE_TEST_SUITE_P(
    ThreeWays, MenuEntry,
    ::testing::Values(EntryCase{"Plain", false, false, "010000001", true},
                      EntryCase{"BackFromTheOrdinaryTrack", true, false, "100000000", false},
                      EntryCase{"BackFromTheEliteTrack", false, true, "000000010", false},
                      EntryCase{"OrdinaryWinsOverElite", true, true, "100000000", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, AFirstStartOwnsGunZeroAndShowsMissionOne) {
  enter_menu();
  EXPECT_EQ(store->get_int("gunbuy0"), 1);
  EXPECT_EQ(menu->showText->text, "mission : 1 /13");  // the fixture's track has 13 missions
  EXPECT_EQ(menu->Cash->text, "0");
  EXPECT_TRUE(menu->elite_unlock->active_self());
  for (int n = 0; n < 20; ++n) {
    EXPECT_TRUE(menu->locks[n]->active_self()) << n;
    EXPECT_TRUE(menu->locks2[n]->active_self()) << n;
  }
}

struct GreetingCase {
  int cleared;  // ordinary missions cleared, from the first
  bool guide;
  const char* line;
  int lvlcount;
};

void PrintTo(const GreetingCase& c, std::ostream* out) {
  *out << c.cleared << " cleared";
}

class Greeting : public MenuTest, public ::testing::WithParamInterface<GreetingCase> {};

// A start of the game greets from the saved progress: the guide for a new player only, the next
// mission to play and the track's real length (the statics are back at 0 after a restart).
TEST_P(Greeting, ComesFromTheSavedProgress) {
  const GreetingCase c = GetParam();
  for (int n = 0; n < c.cleared; ++n)
    store->set_int("Unlock" + std::to_string(n), 1);
  enter_menu();
  EXPECT_EQ(menu->sara->active_self(), c.guide);
  EXPECT_EQ(menu->showText->text, c.line);
  EXPECT_EQ(MainMenu::lvlcount, c.lvlcount);
  menu->Btn("play");
  EXPECT_TRUE(menu->ObjeTexts[c.lvlcount]->active_self());
}

INSTANTIATE_TEST_SUITE_P(Progress, Greeting,
                         ::testing::Values(GreetingCase{0, true, "mission : 1 /13", 0},
                                           GreetingCase{4, false, "mission : 5 /13", 4},
                                           GreetingCase{12, false, "mission : 13 /13", 12},
                                           GreetingCase{13, false, "All 13 missions cleared", 12}));

TEST_F(MenuTest, ReturningShowsTheMissionAboutToBePlayedWithoutCountingAgain) {
  for (int n = 0; n < 3; ++n)
    store->set_int("Unlock" + std::to_string(n), 1);
  MainMenu::isnext = true;
  MainMenu::lvlcount = 3;  // "next" after mission index 2 already advanced it
  MainMenu::EliteCount = 4;
  enter_menu();
  EXPECT_EQ(MainMenu::lvlcount, 3);
  EXPECT_EQ(MainMenu::EliteCount, 4);
  EXPECT_EQ(menu->showText->text, "mission : 4 /13");
  menu->Btn("play");
  EXPECT_TRUE(menu->ObjeTexts[3]->active_self());
  EXPECT_FALSE(menu->ObjeTexts[4]->active_self());
}

// "play" shows the current mission's objective and hides none: one shown earlier in the same
// visit, for another mission, stays on beside it.
TEST_F(MenuTest, PlayLeavesObjectivesShownEarlierInTheVisitOn) {
  enter_menu();
  menu->Btn("play");
  // This moves lvlcount from 0 to 4, so the second "play" shows objective 4 while objective 0,
  // from the first press, is still on.
  menu->lvlSelection(4);
  menu->Btn("home");
  menu->Btn("play");
  EXPECT_TRUE(menu->ObjeTexts[4]->active_self());
  EXPECT_TRUE(menu->ObjeTexts[0]->active_self());
  EXPECT_FALSE(menu->ObjeTexts[1]->active_self());
}

// A plain entry offers the first mission not yet cleared, so the elite track opens at the first
// entry after missions 1 and 2 are cleared.
TEST_F(MenuTest, TheEliteTrackOpensAtMissionTwoAndStaysOpenAfterARestart) {
  store->set_int("Unlock0", 1);
  store->save();
  enter_menu();
  EXPECT_EQ(MainMenu::lvlcount, 1);
  EXPECT_TRUE(menu->elite_unlock->active_self());
  EXPECT_EQ(stored("unlock"), 0);

  restart();
  store->set_int("Unlock1", 1);
  store->save();
  enter_menu();
  EXPECT_EQ(MainMenu::lvlcount, 2);
  EXPECT_FALSE(menu->elite_unlock->active_self());
  EXPECT_EQ(stored("unlock"), 1);

  restart();  // lvlcount is back to 0
  enter_menu();
  EXPECT_FALSE(menu->elite_unlock->active_self());
}

TEST_F(MenuTest, ClearedMarksOfOneHideTheirLocks) {
  store->set_int("Unlock0", 1);  // does not open the elite track
  store->set_int("Unlock3", 2);  // only 1 counts
  store->set_int("Unlock19", 1);
  store->set_int("Unlock20", 1);  // beyond the lists
  store->set_int("Unlockj5", 1);
  store->save();
  restart();
  enter_menu();
  for (int n = 0; n < 20; ++n) {
    // The value 2 under Unlock3 leaves lock 3 showing, so only 0 and 19 are hidden. The two lists
    // have separate keys: Unlockj5 hides entry 5 of locks2 and leaves entry 5 of locks alone.
    EXPECT_EQ(menu->locks[n]->active_self(), n != 0 && n != 19) << n;
    EXPECT_EQ(menu->locks2[n]->active_self(), n != 5) << n;
  }
  EXPECT_TRUE(menu->elite_unlock->active_self());
}

TEST_F(MenuTest, ShortListsSkipTheEntriesTheyLack) {
  // The lists are cut after the build but before the first frame, so the entry already has to cope
  // with them. Unlock7 then has no lock to hide, Unlockj0 meets an empty list, and GunCount 2
  // points at no model.
  build_menu();
  menu->locks.resize(2);
  menu->locks2.clear();
  menu->guns.clear();
  store->set_int("Unlock1", 1);
  store->set_int("Unlock7", 1);
  store->set_int("Unlockj0", 1);
  MainMenu::GunCount = 2;
  frames(1);
  EXPECT_FALSE(menu->locks[1]->active_self());
  menu->Btn("go");
  menu->lvlSelection(0);
  EXPECT_TRUE(menu->gunslection->active_self());
}

TEST_F(MenuTest, EveryButtonShowsTheFadeEvenForAnUnknownCommand) {
  enter_menu();
  set_screens(*menu, "010000000");
  rt::LogCapture log;
  menu->Btn("nothing");
  EXPECT_EQ(log.count("MainMenu.Btn has no command \"nothing\""), 1);
  EXPECT_EQ(screens(*menu), "010000001");
  menu->fadeScren->set_active(false);
  menu->Btn("Play");  // commands are case-sensitive
  EXPECT_EQ(screens(*menu), "010000001");
  EXPECT_EQ(engine->requested_scene(), -1);
}

// One press of a button: the state set up before it and everything it may change. Both screen
// strings use the order of screens().
struct ScreenCase {
  const char* command;
  bool ordinary;           // isorinary before the press
  const char* before;      // screens before the press
  bool flag_before;        // isgunselected before the press
  const char* after;       // screens after
  const char* gun_models;  // models after (all shown before; GunCount is 1)
  bool spec_after;         // Gunspecfic[1] after (hidden before)
  bool flag_after;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.command << " from " << c.before;
}

class ScreenCommands : public MenuTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenCommands, SwitchTheirScreens) {
  const ScreenCase c = GetParam();
  MainMenu::GunCount = 1;
  enter_menu();
  MainMenu::isorinary = c.ordinary;
  MainMenu::iselite_m = !c.ordinary;  // a track has been chosen
  set_screens(*menu, c.before);
  for (const auto& g : menu->guns)
    g->set_active(true);
  menu->isgunselected = c.flag_before;
  menu->Btn(c.command);
  EXPECT_EQ(screens(*menu), c.after);
  EXPECT_EQ(models(*menu), c.gun_models);
  EXPECT_EQ(menu->Gunspecfic[1]->active_self(), c.spec_after);
  EXPECT_EQ(menu->isgunselected, c.flag_after);
}

INSTANTIATE_TEST_SUITE_P(
    Btn, ScreenCommands,
    ::testing::Values(
        ScreenCase{"play", false, "111111000", true, "100000001", "111", false, false},
        ScreenCase{"ordinary", false, "111111000", true, "000000101", "101", true, false},
        ScreenCase{"iselite", true, "111111000", true, "000000011", "101", true, false},
        ScreenCase{"opt", false, "111111000", true, "000010001", "111", false, false},
        ScreenCase{"shp", false, "111111000", true, "000100001", "111", false, false},
        ScreenCase{"setting", false, "111111000", true, "000010001", "111", false, false},
        ScreenCase{"home", false, "101111110", true, "010000001", "000", false, true},
        ScreenCase{"bck", false, "101111110", false, "010000101", "000", false, false},
        ScreenCase{"bck", false, "000100000", true, "001000001", "111", true, true}));

TEST_F(MenuTest, TrackCommandsChooseTheTrack) {
  enter_menu();
  // Each command has to set its own flag and clear the other. Pressing both in turn shows this,
  // since the second press starts from the opposite choice.
  menu->Btn("iselite");
  EXPECT_FALSE(MainMenu::isorinary);
  EXPECT_TRUE(MainMenu::iselite_m);
  menu->Btn("ordinary");
  EXPECT_TRUE(MainMenu::isorinary);
  EXPECT_FALSE(MainMenu::iselite_m);
}

// The gun screen's "Missions" ("go") and "Hunt with this gun" ("select") lead to the chosen
// track's list and scene. Without a track they offer the tracks instead of the elite list and an
// elite scene with no mission (which cleared at once and paid 100 coins).
enum class Track { kNone, kOrdinary, kElite };

struct TrackCase {
  const char* command;
  Track track;
  const char* screens;  // after the press, from the gun screen with every gun shown; GunCount 1
  const char* models;
  int scene;  // loaded 3 s after the press; -1 for none
};

std::ostream& operator<<(std::ostream& out, const TrackCase& c) {
  const char* tracks[] = {"no track", "ordinary", "elite"};
  return out << c.command << " with " << tracks[static_cast<int>(c.track)];
}

class TrackCommands : public MenuTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackCommands, LeadToTheChosenTrackOrOfferTheTracks) {
  const TrackCase c = GetParam();
  MainMenu::GunCount = 1;
  MainMenu::isorinary = c.track == Track::kOrdinary;
  MainMenu::iselite_m = c.track == Track::kElite;
  store->set_int("updated", 1);  // the upgrade offer is not in the way
  enter_menu();
  set_screens(*menu, "001000000");  // the gun screen
  for (const auto& g : menu->guns)
    g->set_active(true);
  menu->Btn(c.command);
  EXPECT_EQ(screens(*menu), c.screens);
  EXPECT_EQ(models(*menu), c.models);
  frames(145);  // 2.9 s
  EXPECT_EQ(engine->requested_scene(), -1);
  EXPECT_EQ(engine->scene_index(), -1);
  frames(6);
  EXPECT_EQ(engine->scene_index(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(
    Btn, TrackCommands,
    ::testing::Values(
        TrackCase{"go", Track::kNone, "100000001", "111", -1},
        TrackCase{"go", Track::kOrdinary, "000000101", "101", -1},
        TrackCase{"go", Track::kElite, "000000011", "101", -1},
        TrackCase{"select", Track::kNone, "100000001", "111", -1},
        TrackCase{"select", Track::kOrdinary, "000001001", "000", game::scenes::kOrdinaryMissions},
        TrackCase{"select", Track::kElite, "000001001", "000", game::scenes::kEliteMissions}));

TEST_F(MenuTest, BackAfterARefusedUpgradeReturnsToTheGunScreen) {
  MainMenu::GunCount = 2;
  enter_menu();
  menu->lvlSelection(0);
  // With too few coins the upgrade sends the player to the shop. "bck" must then return to the
  // guns rather than to the main menu, as in the table row with isgunselected true.
  menu->BtnUpdate("zoom");  // no coins
  ASSERT_TRUE(menu->shop->active_self());
  menu->fadeScren->set_active(false);
  menu->Btn("bck");
  EXPECT_TRUE(menu->gunslection->active_self());
  EXPECT_FALSE(menu->shop->active_self());
  EXPECT_TRUE(menu->guns[2]->active_self());
  EXPECT_TRUE(menu->Gunspecfic[2]->active_self());
  EXPECT_TRUE(menu->fadeScren->active_self());
  EXPECT_FALSE(menu->mainmenu->active_self());
}

// The lodge's bonus comes once after each cleared mission, not at every tap: a second tap, or one
// before any clear, grants nothing (and still returns to browsing).
TEST_F(MenuTest, WatchVideGrantsTheLodgeBonusOnceAfterEachClearAndReturnsToBrowsing) {
  struct Tap {
    int ready;  // stored under "lodgebonus" before the tap; -1: left as it is
    int coins_after;
  };
  const Tap taps[] = {{-1, 200}, {1, 1200}, {-1, 1200}, {1, 2200}};
  store->set_int("CoinsAded", 200);
  MainMenu::GunCount = 2;
  enter_menu();
  for (const Tap& t : taps) {
    if (t.ready >= 0) store->set_int("lodgebonus", t.ready);
    menu->WatchVideo_Panel->set_active(true);
    menu->WeaponsSelection->set_active(false);
    menu->isgunselected = true;
    rt::LogCapture log;
    menu->Btn("watchvide");
    EXPECT_EQ(store->get_int("CoinsAded"), t.coins_after);
    EXPECT_EQ(store->get_int("lodgebonus"), 0);
    EXPECT_EQ(menu->Cash->text, std::to_string(t.coins_after));
    EXPECT_FALSE(menu->WatchVideo_Panel->active_self());
    EXPECT_TRUE(menu->WeaponsSelection->active_self());
    EXPECT_TRUE(menu->guns[2]->active_self());
    EXPECT_FALSE(menu->isgunselected);
    EXPECT_EQ(log.count("watch video here please"), 1);
  }
}

TEST_F(MenuTest, NoClosesTheVideoOfferWithoutCoins) {
  store->set_int("CoinsAded", 200);
  enter_menu();
  menu->WatchVideo_Panel->set_active(true);
  menu->WeaponsSelection->set_active(false);
  menu->Btn("no");
  // "no" restores the same gun browsing view as "watchvide" but must leave the 200 coins
  // untouched.
  EXPECT_EQ(store->get_int("CoinsAded"), 200);
  EXPECT_FALSE(menu->WatchVideo_Panel->active_self());
  EXPECT_TRUE(menu->WeaponsSelection->active_self());
  EXPECT_TRUE(menu->guns[0]->active_self());
}

TEST_F(MenuTest, EliteNoticeOpensAndCloses) {
  enter_menu();
  menu->Btn("elit");
  EXPECT_TRUE(menu->EliteObj->active_self());
  menu->Btn("elitok");
  EXPECT_FALSE(menu->EliteObj->active_self());
}

TEST_F(MenuTest, TheGuideTakesThreePressesForAFirstTimePlayer) {
  enter_menu();
  ASSERT_TRUE(menu->sara->active_self());
  // lvlcount is 0 here, which makes this a first-time player. The first press changes Sarah's
  // text, the second swaps her for Alex, and the third hides him.
  menu->Btn("assitnt");
  EXPECT_EQ(menu->SaraText->text,
            "You can check the details of every new mission. We will notify you where is the "
            "danger for the innocent humans from the dangerous animals. As you are a beginner so "
            "let me introduce you to Mr. Alex.");
  EXPECT_TRUE(menu->sara->active_self());
  EXPECT_FALSE(menu->Alex->active_self());
  menu->Btn("assitnt");
  EXPECT_FALSE(menu->sara->active_self());
  EXPECT_TRUE(menu->Alex->active_self());
  EXPECT_EQ(menu->AlexText->text,
            "Aha! Another Beginner, I know you will be a good hunter! So now be ready to hunt. "
            "Take your gun and come with me into the action right away.");
  // The fourth press checks that going past the end brings nobody back, although Objec_count still
  // rises with each press.
  for (int press = 3; press <= 4; ++press) {
    menu->Btn("assitnt");
    EXPECT_FALSE(menu->sara->active_self()) << press;
    EXPECT_FALSE(menu->Alex->active_self()) << press;
  }
  EXPECT_EQ(menu->Objec_count, 4);
}

// A returning player (one who has cleared a mission, whatever the statics say after a restart)
// is not greeted by the guides, and their button only counts.
TEST_F(MenuTest, TheGuideOnlyCountsForAReturningPlayer) {
  store->set_int("Unlock0", 1);
  enter_menu();
  EXPECT_FALSE(menu->sara->active_self());
  for (int press = 0; press < 3; ++press)
    menu->Btn("assitnt");
  EXPECT_EQ(menu->Objec_count, 3);
  EXPECT_EQ(menu->SaraText->text, kGreeting);
  EXPECT_FALSE(menu->sara->active_self());
  EXPECT_FALSE(menu->Alex->active_self());
}

// A mission index and the stored "updated" mark, with whether "select" must open the offer instead
// of loading.
struct SelectCase {
  int lvlcount;
  int updated;
  bool offer;
};

void PrintTo(const SelectCase& c, std::ostream* out) {
  *out << "mission " << c.lvlcount << (c.updated ? ", offer answered" : "");
}

class SelectCommand : public MenuTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectCommand, LoadsOrOffersTheUpgradeOnce) {
  const SelectCase c = GetParam();
  MainMenu::isorinary = true;
  store->set_int("updated", c.updated);
  enter_menu();
  menu->lvlSelection(c.lvlcount);
  menu->isgunselected = true;
  menu->Btn("select");
  EXPECT_EQ(menu->upg_pnl->active_self(), c.offer);
  EXPECT_EQ(menu->loading->active_self(), !c.offer);
  EXPECT_EQ(screens(*menu), c.offer ? "000000001" : "000001001");
  EXPECT_EQ(models(*menu), "000");
  EXPECT_FALSE(menu->isgunselected);
  frames(160);
  EXPECT_EQ(engine->scene_index(), c.offer ? -1 : game::scenes::kOrdinaryMissions);
}

// The offer needs index 3 exactly and "updated" at 0. The neighbours 2 and 4 rule out a test for
// "3 or later" or "up to 3".
INSTANTIATE_TEST_SUITE_P(Btn, SelectCommand,
                         ::testing::Values(SelectCase{3, 0, true}, SelectCase{3, 1, false},
                                           SelectCase{2, 0, false}, SelectCase{4, 0, false},
                                           SelectCase{0, 0, false}));

TEST_F(MenuTest, DecliningTheUpgradeLoadsAndIsNeverOfferedAgain) {
  MainMenu::isorinary = true;
  enter_menu();
  menu->lvlSelection(3);
  menu->Btn("select");
  ASSERT_TRUE(menu->upg_pnl->active_self());
  menu->Btn("noupgrade");
  EXPECT_FALSE(menu->upg_pnl->active_self());
  EXPECT_TRUE(menu->loading->active_self());
  EXPECT_EQ(stored("updated"), 1);
  frames(160);
  EXPECT_EQ(engine->scene_index(), game::scenes::kOrdinaryMissions);

  restart();
  MainMenu::isorinary = true;
  enter_menu();
  menu->lvlSelection(3);
  menu->Btn("select");
  EXPECT_FALSE(menu->upg_pnl->active_self());
  EXPECT_TRUE(menu->loading->active_self());
}

TEST_F(MenuTest, AnOrdinaryMissionButtonOpensTheGunScreen) {
  MainMenu::GunCount = 1;
  MainMenu::EliteCount = 6;
  enter_menu();
  set_screens(*menu, "111111110");
  // The models start hidden, so "010" below can only come from lvlSelection showing the gun at
  // GunCount.
  for (const auto& g : menu->guns)
    g->set_active(false);
  menu->lvlSelection(4);
  EXPECT_EQ(screens(*menu), "001000011");  // the elite list is left as it was
  EXPECT_EQ(models(*menu), "010");
  EXPECT_TRUE(menu->Gunspecfic[1]->active_self());
  EXPECT_EQ(MainMenu::lvlcount, 4);
  EXPECT_EQ(MainMenu::EliteCount, 6);
}

TEST_F(MenuTest, AnEliteMissionButtonOpensTheGunScreen) {
  MainMenu::GunCount = 1;
  store->set_int("Unlock0", 1);
  store->set_int("Unlock1", 1);  // the menu offers mission 3 (index 2) next
  enter_menu();
  set_screens(*menu, "111111110");
  for (const auto& g : menu->guns)
    g->set_active(false);
  menu->Elite(5);
  EXPECT_EQ(screens(*menu), "001000001");
  EXPECT_EQ(models(*menu), "010");
  EXPECT_EQ(MainMenu::EliteCount, 5);
  EXPECT_EQ(MainMenu::lvlcount, 2);
}

}  // namespace
