#pragma once
// A rigid body held up by downward-looking thrusters: each pushes along its own up axis, harder
// the nearer the ground below it. High up the body falls without drag; below parachuteHeight its
// own drag comes back and slows it like a parachute.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/physics/rigid_body.h"

namespace game {

class Bot : public rt::Behaviour {
 public:
  // Strength factor of every thruster.
  float thrusterStrength = 0;
  // Length of each thruster's downward ray; no force beyond it.
  float thrusterDistance = 0;
  // Added to the rigid body's mass when the force is scaled.
  float additionalMass = 0;
  // World height below which the saved drag is restored.
  float parachuteHeight = 50;
  // Thruster points; each pushes along its own up axis.
  std::vector<rt::Ref<rt::Object>> thrusters;
  // The rigid body's drag as it was before the first frame.
  float tempDrag = 0;

  static void describe(rt::TypeBuilder<Bot>& t);

  void on_start() override;
  void on_fixed_step() override;

 private:
  // The push of one thruster, if its ray meets something within thrusterDistance.
  void thrust(rt::RigidBody& body, const rt::Transform& thruster) const;
};

}  // namespace game
