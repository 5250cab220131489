#pragma once
// The main menu, and the choices it hands to the mission scenes: track, mission and gun. Its gun
// screen is the gun shop: browsing, buying guns, the two upgrades and the video coin reward.

#include <span>
#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/commands.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/text.h"

namespace game {

class MainMenu : public rt::Behaviour {
 public:
  using ObjectRef = rt::Ref<rt::Object>;
  using TextRef = rt::Ref<rt::ui::Text>;

  ObjectRef mainmenu;                 // main menu screen
  ObjectRef gunslection;              // gun selection screen
  ObjectRef lvlselection;             // track selection screen
  ObjectRef shop;                     // shop screen
  ObjectRef options;                  // options screen
  ObjectRef loading;                  // loading screen
  ObjectRef fadeScren;                // fade overlay
  ObjectRef Select;                   // the gun screen's button that takes the displayed gun
  ObjectRef Unlock;                   // the gun screen's button that buys the displayed gun
  ObjectRef WatchVideo_Panel;         // the video coin reward, offered when a gun is too dear
  ObjectRef WeaponsSelection;         // the gun screen's browsing controls
  ObjectRef elite_unlock;             // lock over the elite track's button
  ObjectRef EliteObj;                 // notice shown when the locked elite button is pressed
  ObjectRef sara;                     // guide character Sarah
  ObjectRef Alex;                     // guide character Alex
  ObjectRef mylevels;                 // mission list of the ordinary track
  ObjectRef Elitemission;             // mission list of the elite track
  ObjectRef btnClick;                 // carries the audio source of the click sound
  ObjectRef Effects;                  // template copied at an upgrade purchase
  ObjectRef upg_pnl;                  // upgrade offer panel
  std::vector<ObjectRef> guns;        // per gun index: its display model
  std::vector<ObjectRef> ObjeTexts;   // per ordinary mission index: its objective text
  std::vector<ObjectRef> Gunspecfic;  // per gun index: its details panel (damage, rate, range)
  std::vector<ObjectRef> locks;       // ordinary mission n's lock, hidden once n is cleared
  std::vector<ObjectRef> locks2;      // the same for the elite mission list
  int gunNo = 0;                      // the highest gun index of the browser
  int LastIndex = 0;                  // the gun index currently displayed
  std::vector<int> GunsPrices;        // per gun index: the price in coins
  TextRef showText;                   // mission number line
  TextRef Cash;                       // coin balance
  TextRef PriceTExt;                  // the displayed gun's price; its parent is the price tag
  TextRef SaraText;                   // Sarah's speech
  TextRef AlexText;                   // Alex's speech
  TextRef shopNotice;   // what a refused purchase lacks; its parent object is the shop's note
  int Objec_count = 0;  // presses of the guide button since the menu was entered
  bool isgunselected = false;  // the shop was opened from the gun screen: "bck" returns there

  static void describe(rt::TypeBuilder<MainMenu>& t);

  // The menu entry.
  void on_start() override;
  // The menu's buttons: one command string each. Every press shows the fade first.
  void Btn(const std::string& s);
  // The button of ordinary mission n (from 0): on to the gun screen.
  void lvlSelection(int n);
  // The button of elite mission n (from 0): on to the gun screen.
  void Elite(int n);
  // After the loading screen's 3 s, the chosen track's mission scene.
  rt::Routine Nextlevel();
  // The gun browser: "next", "Back" and "Unlock" (buy). Every press plays the click.
  void BtnGun(const std::string& s);
  // The upgrades: "zoom" (500 coins) and "Power" (1000 coins).
  void BtnUpdate(const std::string& s);
  // The gun screen's video reward and the pages of two other games.
  void Ad(const std::string& s);

  // Index of the gun chosen in the gun browser; the gun the mission activates.
  static inline int GunCount = 0;
  // Index, from 0, of the current mission of the ordinary track.
  static inline int lvlcount = 0;
  // Index, from 0, of the current mission of the elite track.
  static inline int EliteCount = 0;
  // On entering the menu, open the ordinary mission selection.
  static inline bool isnext = false;
  // On entering the menu with isnext clear, open the elite mission list.
  static inline bool iselite_nxt = false;
  // The elite track is being played.
  static inline bool iselite_m = false;
  // The ordinary track is being played.
  static inline bool isorinary = false;

  static rt::Json dump_statics();

 private:
  // Each command method's table: the command strings and the members below that handle them.
  static std::span<const rt::Command<MainMenu>> menu_commands();
  static std::span<const rt::Command<MainMenu>> gun_commands();
  static std::span<const rt::Command<MainMenu>> upgrade_commands();
  static std::span<const rt::Command<MainMenu>> ad_commands();
  // A command no entry of `table` handles: one warning naming the method and the command.
  void unknown_command(const char* method, const std::string& s) const;

  // Btn's commands.
  void choose_ordinary() { choose_track(true); }
  void choose_elite() { choose_track(false); }
  // "go": back to the chosen track's mission list, or the tracks when none is chosen.
  void back_to_missions();
  void open_options();
  void open_shop();
  void take_video_bonus();
  void decline_video();
  void go_home();
  // "bck": to the gun screen when the shop was opened from it, else to the main menu.
  void go_back();
  void open_settings();
  // "select": the chosen mission, or the tracks when none is chosen.
  void start_mission();
  void decline_upgrade();
  void show_elite_notice();
  void close_elite_notice();

  // BtnGun's commands.
  void next_gun();
  void previous_gun();
  // Ad's commands.
  void open_promo1();
  void open_promo2();
  void take_video_reward();

  // A player who has cleared no mission yet: the guides greet only them.
  bool new_player() const;
  // A track has been chosen, so a mission list and a mission scene know which to open.
  bool track_chosen() const { return isorinary || iselite_m; }
  // "play": the track selection with the current mission's objective.
  void show_track_selection();
  // The next mission to play, from the saved progress, of the track's real length.
  void write_mission_line();
  void choose_entry_screen();
  void show_unlocked();
  // mainmenu as given, gunslection off, shop and options as given, loading off.
  void show_screens(bool main, bool shop_on, bool options_on);
  // The mission lists' common step: the chosen gun's details panel shown, its model hidden.
  void show_gun_spec();
  // "ordinary" and "iselite": that track chosen, its mission list shown, the other hidden.
  void choose_track(bool ordinary);
  void back_to_browsing();
  void guide_step();
  void select_mission();
  void start_loading();
  void write_cash();
  void refresh_gun_display();
  void buy_gun();
  void buy_zoom();
  void buy_power();
  // The upgrade the balance does not cover: the shop, and "bck" leads back to the gun screen.
  void open_shop_from_gun_screen();
  // A refused upgrade: the shop says what is missing; from the gun screen (or the offer before
  // it) the shop opens over it, while in the shop itself the player stays where they are.
  void refuse_upgrade(int price, bool from_gun_screen);
  void spawn_upgrade_effect();
  rt::Object* price_tag() const;
};

}  // namespace game
