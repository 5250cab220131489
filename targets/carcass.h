#pragma once
// What stays of an animal after its death. The receivers destroy the animal as the rules say;
// beside the death effect they leave a still copy of its meshes in the pose it died in (no
// colliders, no receivers, no movement), which falls over once and lies in the snow for the rest of
// the mission with a pool of blood under it.

#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/math/math.h"

namespace game {

// How the animal died: a body kill stumbles on the way it was moving before it falls on its side;
// a head kill drops where it stands.
enum class DeathKind { kBody, kHead };

// Leaves the carcass of `animal` where it stands and returns it (a top-level object named
// "Carcass"). Call it before the animal is destroyed, while its pose is still the living one.
rt::Object* leave_carcass(rt::Object& animal, DeathKind kind);

// Plays the fall of the carcass it sits on, spreads the blood pool under it, then removes itself,
// so that the carcass ends with nothing but its meshes.
class CarcassFall : public rt::Behaviour {
 public:
  DeathKind kind = DeathKind::kBody;
  rt::Vec3 start{0};             // the animal's position at death
  rt::Quat upright{1, 0, 0, 0};  // its rotation at death
  rt::Vec3 drift{0};             // metres it slides on along its way before it lies still
  float ground_y = 0;            // the snow under it
  float half_width = 0.2f;       // how high its side lifts the body off the snow when it lies
  float side = 1;                // +1 rolls onto its right side, -1 onto its left
  rt::Ref<rt::Object> pool;      // the blood pool's mark, grown as the blood spreads
  float pool_size_m = 1.0f;      // across, once it has spread

  void on_frame() override;
  // Seconds the fall takes.
  float fall_s() const { return kind == DeathKind::kHead ? 0.45f : 0.9f; }

 private:
  void pose_at(float t);
  void spread_pool(float t);
  float elapsed_ = 0;
};

}  // namespace game
