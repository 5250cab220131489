#include "app/autoplay_menu.h"

#include <string>

#include "app/autoplay_eyes.h"
#include "missions/game_manager.h"
#include "runtime/core/engine.h"

namespace app {
namespace {

// The menu's buttons all call one of these on the menu's controller.
constexpr std::string_view kMenu = "Btn";

// A tap on the menu button bound to `arg`, if it can be pressed now.
bool tap_menu(BotDriver& driver, std::string_view method, const rt::MethodArg& arg) {
  rt::ui::Button* b = pressable_button(method, arg);
  return b && driver.tap(b->object());
}

bool in_mission_scene() {
  return rt::find_of_type<game::GameManager>() != nullptr;
}

// One step through the menu towards the goal; false when there is nothing to tap this frame.
bool step_towards(BotDriver& driver, MissionGoal goal, bool& chosen) {
  // What a first-time player is asked first: the guide's pages, the one-time upgrade offer.
  for (const char* answer : {"assitnt", "noupgrade", "elitok"})
    if (tap_menu(driver, kMenu, std::string(answer))) return true;
  if (pressable_button(kMenu, std::string("select"))) {
    // The gun screen: hunt with the gun shown once the goal's mission was picked.
    return tap_menu(driver, kMenu, std::string(chosen ? "select" : "go"));
  }
  if (tap_menu(driver, goal.elite ? "Elite" : "lvlSelection", goal.index)) {
    chosen = true;
    return true;
  }
  if (tap_menu(driver, kMenu, std::string(goal.elite ? "iselite" : "ordinary"))) return true;
  // The main screen's Play, or the way back from the other track's list.
  return tap_menu(driver, kMenu, std::string("play")) ||
         tap_menu(driver, kMenu, std::string("home"));
}

}  // namespace

bool open_mission(BotDriver& driver, MissionGoal goal, double limit_s) {
  const double until_s = driver.clock_s() + limit_s;
  bool chosen = false;
  while (!driver.ended() && driver.clock_s() < until_s) {
    if (in_mission_scene()) return true;
    if (!step_towards(driver, goal, chosen)) driver.frame();
  }
  return false;
}

}  // namespace app
