#pragma once
// A run of the game from start-up to exit code: log, preference store, registration, scene list,
// platform, engine and the frame loop (or a script driving it).

#include "app/options.h"

namespace app {

// Runs the game as `options` ask and returns the process exit code.
int run_game(const Options& options);

// Validates all content, logging each error line. kExitOk or kExitBadInput.
int check_all_content();

// A command-line or start-up problem: one line on stderr (and in the log once it is open).
void report_bad_input(const std::string& line);

}  // namespace app
