#pragma once

namespace rt {
// Registers the colliders, RigidBody and CharacterController with the type registry.
void register_physics_types();
}  // namespace rt
