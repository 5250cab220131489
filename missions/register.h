#pragma once

namespace game {
// Registers the mission controller (and, as they come, the menu screens) with the type registry.
void register_mission_types();
}  // namespace game
