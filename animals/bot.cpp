/*
 * The drag is saved and zeroed at the start, so the body falls freely; each fixed step then adds
 * one force per thruster and puts the saved drag back once the object is below parachuteHeight.
 */
#include "animals/bot.h"

#include "runtime/core/engine.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigid_body.h"

namespace game {

void Bot::describe(rt::TypeBuilder<Bot>& t) {
  t.field("thrusterStrength", &Bot::thrusterStrength)
      .field("thrusterDistance", &Bot::thrusterDistance)
      .field("additionalMass", &Bot::additionalMass)
      .field("parachuteHeight", &Bot::parachuteHeight)
      .field("thrusters", &Bot::thrusters)
      .field("tempDrag", &Bot::tempDrag);
}

void Bot::on_start() {
  auto* body = object().get_component<rt::RigidBody>();
  if (!body) return;
  tempDrag = body->drag;
  body->drag = 0;
}

void Bot::on_fixed_step() {
  auto* body = object().get_component<rt::RigidBody>();
  if (!body) return;
  for (const rt::Ref<rt::Object>& thruster : thrusters) {
    if (!thruster) return;  // a missing thruster ends the step there
    thrust(*body, thruster->transform());
  }
  if (transform().position().y < parachuteHeight) body->drag = tempDrag;
}

void Bot::thrust(rt::RigidBody& body, const rt::Transform& thruster) const {
  const rt::Vec3 up = thruster.up();
  const rt::Vec3 origin = thruster.position();
  const auto hit = rt::raycast(origin, -up, thrusterDistance);
  if (!hit) return;
  // Runs from 0 at the ray's end to 1 at the thruster: a hit at 2 with thrusterDistance 8 gives 1
  // - 0.25 = 0.75.
  const float nearness = 1 - hit->distance / thrusterDistance;
  const rt::Vec3 force =
      up * thrusterStrength * nearness * rt::delta_time() * (body.mass + additionalMass);
  // Acts at the thruster's position, not at the centre of mass, so unequal pushes can also tilt
  // the body.
  body.add_force_at_position(force, origin, rt::ForceMode::kForce);
}

}  // namespace game
