#pragma once

namespace game {
// Registers the mission controller, the menu, its options screen and the reward screen with the
// type registry.
void register_mission_types();
}  // namespace game
