#include "app/autoplay_mission.h"

#include <chrono>
#include <string>

#include "app/autoplay_eyes.h"
#include "app/autoplay_hunt.h"
#include "missions/game_manager.h"
#include "missions/hunt_stars.h"
#include "missions/main_menu.h"
#include "missions/saved_progress.h"
#include "runtime/core/engine.h"

namespace app {
namespace {

using game::GameManager;
using game::MainMenu;

// The mission's buttons by their commands (all on btn_click of the controller or the reward
// screen).
constexpr std::string_view kClick = "btn_click";
// Seconds the bullet camera, the kill and the clear sequence may take before the shot counts as
// one that missed.
constexpr double kCameraShotGrace_s = 15;
// Seconds to wait for the objective panel of a freshly loaded mission.
constexpr double kObjectiveWait_s = 30;

bool shows(const rt::Ref<rt::Object>& panel) {
  return panel && panel->active_in_hierarchy();
}

bool pressable(std::string_view arg) {
  return pressable_button(kClick, std::string(arg)) != nullptr;
}

// The reward screen is done once its stars are shown and a way on is: the next mission, or the
// end of the track.
bool reward_ready() {
  if (game::HuntStars::last_rating.stars == 0) return false;
  return pressable("next") || pressable("next2") || pressable("Elite");
}

// Answers the notices that may cover the reward screen ("Later", "Not now").
void answer_notices(BotDriver& driver) {
  for (const char* arg : {"cancel", "ratecancel"})
    if (rt::ui::Button* b = pressable_button(kClick, std::string(arg))) driver.tap(b->object());
}

bool failure_shown() {
  return pressable("Restart") || pressable("Restart2");
}

GameManager* controller() {
  return rt::find_of_type<GameManager>();
}

// The figures of the attempt so far.
class Tally {
 public:
  Tally() {
    game_start_ = rt::time();
    real_start_ = std::chrono::steady_clock::now();
    coins_start_ = game::progress::coins();
    report_.elite = !MainMenu::isorinary;
    report_.index = MainMenu::isorinary ? MainMenu::lvlcount : MainMenu::EliteCount;
    game::HuntStars::last_rating.stars = 0;  // a rating left from the mission before
  }
  // The hunt begins ("Go hunting" tapped) and ends (the reward or the failure shows), by the bot's
  // frame clock.
  void hunt_began(double clock_s) { play_from_ = clock_s; }
  void hunt_ended(double clock_s) {
    if (play_from_ >= 0) report_.play_s = clock_s - play_from_;
  }
  MissionReport finish(bool cleared) {
    report_.cleared = cleared;
    report_.kills = GameManager::bodyshot + GameManager::headshot;
    report_.head_kills = GameManager::headshot;
    report_.stars = cleared ? game::HuntStars::last_rating.stars : 0;
    report_.coins = game::progress::coins() - coins_start_;
    report_.game_s = rt::time() - game_start_;
    report_.real_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start_).count();
    return report_;
  }

 private:
  MissionReport report_;
  double game_start_ = 0;
  std::chrono::steady_clock::time_point real_start_;
  double play_from_ = -1;
  int coins_start_ = 0;
};

// Hunts frame by frame until the mission ends one way or the other.
MissionEnd hunt(BotDriver& driver, const rt::Ref<GameManager>& gm, double until_s,
                const HumanLimits& limits) {
  Hunter hunter(gm->Player.get(), gm->GamePly_btn.get(), limits);
  MissionEnd end = MissionEnd::kStuck;
  while (!driver.ended() && driver.clock_s() < until_s && gm) {
    if (shows(gm->ClearLevel)) {
      end = MissionEnd::kCleared;
      break;
    }
    if (shows(gm->Failedlvl)) {
      end = MissionEnd::kFailed;
      break;
    }
    // The bullet camera switched the player off and nothing came of it: the shot missed.
    if (!gm->isclear && hunter.seconds_off(driver.clock_s()) > kCameraShotGrace_s) break;
    hunter.act(driver.clock_s());
    driver.frame();
  }
  hunter.let_go();
  return driver.ended() ? MissionEnd::kGameEnded : end;
}

}  // namespace

bool tap_command(BotDriver& driver, std::string_view method, const rt::MethodArg& arg,
                 double wait_s) {
  rt::ui::Button* button = nullptr;
  const bool shown =
      driver.wait_for([&] { return (button = pressable_button(method, arg)) != nullptr; }, wait_s);
  return shown && driver.tap(button->object());
}

bool restart_mission(BotDriver& driver) {
  for (const char* arg : {"Restart2", "Restart"})
    if (pressable(arg)) return tap_command(driver, kClick, std::string(arg));
  if (!tap_command(driver, kClick, std::string("pause"), 2)) return false;
  for (const char* arg : {"Restart2", "Restart"})
    if (pressable(arg)) return tap_command(driver, kClick, std::string(arg));
  return false;
}

bool leave_mission(BotDriver& driver) {
  if (pressable("home")) return tap_command(driver, kClick, std::string("home"));
  return tap_command(driver, kClick, std::string("pause"), 2) &&
         tap_command(driver, kClick, std::string("home"));
}

MissionAttempt play_mission(BotDriver& driver, double limit_s, const HumanLimits& limits) {
  MissionAttempt attempt;
  const double until_s = driver.clock_s() + limit_s;
  Tally tally;
  if (!tap_command(driver, kClick, std::string("objective"), kObjectiveWait_s)) {
    attempt.end = driver.ended() ? MissionEnd::kGameEnded : MissionEnd::kStuck;
    attempt.report = tally.finish(false);
    return attempt;
  }
  tally.hunt_began(driver.clock_s());
  const rt::Ref<GameManager> gm = controller();
  attempt.end = gm ? hunt(driver, gm, until_s, limits) : MissionEnd::kStuck;
  tally.hunt_ended(driver.clock_s());
  if (attempt.end == MissionEnd::kCleared) {
    driver.wait_for(
        [&] {
          answer_notices(driver);
          return reward_ready();
        },
        20);
  } else if (attempt.end == MissionEnd::kFailed) {
    driver.wait_for(failure_shown, 10);
  }
  attempt.report = tally.finish(attempt.end == MissionEnd::kCleared);
  if (gm) attempt.missions_in_track = static_cast<int>(gm->lvls.size());
  attempt.last_of_track = attempt.report.index + 1 >= attempt.missions_in_track;
  return attempt;
}

}  // namespace app
