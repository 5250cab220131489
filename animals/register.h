#pragma once

namespace game {
// Registers the animal movement behaviours and the spawners with the type registry.
void register_animal_types();
}  // namespace game
