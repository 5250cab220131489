#include "weapons/wind.h"

#include <cmath>

namespace game {

void Wind::describe(rt::TypeBuilder<Wind>& t) {
  t.field("speed", &Wind::speed)
      .field("toward", &Wind::toward)
      .field("driftStart", &Wind::driftStart)
      .field("driftPerMetre", &Wind::driftPerMetre);
}

void Wind::on_enable() {
  current_ = this;
}

void Wind::on_disable() {
  if (current_ == this) current_.reset();
}

Wind* Wind::current() {
  Wind* w = current_.get();
  return w && w->is_active_and_enabled() ? w : nullptr;
}

rt::Vec3 Wind::velocity() const {
  const float a = toward * rt::kDeg2Rad;
  return rt::Vec3(std::sin(a), 0, std::cos(a)) * speed;
}

// Only the part of the wind across the shot moves the bullet; a head or tail wind does not.
rt::Vec3 Wind::drift(rt::Vec3 direction, float distance_m) const {
  const float beyond = distance_m - driftStart;
  if (beyond <= 0 || rt::length(direction) < 1e-6f) return rt::Vec3(0);
  const rt::Vec3 along = rt::normalized(direction);
  const rt::Vec3 wind = velocity();
  const rt::Vec3 across = wind - along * rt::dot(wind, along);
  return across * (driftPerMetre * beyond);
}

// The drift grows by the same share of every metre past the start, so the flight is two straight
// legs: the first `driftStart` metres as aimed, then turned aside by the wind across the shot.
std::optional<rt::RaycastHit> windblown_ray(rt::Vec3 origin, rt::Vec3 direction) {
  const Wind* wind = Wind::current();
  if (!wind || wind->speed <= 0 || rt::length(direction) < 1e-6f)
    return rt::raycast(origin, direction);
  const rt::Vec3 along = rt::normalized(direction);
  std::optional<rt::RaycastHit> first = rt::raycast(origin, along, wind->driftStart);
  if (first) return first;
  const rt::Vec3 bend = origin + along * wind->driftStart;
  const rt::Vec3 turned = along + wind->drift(along, wind->driftStart + 1);
  std::optional<rt::RaycastHit> second = rt::raycast(bend, turned);
  if (second) second->distance += wind->driftStart;
  return second;
}

}  // namespace game
