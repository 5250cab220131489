#pragma once
// The menu's choices taken from the command line (--mission, --gun), checked against the mission
// scene they open: the mission and the gun must be among those its controller lists.

#include <string>

#include "app/options.h"

namespace app {

// False with one line in `error` when --mission or --gun names a mission or gun that the mission
// scene's GameManager does not have. A scene without a GameManager (test content) limits nothing.
bool check_menu_choices(const Options& options, std::string& error);

}  // namespace app
