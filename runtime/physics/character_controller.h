#pragma once
// The player's body: an upright capsule moved by sweep-and-slide. It climbs steps up to
// step_offset, refuses slopes steeper than slope_limit, and is not pushed by physics.

#include <cstdint>

#include "runtime/physics/collider.h"

namespace rt {

// What the last move touched.
enum CollisionFlags : uint8_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;          // end to end
  Vec3 center{0};            // of the capsule, in the object's local space
  float step_offset = 0.3f;  // metres it steps up without jumping
  float slope_limit = 45;    // degrees; steeper ground is a wall
  float skin_width = 0.08f;  // the gap it keeps to what it touches

  static void describe(TypeBuilder<CharacterController>& t);
  // The capsule that other colliders meet: the controller's own, grown by the skin.
  ColliderShape shape() const override;

  // Moves by `motion` (metres, world space) as far as the world lets it, sliding along walls.
  // Without a physics world it simply moves. Returns what it touched.
  uint8_t move(Vec3 motion);
  // The last move touched ground below the capsule.
  bool is_grounded() const { return grounded_; }
  uint8_t collision_flags() const { return flags_; }
  // The distance the last move really covered over the delta time it happened in.
  Vec3 velocity() const { return velocity_; }

 private:
  bool grounded_ = false;
  uint8_t flags_ = kCollidedNone;
  Vec3 velocity_{0};
};

}  // namespace rt
