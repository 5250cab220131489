#pragma once
// Which parts of a scene agents walk on and around: its static colliders.

#include "runtime/core/scene.h"
#include "runtime/navigation/nav_geometry.h"

namespace rt {

// Adds the shape of every enabled, solid collider on an active object that is static: not part of
// a rigid body (kinematic ones move too), not a character controller and not on or below a
// NavMeshAgent (animals are not walls).
void gather_static_geometry(Scene& scene, NavGeometry& geometry);

}  // namespace rt
