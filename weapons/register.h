#pragma once

namespace game {
// Registers the player's gun and the gun switcher with the type registry.
void register_weapon_types();
}  // namespace game
