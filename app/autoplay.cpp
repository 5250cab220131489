#include "app/autoplay.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay_driver.h"
#include "app/autoplay_menu.h"
#include "app/autoplay_mission.h"
#include "app/autoplay_report.h"
#include "app/exit_codes.h"
#include "missions/game_manager.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"

namespace app {
namespace {

// Attempts at one mission before the bot gives it up.
constexpr int kAttemptsPerMission = 3;

constexpr std::string_view kClick = "btn_click";

void print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);  // a window run shows each mission as it ends
}

bool in_mission_scene() {
  return rt::find_of_type<game::GameManager>() != nullptr;
}

class Autoplay {
 public:
  Autoplay(const Options& options, BotDriver& driver)
      : driver_(driver), single_(options.mission.has_value()) {
    if (single_) goal_ = {options.mission->elite, options.mission->index};
    limits_.on = options.human;
  }

  int run() {
    const auto start = std::chrono::steady_clock::now();
    driver_.frame();  // the first scene is built in the first frame
    while (!driver_.ended() && !finished_ && play_on()) {
    }
    const double real_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    print(summary_line(reports_, planned(), real_s));
    const bool all = finished_ && missions_cleared(reports_) == planned();
    return all ? kExitOk : kExitAutoplayFailed;
  }

 private:
  // One step: to the next mission through the menu, or one attempt at the loaded mission and
  // the way on from it. False when the bot cannot go on.
  bool play_on() {
    if (!in_mission_scene()) {
      if (single_) return false;  // its scene is gone: the game left it
      if (open_mission(driver_, goal_)) return true;
      rt::log_warning("autoplay", std::string("the menu does not lead to ") +
                                      (goal_.elite ? "elite" : "ordinary") + " mission " +
                                      std::to_string(goal_.index + 1));
      return false;
    }
    const MissionAttempt attempt = play_mission(driver_, kAttemptLimit_s, limits_);
    if (attempt.end == MissionEnd::kGameEnded) return false;
    track_sizes_[attempt.report.elite ? 1 : 0] = attempt.missions_in_track;
    reports_.push_back(attempt.report);
    print(mission_line(attempt.report));
    if (attempt.end == MissionEnd::kStuck)
      rt::log_warning("autoplay", "the mission neither cleared nor failed in time; starting again");
    return attempt.end == MissionEnd::kCleared ? after_clear(attempt) : after_failure(attempt);
  }

  bool after_clear(const MissionAttempt& attempt) {
    attempts_ = 0;
    const bool elite = attempt.report.elite;
    if (single_ || (elite && attempt.last_of_track)) {
      finished_ = true;
      return false;
    }
    // The ordinary track's last "next" leads to the menu, and on to the elite track.
    goal_ =
        attempt.last_of_track ? MissionGoal{true, 0} : MissionGoal{elite, attempt.report.index + 1};
    return leave(elite ? "next2" : "next");
  }

  bool after_failure(const MissionAttempt& attempt) {
    if (++attempts_ < kAttemptsPerMission) return again();
    attempts_ = 0;
    rt::log_warning("autoplay", "giving up " +
                                    std::string(attempt.report.elite ? "elite" : "ordinary") +
                                    " mission " + std::to_string(attempt.report.index + 1));
    if (single_ || attempt.report.elite) return false;
    goal_ = {true, 0};  // the elite track may still be open
    const int loads = driver_.scene_loads();
    return leave_mission(driver_) && driver_.wait_for_scene_after(loads);
  }

  // Taps the reward screen's way on and waits for the scene it loads.
  bool leave(const char* command) {
    const int loads = driver_.scene_loads();
    return tap_command(driver_, kClick, std::string(command)) &&
           driver_.wait_for_scene_after(loads);
  }

  bool again() {
    const int loads = driver_.scene_loads();
    return restart_mission(driver_) && driver_.wait_for_scene_after(loads);
  }

  // The missions the run set out to clear: the one asked for, or both tracks as far as their
  // scenes have shown their size.
  int planned() const {
    if (single_) return 1;
    return track_sizes_[0] + track_sizes_[1];
  }

  BotDriver& driver_;
  HumanLimits limits_;
  bool single_ = false;
  MissionGoal goal_;
  int attempts_ = 0;
  bool finished_ = false;
  int track_sizes_[2] = {0, 0};
  std::vector<MissionReport> reports_;
};

}  // namespace

int run_autoplay(const Options& options, ScriptContext& context) {
  BotDriver driver(context);
  return Autoplay(options, driver).run();
}

}  // namespace app
