#pragma once

namespace game {
// Registers the bullets, the guided missile and the explosives with the type registry.
void register_projectile_types();
}  // namespace game
