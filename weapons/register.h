#pragma once

namespace game {
// Registers the player's gun, the gun switcher and the decal bullet the ray guns spawn.
void register_weapon_types();
}  // namespace game
