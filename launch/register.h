#pragma once

namespace game {
// Registers the launch splash with the type registry.
void register_launch_types();
}  // namespace game
