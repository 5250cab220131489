#pragma once
// The script commands that drive the UI and the input: taps, presses, drags, keys, axes, and the
// check of a text. Screen positions are pixels from the top-left of the window; a PATH names a UI
// element by its object path. Each gesture plays the frames it needs (a tap: one frame pressed,
// one released), so the next line sees its effect.

#include <vector>

#include "app/script_commands.h"

namespace app {

// tap, press, release, drag, key, axis, expect-text.
const std::vector<ScriptCommand>& ui_script_commands();

}  // namespace app
