#pragma once
// One attempt at the mission whose scene is loaded, played as a player would: accept the
// objective, hunt until the reward screen or the failure panel shows, and report the figures.

#include <string_view>

#include "app/autoplay_driver.h"
#include "app/autoplay_hunt.h"
#include "app/autoplay_report.h"
#include "runtime/core/fields.h"

namespace app {

// How an attempt ended.
enum class MissionEnd {
  kCleared,    // the reward screen shows its buttons (or the end-of-track notice)
  kFailed,     // the failure panel shows
  kStuck,      // neither came within the time allowed
  kGameEnded,  // the game ended first (quit, window closed, --max-frames)
};

struct MissionAttempt {
  MissionEnd end = MissionEnd::kGameEnded;
  MissionReport report;
  // Missions in the track (0 when the scene did not say), and whether this is its last.
  int missions_in_track = 0;
  bool last_of_track = false;
};

// Frame-clock seconds one attempt may take, objective to reward screen.
constexpr double kAttemptLimit_s = 300;

// Plays the loaded mission for at most `limit_s` of the bot's frame clock.
MissionAttempt play_mission(BotDriver& driver, double limit_s, const HumanLimits& limits = {});

// Taps the pressable button bound to `method` with `arg`, waiting up to `wait_s` for it to show.
bool tap_command(BotDriver& driver, std::string_view method, const rt::MethodArg& arg,
                 double wait_s = 10);
// Starts the same mission afresh: "Try again" on the failure panel, else pause and "Restart".
bool restart_mission(BotDriver& driver);
// Leaves the mission for the launch scene and the menu: "Home" on the failure panel, else pause
// and "Home".
bool leave_mission(BotDriver& driver);

}  // namespace app
