#pragma once
// Where the game's log file lives, and opening it for a run.

#include <string>

namespace app {

// $XDG_STATE_HOME/tundra/tundra.log, else $HOME/.local/state/tundra/tundra.log (a relative or empty
// $XDG_STATE_HOME is ignored); empty with neither.
std::string default_log_path();

// Keeps the previous run's log as "tundra.log.1" and starts a new one, so the file never grows
// without bound. Logs a warning and goes on without a file when it cannot.
void open_run_log();

}  // namespace app
