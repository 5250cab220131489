#pragma once
// The bot in the menu: it taps through the screens a player passes (the guide, the track choice,
// the mission list, the gun screen, the upgrade offer) to the mission it wants next.

#include "app/autoplay_driver.h"

namespace app {

// A mission to open: its track and its index from 0 within the track.
struct MissionGoal {
  bool elite = false;
  int index = 0;
};

// From the launch scene or the menu, taps through to the goal and runs frames until its mission
// scene has loaded. False when the menu does not lead there within `limit_s` of frame clock (the
// mission or the track is locked) or the game ended.
bool open_mission(BotDriver& driver, MissionGoal goal, double limit_s = 60);

}  // namespace app
