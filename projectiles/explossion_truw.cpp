/*
 * Runs a timed routine that sets a bullet's speed three times, looking the bullet up afresh after
 * each wait because it may be gone by then.
 */
#include "projectiles/explossion_truw.h"

#include "projectiles/bullet_script.h"
#include "runtime/core/object.h"

namespace game {
namespace {

constexpr float kStopSpeed = 2;
constexpr float kCreepSpeed = 30;
constexpr float kRushSpeed = 100;
constexpr float kStopHold_s = 0.8f;
constexpr float kCreepHold_s = 0.85f;

}  // namespace

void ExplossionTruw::on_start() {
  start_routine(active(), "active");
}

BulletScript* ExplossionTruw::bullet() const {
  return object().get_component_in_parent<BulletScript>();
}

rt::Routine ExplossionTruw::active() {
  // With stopspeed 1 and timer 0.5 the changes come at about 1, 2.3 and 3.65 s.
  co_await rt::wait(stopspeed);
  BulletScript* b = bullet();
  if (!b) co_return;
  b->speed = kStopSpeed;
  co_await rt::wait(timer + kStopHold_s);
  if (!(b = bullet())) co_return;
  b->speed = kCreepSpeed;
  co_await rt::wait(timer + kCreepHold_s);
  if (!(b = bullet())) co_return;
  b->speed = kRushSpeed;
}

}  // namespace game
