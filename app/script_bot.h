#pragma once
// The script command that hands a mission to the bot: after one frame (the one that builds a
// scene asked for), from the objective panel of the loaded mission it plays as --autoplay does
// (--human's limits with "human") until the reward screen shows its stars and a way on, or the
// failure panel shows, and gives the script back there, so a script can look at what a whole hunt
// comes to.

#include <vector>

#include "app/script_commands.h"

namespace app {

// play-mission.
const std::vector<ScriptCommand>& bot_script_commands();

}  // namespace app
