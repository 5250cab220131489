/*
 * Builds a launch state from the weapon's muzzle and its prefab's rigid body, then marches it
 * forward in short straight segments, raycasting each until one strikes. Without a projectile
 * prefab, a body of positive mass or a physics world there is no prediction.
 */
#include "weapons/grenade_arc.h"

#include "projectiles/explosive.h"
#include "runtime/physics/rigid_body.h"
#include "weapons/weapon.h"

namespace game {
namespace {

constexpr float kStep_s = 0.02f;  // the physics step, so the path bends as the body's does
constexpr float kFlight_s = 8;    // longer than any grenade's fuse

}  // namespace

std::optional<rt::RaycastHit> predict_landing(const GrenadeLaunch& launch, rt::Vec3 gravity,
                                              float max_time_s) {
  rt::Vec3 p = launch.position;
  rt::Vec3 v = launch.velocity;
  for (float t = 0; t < max_time_s; t += kStep_s) {
    // Gravity, then drag, then the move, so each segment uses the updated velocity: from rest
    // under -10 with drag 1, v becomes -0.2, then -0.196.
    v += gravity * kStep_s;
    v *= 1 - launch.drag * kStep_s;
    const rt::Vec3 step = v * kStep_s;
    const float length = rt::length(step);
    // A zero step has no direction to cast along; gravity may still move the next one.
    if (length > 0) {
      if (auto hit = rt::raycast(p, step, length)) return hit;
    }
    p += step;
  }
  return std::nullopt;
}

std::optional<GrenadeLaunch> grenade_launch(const Weapon& gun) {
  if (gun.ammoType != AmmoType::Projectile || !gun.BulletPrefab) return std::nullopt;
  const auto* body = gun.BulletPrefab->get_component<rt::RigidBody>();
  if (!body || !(body->mass > 0)) return std::nullopt;
  const rt::Transform& muzzle =
      gun.BulletSpawnPoint ? gun.BulletSpawnPoint->transform() : gun.transform();
  // launch_projectile applies launchForce as an impulse, hence the division by mass: 20 on mass 2
  // leaves at 10.
  const float speed = static_cast<float>(gun.launchForce) / body->mass;
  return GrenadeLaunch{muzzle.position(), muzzle.forward() * speed, body->drag};
}

std::optional<rt::RaycastHit> predict_grenade(const Weapon& gun) {
  const std::optional<GrenadeLaunch> launch = grenade_launch(gun);
  if (!launch || !rt::physics()) return std::nullopt;
  return predict_landing(*launch, rt::physics()->gravity(), kFlight_s);
}

float grenade_blast_radius(const Weapon& gun) {
  if (!gun.BulletPrefab) return 0;
  const auto* blast = gun.BulletPrefab->get_component<Explosive>();
  return blast ? blast->blastRadius : 0;
}

}  // namespace game
