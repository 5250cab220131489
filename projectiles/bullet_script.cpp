/*
 * Flies a bullet step by step from its creation: each step casts a ray ahead, then either stops at
 * the contact and deals the damage or moves on, and last turns toward a homing target. A ray hit,
 * a target in reach and the end of the lifetime all lead to end_flight, where the first one
 * decides the outcome. flight_ keeps that outcome for a shooter that registers late.
 */
#include "projectiles/bullet_script.h"

#include <cstdint>
#include <utility>

#include "missions/game_manager.h"
#include "runtime/core/engine.h"
#include "runtime/physics/physics_world.h"
#include "targets/contact_killers.h"
#include "targets/receivers.h"

namespace game {
namespace {

// Counted per frame, not per second: 360 / 15 makes one full roll in 24 frames, whatever the frame
// rate.
constexpr float kSpinPerFrame_deg = 15;
constexpr float kKillTimeScale = 0.3f;
constexpr int kBulletDamage = 1000;
constexpr double kSlowDownAfter_s = 2.5;
constexpr float kSlowSpeed = 50;

}  // namespace

void BulletScript::describe(rt::TypeBuilder<BulletScript>& t) {
  t.field("speed", &BulletScript::speed)
      .field("layerMask", &BulletScript::layerMask)
      .field("maxLifeTime", &BulletScript::maxLifeTime)
      .field("hitEffect", &BulletScript::hitEffect)
      .field("BloodEffects", &BulletScript::BloodEffects)
      .field("hit", &BulletScript::hit)
      .field("targetRotation", &BulletScript::targetRotation)
      .field("target", &BulletScript::target)
      .field("homingTrackingSpeed", &BulletScript::homingTrackingSpeed)
      .field("minDistToDetonate", &BulletScript::minDistToDetonate)
      .field("minDistToDetonateSqr", &BulletScript::minDistToDetonateSqr);
}

void BulletScript::on_create() {
  // Move reads myTransform, so it is cached first. The first flight step runs right here, before a
  // shooter can be set.
  myTransform = &transform();
  Move();
  start_routine(SetTimeToDestroy(), "SetTimeToDestroy");
}

void BulletScript::on_frame() {
  myTransform->rotate(rt::vec3::forward, kSpinPerFrame_deg, rt::Space::kSelf);
  Move();
}

void BulletScript::SetAsHoming(rt::Transform& t) {
  target = &t.object();
  minDistToDetonateSqr = minDistToDetonate * minDistToDetonate;
}

void BulletScript::SetDistToDetonate(float x) {
  // Squared so that home can compare it with a dot product and needs no square root: 2 gives 4.
  // Call this after SetAsHoming, which overwrites the value.
  minDistToDetonateSqr = x * x;
}

void BulletScript::set_shooter(FlightEnded on_end) {
  shooter_ = std::move(on_end);
  if (flight_ != Flight::kFlying && shooter_) shooter_(flight_ == Flight::kKilled);
}

void BulletScript::end_flight(bool killed) {
  if (flight_ != Flight::kFlying) return;
  // Set before the callback runs, so that a nested or later call returns at once and cannot change
  // the outcome.
  flight_ = killed ? Flight::kKilled : Flight::kMissed;
  if (shooter_) shooter_(killed);
}

void BulletScript::Move() {
  start_routine(Speedincrese(), "Speedincrese");
  // At speed 1000 and a frame of 0.02 s this is 20 units. The ray and the move share it, so no
  // stretch of the path goes untested.
  const float step = speed * rt::delta_time();
  const std::optional<rt::RaycastHit> cast = rt::raycast(
      myTransform->position(), myTransform->forward(), step, static_cast<uint32_t>(layerMask));
  if (cast) {
    hit = rt::RayHit::from(cast);
    myTransform->set_position(cast->point);
    start_routine(ApplyDamage(), "ApplyDamage");
  } else {
    myTransform->translate(rt::Vec3(0, 0, step), rt::Space::kSelf);
  }
  // Two passes: each step turns twice, and a bullet in reach spawns its effect twice.
  home();
  home();
}

void BulletScript::home() {
  if (!target) return;
  const rt::Vec3 to_target = target->transform().position() - myTransform->position();
  targetRotation = rt::look_rotation(to_target, rt::vec3::up);
  // With factor 3 and a frame of 0.02 s one pass covers 0.06 of the remaining angle; the two
  // passes of a step cover 1 - 0.94 x 0.94, about 0.116.
  myTransform->set_rotation(
      rt::slerp(myTransform->rotation(), targetRotation, homingTrackingSpeed * rt::delta_time()));
  const rt::Vec3 offset = target->transform().position() - myTransform->position();
  if (rt::dot(offset, offset) < minDistToDetonateSqr) {
    if (hitEffect) rt::spawn(*hitEffect, myTransform->position(), myTransform->rotation());
    rt::destroy(&object());
    end_flight(false);
  }
}

// A head stands for its animal: its tag says what was hit and whose panel shows; the head's own
// receiver takes the damage, so the kill is a head-shot kill.
rt::Routine BulletScript::ApplyDamage() {
  rt::Object* struck = hit.object.get();
  rt::Object* animal = struck ? &animal_or_self(*struck) : nullptr;
  bool killed = false;
  // Anything but a ground animal skips this block: the bullet still ends, reported as a miss.
  if (animal && is_ground_animal_tag(animal->tag())) {
    rt::set_time_scale(kKillTimeScale);
    if (bool* flag = GameManager::species_flag(animal->tag())) *flag = true;
    if (BloodEffects) rt::spawn(*BloodEffects, hit.point, struck->transform().rotation());
    if (Health* body = struck->get_component<Health>()) {
      body->ReduceHealth(kBulletDamage);
      killed = killed || body->dead;
    }
    if (HeadShot* head = struck->get_component<HeadShot>()) {
      head->ReduceHealth(kBulletDamage);
      killed = killed || head->dead;
    }
  }
  rt::destroy(&object());
  set_enabled(false);
  end_flight(killed);
  co_return;
}

rt::Routine BulletScript::SetTimeToDestroy() {
  co_await rt::wait(maxLifeTime);
  if (target && hitEffect) rt::spawn(*hitEffect, myTransform->position(), myTransform->rotation());
  rt::destroy(&object());
  end_flight(false);
}

rt::Routine BulletScript::Speedincrese() {
  // Every flight step starts its own wait, the first at creation, so later waits set the speed to
  // 50 again as they run out.
  co_await rt::wait(kSlowDownAfter_s);
  speed = kSlowSpeed;
}

}  // namespace game
