#include "targets/wound.h"

#include <cmath>
#include <optional>

#include "runtime/animation/animation.h"
#include "runtime/core/engine.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/decal.h"
#include "targets/receivers.h"

namespace game {
namespace {

constexpr rt::Color kSplashColour{0.45f, 0.03f, 0.03f, 0.9f};

// A fraction in [0, 1) that stays the same for a place: splashes vary in size and turn without
// drawing on the game's random generator, whose sequence the shots rely on.
float jitter(rt::Vec3 at, float salt) {
  const float s = std::sin(at.x * 12.9898f + at.z * 78.233f + salt) * 43758.547f;
  return s - std::floor(s);
}

bool is_animal(const rt::Object& o) {
  return o.get_component_in_parent<Health>() || o.get_component_in_parent<HeadShot>();
}

// The first surface straight down from `from` that is not an animal, within `reach`.
std::optional<rt::RaycastHit> snow_under(rt::Vec3 from, float reach) {
  for (int tries = 0; tries < 4 && reach > 0; ++tries) {
    const std::optional<rt::RaycastHit> hit = rt::raycast(from, {0, -1, 0}, reach);
    if (!hit) return std::nullopt;
    if (!hit->object || !is_animal(*hit->object)) return hit;
    reach -= hit->distance + 0.01f;
    from = hit->point - rt::Vec3(0, 0.01f, 0);
  }
  return std::nullopt;
}

}  // namespace

void flinch(rt::Object& animal) {
  auto* animation = animal.get_component<rt::Animation>();
  if (animation && animation->enabled() && animation->find_clip(kFlinchClip))
    animation->play_overlay(kFlinchClip);
}

void BloodSplash::on_start() {
  const rt::Vec3 at = transform().position();
  const std::optional<rt::RaycastHit> snow = snow_under(at + rt::Vec3(0, 0.05f, 0), reach);
  if (!snow) return;
  rt::Object* mark = rt::create_object("BloodSplash");
  mark->transform().set_position(snow->point + snow->normal * 0.015f);
  const float turn = 360 * jitter(at, 1);
  mark->transform().set_rotation(rt::from_to_rotation({0, 1, 0}, snow->normal) *
                                 rt::angle_axis(turn, {0, 1, 0}));
  auto* decal = mark->add_component<rt::Decal>();
  decal->texture = splat;
  decal->colour = kSplashColour;
  const float across = size * (0.7f + 0.6f * jitter(at, 2));
  decal->size = {across, across * (0.7f + 0.3f * jitter(at, 3))};
}

}  // namespace game
