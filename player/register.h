#pragma once

namespace game {
// Registers the player's movement and look, the drag turn, the follow and orbit cameras, the hand
// on the gun and the left-handed controls layout with the type registry.
void register_player_types();
}  // namespace game
