/*
 * Turns button command strings into screen changes by switching scene objects on and off, and
 * keeps the player's choices in static members. On entry, on_start picks the mission to offer,
 * settles the unlocks in the preference store and opens one of three starting screens. From there
 * Btn looks each string up in a table and calls the matching member, which shows its screen and
 * hides the others. The mission buttons record an index and lead to the gun screen; "select" then
 * goes through select_mission and start_loading to Nextlevel, which loads the scene of the chosen
 * track. The track must be chosen before that, since the track flags decide which list and scene
 * open.
 */
#include "missions/main_menu.h"

#include <algorithm>
#include <initializer_list>

#include "missions/saved_progress.h"
#include "missions/scene_refs.h"
#include "missions/scenes.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/prefs/prefs.h"

namespace game {
namespace {

// The menu reads cleared-marks for this many missions of each track.
constexpr int kMarkedMissions = 20;

// Written on a plain entry; the first guide press replaces it with kSarahSecond, and the second
// brings on Alex with kAlexText.
constexpr const char* kGreeting =
    "Hi! Dear Hunter, Welcome to the deer hunting arena for the unpredictable and new challenges. "
    "You can call me Sarah and I am here to guide you about the missions. So be ready for the "
    "thrilling hunting experience.";
constexpr const char* kSarahSecond =
    "You can check the details of every new mission. We will notify you where is the danger for "
    "the innocent humans from the dangerous animals. As you are a beginner so let me introduce you "
    "to Mr. Alex.";
constexpr const char* kAlexText =
    "Aha! Another Beginner, I know you will be a good hunter! So now be ready to hunt. Take your "
    "gun and come with me into the action right away.";

int stored(const std::string& key) {
  return rt::prefs().get_int(key);
}

// A reference that is not set is skipped, so callers need not test their text fields.
void set_text(const rt::Ref<rt::ui::Text>& t, std::string value) {
  if (t) t->text = std::move(value);
}

// Both tracks' mission buttons lead to the gun screen the same way: over the fade, with the
// screens in `leaving` closed (in that order) and the chosen gun shown.
void open_gun_selection(const MainMenu& menu,
                        std::initializer_list<const MainMenu::ObjectRef*> leaving) {
  // The pointers in `leaving` are dereferenced unchecked, so callers pass addresses of members;
  // this also avoids copying the references. The objects may themselves be unset only as far as
  // set_active allows.
  set_active(menu.fadeScren, true);
  for (const MainMenu::ObjectRef* o : leaving)
    set_active(*o, false);
  set_active(menu.gunslection, true);
  for (const MainMenu::ObjectRef* o : {&menu.shop, &menu.options, &menu.loading})
    set_active(*o, false);
  // Model and details panel share one index, so both must be switched with the same GunCount to
  // describe the same gun.
  set_active(at(menu.guns, MainMenu::GunCount), true);
  set_active(at(menu.Gunspecfic, MainMenu::GunCount), true);
}

}  // namespace

// Binds the names to the members they stand for. Btn's strings come from the same table it
// dispatches on, so a command added to menu_commands is registered without a second list to keep
// in step.
void MainMenu::describe(rt::TypeBuilder<MainMenu>& t) {
  t.field("mainmenu", &MainMenu::mainmenu)
      .field("gunslection", &MainMenu::gunslection)
      .field("lvlselection", &MainMenu::lvlselection)
      .field("shop", &MainMenu::shop)
      .field("options", &MainMenu::options)
      .field("loading", &MainMenu::loading)
      .field("fadeScren", &MainMenu::fadeScren)
      .field("Select", &MainMenu::Select)
      .field("Unlock", &MainMenu::Unlock)
      .field("WatchVideo_Panel", &MainMenu::WatchVideo_Panel)
      .field("WeaponsSelection", &MainMenu::WeaponsSelection)
      .field("elite_unlock", &MainMenu::elite_unlock)
      .field("EliteObj", &MainMenu::EliteObj)
      .field("sara", &MainMenu::sara)
      .field("Alex", &MainMenu::Alex)
      .field("mylevels", &MainMenu::mylevels)
      .field("Elitemission", &MainMenu::Elitemission)
      .field("btnClick", &MainMenu::btnClick)
      .field("Effects", &MainMenu::Effects)
      .field("upg_pnl", &MainMenu::upg_pnl)
      .field("guns", &MainMenu::guns)
      .field("ObjeTexts", &MainMenu::ObjeTexts)
      .field("Gunspecfic", &MainMenu::Gunspecfic)
      .field("locks", &MainMenu::locks)
      .field("locks2", &MainMenu::locks2)
      .field("gunNo", &MainMenu::gunNo)
      .field("LastIndex", &MainMenu::LastIndex)
      .field("GunsPrices", &MainMenu::GunsPrices)
      .field("showText", &MainMenu::showText)
      .field("Cash", &MainMenu::Cash)
      .field("PriceTExt", &MainMenu::PriceTExt)
      .field("SaraText", &MainMenu::SaraText)
      .field("AlexText", &MainMenu::AlexText)
      .field("shopNotice", &MainMenu::shopNotice)
      .field("Objec_count", &MainMenu::Objec_count)
      .field("isgunselected", &MainMenu::isgunselected)
      .method("Btn", &MainMenu::Btn)
      .commands(rt::command_names(menu_commands()))
      .method("lvlSelection", &MainMenu::lvlSelection)
      .method("Elite", &MainMenu::Elite)
      .method("BtnGun", &MainMenu::BtnGun)
      .commands(rt::command_names(gun_commands()))
      .method("BtnUpdate", &MainMenu::BtnUpdate)
      .commands(rt::command_names(upgrade_commands()))
      .method("Ad", &MainMenu::Ad)
      .commands(rt::command_names(ad_commands()));
}

void MainMenu::on_start() {
  rt::set_time_scale(1);
  Objec_count = 0;
  isgunselected = false;
  // A plain entry (a new start, or home from a mission) offers the next mission to play.
  const int missions = static_cast<int>(ObjeTexts.size());
  // Entries that continue a track keep their lvlcount. Otherwise the index is capped at the last
  // mission: with 20 missions all cleared, the next one is 20 and lvlcount becomes 19. An empty
  // list is left out because the cap would then be -1.
  if (!isnext && !iselite_nxt && missions > 0)
    lvlcount = std::min(progress::next_ordinary_mission(missions), missions - 1);
  // The elite track opens once the current index reaches 2, the third ordinary mission. This has
  // to come before show_unlocked, which reads the same key to hide the lock in this very entry.
  if (lvlcount >= 2) progress::store_and_save(progress::kEliteOpen, 1);
  const std::string first_gun = progress::indexed(progress::kGunOwned, 0);
  // The gun at index 0 is owned from the start; the test avoids writing the mark again on later
  // entries.
  if (stored(first_gun) != 1) rt::prefs().set_int(first_gun, 1);
  write_cash();
  choose_entry_screen();
  // The chosen gun survives in a static, but its model and panel stay hidden until a later screen
  // asks for them. LastIndex then starts the browser at that gun.
  set_active(at(guns, GunCount), false);
  set_active(at(Gunspecfic, GunCount), false);
  LastIndex = GunCount;
  write_mission_line();
  show_unlocked();
}

// Only the mark of mission 0 is looked at, so clearing the first ordinary mission is what ends the
// guides' greeting.
bool MainMenu::new_player() const {
  return !progress::is_set(progress::indexed(progress::kOrdinaryCleared, 0));
}

void MainMenu::write_mission_line() {
  const int missions = static_cast<int>(ObjeTexts.size());
  const int next = progress::next_ordinary_mission(missions);
  // The count test keeps an empty list from being announced as fully cleared.
  if (missions > 0 && next >= missions) {
    set_text(showText, "All " + std::to_string(missions) + " missions cleared");
    return;
  }
  // Indices start at 0 and the line counts from 1: with next at 3 of 20 it reads "mission : 4
  // /20".
  set_text(showText, "mission : " + std::to_string(next + 1) + " /" + std::to_string(missions));
}

// Chooses by the two entry flags, isnext first, so it wins if both are set. The flags are only
// read here and keep their values. Each branch sets the lists as well as the screens, because
// nothing else in on_start does.
void MainMenu::choose_entry_screen() {
  if (isnext) {
    set_active(lvlselection, true);
    for (const ObjectRef* o :
         {&mylevels, &Elitemission, &mainmenu, &gunslection, &shop, &options, &loading, &fadeScren})
      set_active(*o, false);
  } else if (iselite_nxt) {
    set_active(lvlselection, false);
    set_active(mylevels, false);
    set_active(Elitemission, true);
    for (const ObjectRef* o : {&mainmenu, &gunslection, &shop, &options, &loading, &fadeScren})
      set_active(*o, false);
  } else {
    set_active(lvlselection, false);
    set_active(mylevels, false);
    set_active(mainmenu, true);
    for (const ObjectRef* o : {&Elitemission, &gunslection, &shop, &options, &loading})
      set_active(*o, false);
    set_active(fadeScren, true);
    // The text is written for everybody, but only a new player gets to see Sarah.
    if (new_player()) set_active(sara, true);
    set_text(SaraText, kGreeting);
  }
  isgunselected = false;
}

// Locks are only ever hidden here, so the scene has to start with them showing. The two tracks
// have separate marks and separate lock lists, both indexed by mission from 0.
void MainMenu::show_unlocked() {
  if (stored(progress::kEliteOpen) == 1) set_active(elite_unlock, false);
  for (int n = 0; n < kMarkedMissions; ++n) {
    if (stored(progress::indexed(progress::kOrdinaryCleared, n)) == 1)
      set_active(at(locks, n), false);
    if (stored(progress::indexed(progress::kEliteCleared, n)) == 1)
      set_active(at(locks2, n), false);
  }
}

// Leaves the track selection and both mission lists alone, so callers that leave one of those must
// hide it themselves.
void MainMenu::show_screens(bool main, bool shop_on, bool options_on) {
  set_active(mainmenu, main);
  set_active(gunslection, false);
  set_active(shop, shop_on);
  set_active(options, options_on);
  set_active(loading, false);
}

void MainMenu::show_gun_spec() {
  show_screens(false, false, false);
  set_active(at(guns, GunCount), false);
  set_active(at(Gunspecfic, GunCount), true);
  // Clearing the flag makes a following "bck" lead to the main menu instead of the gun screen.
  isgunselected = false;
}

void MainMenu::back_to_browsing() {
  set_active(WatchVideo_Panel, false);
  set_active(WeaponsSelection, true);
  set_active(at(guns, GunCount), true);
}

void MainMenu::write_cash() {
  set_text(Cash, std::to_string(progress::coins()));
}

// Sets the two flags as a pair, so exactly one is true afterwards. Being static, they are still
// there for Nextlevel and for the mission's icon and tip.
void MainMenu::choose_track(bool ordinary) {
  isorinary = ordinary;
  iselite_m = !ordinary;
  set_active(lvlselection, false);
  set_active(mylevels, ordinary);
  set_active(Elitemission, !ordinary);
  show_gun_spec();
}

// The menu's commands, in the order the screen tests them ("opt" and "setting" open the same
// options screen).
std::span<const rt::Command<MainMenu>> MainMenu::menu_commands() {
  // The array is static because the returned span only points at it; a local array would be gone
  // when the caller reads it.
  static constexpr rt::Command<MainMenu> kCommands[] = {
      {"play", &MainMenu::show_track_selection},
      {"ordinary", &MainMenu::choose_ordinary},
      {"iselite", &MainMenu::choose_elite},
      {"go", &MainMenu::back_to_missions},
      {"opt", &MainMenu::open_options},
      {"shp", &MainMenu::open_shop},
      {"watchvide", &MainMenu::take_video_bonus},
      {"no", &MainMenu::decline_video},
      {"home", &MainMenu::go_home},
      {"bck", &MainMenu::go_back},
      {"assitnt", &MainMenu::guide_step},
      {"setting", &MainMenu::open_options},
      {"select", &MainMenu::start_mission},
      {"noupgrade", &MainMenu::decline_upgrade},
      {"elit", &MainMenu::show_elite_notice},
      {"elitok", &MainMenu::close_elite_notice},
  };
  return kCommands;
}

void MainMenu::unknown_command(const char* method, const std::string& s) const {
  rt::log_warning("missions",
                  object().path() + ": MainMenu." + method + " has no command \"" + s + "\"");
}

void MainMenu::Btn(const std::string& s) {
  set_active(fadeScren, true);
  // A string that matches no entry calls no handler and is logged, with the fade already showing.
  if (!rt::dispatch_command(*this, menu_commands(), s)) unknown_command("Btn", s);
}

// With no track chosen there is no mission list to go back to: the tracks are offered.
void MainMenu::back_to_missions() {
  if (!track_chosen()) {
    show_track_selection();
    return;
  }
  set_active(lvlselection, false);
  // choose_track has already hidden the other list, so only the chosen one needs showing.
  set_active(isorinary ? mylevels : Elitemission, true);
  show_gun_spec();
}

void MainMenu::open_options() {
  set_active(lvlselection, false);
  show_screens(false, false, true);
  // Opened from the menu, so "bck" must not lead to the gun screen.
  isgunselected = false;
}

void MainMenu::open_shop() {
  set_active(lvlselection, false);
  show_screens(false, true, false);
  isgunselected = false;
}

void MainMenu::take_video_bonus() {
  progress::take_lodge_bonus();  // once after each cleared mission; there is no video
  // Comes after the bonus so that the line shows the new balance.
  write_cash();
  back_to_browsing();
  rt::debug_log("watch video here please");
  isgunselected = false;
}

void MainMenu::decline_video() {
  back_to_browsing();
  isgunselected = false;
}

void MainMenu::go_home() {
  set_active(lvlselection, false);
  show_screens(true, false, false);
  set_active(mylevels, false);
  set_active(Elitemission, false);
  // Every model is hidden, not just the chosen one, since the browser may be displaying a gun
  // other than GunCount.
  set_all_active(guns, false);
}

void MainMenu::go_back() {
  // The flag means the shop lies over the gun screen: closing the shop and showing the chosen gun
  // again is enough, and the main menu stays out of it.
  if (isgunselected) {
    set_active(fadeScren, true);
    set_active(gunslection, true);
    set_active(shop, false);
    set_active(at(guns, GunCount), true);
    set_active(at(Gunspecfic, GunCount), true);
    return;
  }
  set_active(lvlselection, false);
  set_active(mainmenu, true);
  for (const ObjectRef* o : {&Elitemission, &gunslection, &shop, &options, &loading})
    set_active(*o, false);
  set_all_active(guns, false);
}

void MainMenu::start_mission() {
  // Nextlevel tests isorinary alone, so with neither flag set it would load the elite scene; the
  // player is sent to choose a track first.
  if (track_chosen()) {
    select_mission();
  } else {
    show_track_selection();
  }
}

void MainMenu::decline_upgrade() {
  start_loading();
  set_active(upg_pnl, false);
  // Remembers the answer so that select_mission does not make the offer again. Nextlevel waits
  // before it loads, so this is stored while the menu still exists.
  progress::store_and_save(progress::kUpgradeAnswered, 1);
}

void MainMenu::show_elite_notice() {
  set_active(EliteObj, true);
}

void MainMenu::close_elite_notice() {
  set_active(EliteObj, false);
}

void MainMenu::show_track_selection() {
  set_active(lvlselection, true);
  show_screens(false, false, false);
  set_active(mylevels, false);
  // Shows the objective at lvlcount, which on_start or a mission button has set.
  set_active(at(ObjeTexts, lvlcount), true);
  isgunselected = false;
}

// Press 1 changes Sarah's text, press 2 swaps her for Alex and gives him his text, and press 3 or
// later hides both. Presses are counted for experienced players too, but change nothing on their
// screen.
void MainMenu::guide_step() {
  const int before = Objec_count;
  Objec_count += 1;
  isgunselected = false;
  if (!new_player()) return;  // only a first-time player is guided
  if (before == 0) set_text(SaraText, kSarahSecond);
  if (Objec_count == 2) {
    set_active(Alex, true);
    set_active(sara, false);
    set_text(AlexText, kAlexText);
  }
  if (Objec_count >= 3) {
    set_active(Alex, false);
    set_active(sara, false);
  }
}

void MainMenu::select_mission() {
  isgunselected = false;
  set_active(lvlselection, false);
  for (const ObjectRef* o : {&mainmenu, &gunslection, &shop, &options})
    set_active(*o, false);
  set_active(fadeScren, true);
  // The offer comes at index 3, the fourth mission, as long as it has not been answered. It holds
  // back the loading, which decline_upgrade then starts.
  const bool offer_upgrade = stored(progress::kUpgradeAnswered) != 1 && lvlcount == 3;
  if (offer_upgrade) {
    set_active(upg_pnl, true);
  } else {
    start_loading();
  }
  set_all_active(guns, false);
}

// Both ways into a mission, directly or after a declined offer, pass through here, so the loading
// screen and the delayed scene change stay together.
void MainMenu::start_loading() {
  set_active(loading, true);
  start_routine(Nextlevel(), "Nextlevel");
}

void MainMenu::lvlSelection(int n) {
  open_gun_selection(*this, {&lvlselection, &mylevels, &mainmenu});
  // Only the index is recorded; the track flags keep what choose_track gave them.
  lvlcount = n;
}

void MainMenu::Elite(int n) {
  // Closes the elite list as well, since that is where this button sits.
  open_gun_selection(*this, {&lvlselection, &mylevels, &Elitemission, &mainmenu});
  EliteCount = n;
}

rt::Routine MainMenu::Nextlevel() {
  co_await rt::wait(3.0);
  // The track is read after the wait, so the flag's value at that moment decides the scene.
  rt::load_scene(isorinary ? scenes::kOrdinaryMissions : scenes::kEliteMissions);
}

}  // namespace game
