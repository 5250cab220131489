#pragma once

namespace game {
// Registers the timed activation behaviours with the type registry.
void register_timed_types();
}  // namespace game
