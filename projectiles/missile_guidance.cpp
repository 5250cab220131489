/*
 * Flies a missile on two clocks. Each frame, once activateTime has passed, Guide turns the object
 * toward target or searches for one; each fixed step drives the rigid body along the object's
 * forward direction, checks the distance to the target and raises speed. The two halves meet in
 * the transform and target, so a turn made in a frame shows in the velocity of the next fixed
 * step. on_gui draws a marker for a target the missile found itself.
 */
#include "projectiles/missile_guidance.h"

#include <algorithm>

#include "projectiles/explosive.h"
#include "runtime/core/engine.h"
#include "runtime/physics/rigid_body.h"
#include "runtime/render/camera.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/screen.h"

namespace game {

void MissileGuidance::describe(rt::TypeBuilder<MissileGuidance>& t) {
  t.field("target", &MissileGuidance::target)
      .field("owner", &MissileGuidance::owner)
      .field("enemyTags", &MissileGuidance::enemyTags)
      .field("activateTime", &MissileGuidance::activateTime)
      .field("maxAngle", &MissileGuidance::maxAngle)
      .field("speed", &MissileGuidance::speed)
      .field("maxSpeed", &MissileGuidance::maxSpeed)
      .field("speedFactor", &MissileGuidance::speedFactor)
      .field("safeDistance", &MissileGuidance::safeDistance)
      .field("lockedTexture", &MissileGuidance::lockedTexture)
      .field("lockTarget", &MissileGuidance::lockTarget)
      .field("lockDistance", &MissileGuidance::lockDistance)
      .field("selfLocated", &MissileGuidance::selfLocated)
      .field("startTime", &MissileGuidance::startTime);
}

void MissileGuidance::on_start() {
  startTime = static_cast<float>(rt::time());
}

void MissileGuidance::on_frame() {
  if (static_cast<float>(rt::time()) > startTime + activateTime) Guide();
}

void MissileGuidance::Guide() {
  if (target) {
    rt::Transform& self = transform();
    const rt::Quat facing =
        rt::look_rotation(target->transform().position() - self.position(), rt::vec3::up);
    // maxAngle scales the share of the remaining turn, not degrees: 10 at a frame of 0.02 s closes
    // 0.2 of the angle, so the turn slows as it lines up.
    self.set_rotation(rt::slerp(self.rotation(), facing, maxAngle * rt::delta_time()));
    return;
  }
  if (lockTarget) search();
}

void MissileGuidance::search() {
  for (const std::string& tag : enemyTags) {
    if (rt::Object* found = rt::find_with_tag(tag)) {
      target = found;
      // Lets marker_rect draw; a target set from outside leaves this flag alone.
      selfLocated = true;
      return;
    }
  }
}

void MissileGuidance::on_fixed_step() {
  fly();
  detonate_near_target();
  accelerate();
}

void MissileGuidance::fly() {
  // The step length is a factor of the velocity itself: speed 2500 at a step of 0.02 s gives 50
  // units per second, and another step length changes how fast the missile flies.
  if (auto* body = object().get_component<rt::RigidBody>())
    body->set_velocity(transform().forward() * speed * rt::fixed_delta_time());
}

void MissileGuidance::detonate_near_target() {
  if (!target) return;
  if (rt::distance(transform().position(), target->transform().position()) >= safeDistance) return;
  if (auto* explosive = object().get_component<Explosive>()) explosive->Detonate();
}

void MissileGuidance::accelerate() {
  // The last increase may carry the speed past the top; it is not cut back.
  if (speed < maxSpeed) speed += speedFactor * rt::fixed_delta_time();
}

bool MissileGuidance::marker_rect(rt::Rect& out) const {
  if (!target || !selfLocated || !lockedTexture || !owner) return false;
  // Without a lock distance the marker has no size.
  if (!(lockDistance > 0)) return false;
  const rt::Vec3 target_position = target->transform().position();
  const rt::Transform& from = owner->transform();
  const rt::Vec3 to_target = target_position - from.position();
  if (rt::dot(from.forward(), to_target) <= 0) return false;  // behind the weapon
  const rt::Camera* cam = rt::main_camera();
  if (!cam) return false;
  const rt::Vec3 p = cam->world_to_screen_point(target_position);
  const rt::Vec2 screen = rt::screen_size();
  if (p.x < 0 || p.x >= screen.x || p.y < 0 || p.y >= screen.y) return false;
  const float reach = std::min(rt::length(to_target), lockDistance);
  // The scale runs from 0.1 at lockDistance or beyond to 0.55 at no distance; with lockDistance
  // 100 and a target 50 away it is 50 / 200 * 0.9 + 0.1 = 0.325.
  const float k = (lockDistance - reach) / (2 * lockDistance) * 0.9f + 0.1f;
  const float w = k * static_cast<float>(lockedTexture->width());
  const float h = k * static_cast<float>(lockedTexture->height());
  // Centres the marker on the target and turns the height from bottom-up to top-down.
  out = rt::Rect{p.x - w / 2, screen.y - p.y - h / 2, w, h};
  return true;
}

void MissileGuidance::on_gui() {
  rt::Rect rect;
  if (marker_rect(rect)) rt::gui_draw_texture(rect, lockedTexture.get());
}

}  // namespace game
