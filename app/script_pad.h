#pragma once
// The script commands that play a game controller and a phone's gyro, fed to the input as the
// platform feeds them: a pad that comes and goes, its buttons, sticks and triggers, and turns of
// the device. Each plays one frame, so the next line sees its effect; a stick or trigger stays
// where it was set, as on a real pad.

#include <vector>

#include "app/script_commands.h"

namespace app {

// pad, pad-button, pad-axis, gyro.
const std::vector<ScriptCommand>& pad_script_commands();

}  // namespace app
