#pragma once

namespace game {
// Registers the player's movement and look, the drag turn and the follow and orbit cameras with
// the type registry.
void register_player_types();
}  // namespace game
