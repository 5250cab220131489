#pragma once

namespace game {
// Registers the minimap's controller, parts and markers with the type registry.
void register_minimap_types();
}  // namespace game
