#pragma once

namespace game {
// Registers the damage receivers and the contact and timer killers with the type registry.
void register_target_types();
}  // namespace game
