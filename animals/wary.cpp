#include "animals/wary.h"

#include <cmath>

#include "animals/attacking.h"
#include "animals/idle_walk.h"
#include "missions/game_manager.h"
#include "missions/weapon_statics.h"
#include "player/hunter_presence.h"
#include "runtime/animation/animation.h"
#include "runtime/core/engine.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/physics/physics_world.h"
#include "targets/contact_killers.h"

namespace game {
namespace {

constexpr float kStill_mps = 0.3f;     // slower than this the hunter counts as keeping still
constexpr float kWalking_mps = 0.8f;   // faster than this the hunter's steps are heard
constexpr float kCoverSlack_m = 0.5f;  // a hit this close to the animal is the animal itself
constexpr float kRunFade_s = 0.003f;

// A part of an animal (only an animal's root carries its species tag): it hides nothing.
bool is_animal_part(const rt::Object* o) {
  for (; o; o = o->parent())
    if (is_ground_animal_tag(o->tag())) return true;
  return false;
}

float horizontal_distance(rt::Vec3 a, rt::Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void Wary::describe(rt::TypeBuilder<Wary>& t) {
  t.field("sightRange", &Wary::sightRange)
      .field("sightAngle", &Wary::sightAngle)
      .field("stillFactor", &Wary::stillFactor)
      .field("crouchFactor", &Wary::crouchFactor)
      .field("hearing", &Wary::hearing)
      .field("footsteps", &Wary::footsteps)
      .field("chargeSpeed", &Wary::chargeSpeed)
      .field("eyeHeight", &Wary::eyeHeight)
      .field("alerted", &Wary::alerted)
      .field("sensedBy", &Wary::sensedBy);
}

void Wary::on_start() {
  shots_heard_ = HunterPresence::shots;  // shots before it came into the valley are not news
}

// Senses nothing while the hunter is away or once the bullet camera has stopped the animals.
void Wary::on_fixed_step() {
  if (alerted || !HunterPresence::present || WeaponStatics::stoped || GameManager::isstop) return;
  if (hears_shot()) return alert("shot");
  shots_heard_ = HunterPresence::shots;
  if (hears_footsteps()) return alert("footsteps");
  if (sees_hunter()) alert("sight");
}

rt::Vec3 Wary::eye() const {
  return transform().position() + rt::Vec3(0, eyeHeight, 0);
}

float Wary::sight_range_now() const {
  float range = sightRange;
  if (HunterPresence::speed_mps < kStill_mps) range *= stillFactor;
  if (HunterPresence::crouching) range *= crouchFactor;
  return range;
}

bool Wary::sees_hunter() const {
  const rt::Vec3 from = eye();
  const rt::Vec3 to = HunterPresence::eye;
  const float d = rt::distance(from, to);
  if (d > sight_range_now() || d < 0.01f) return false;
  rt::Vec3 heading = transform().forward();
  heading.y = 0;
  rt::Vec3 toward = to - from;
  toward.y = 0;
  if (rt::length(heading) < 1e-4f || rt::length(toward) < 1e-4f) return true;
  const float cos_angle = rt::dot(rt::normalized(heading), rt::normalized(toward));
  if (cos_angle < std::cos(sightAngle * rt::kDeg2Rad)) return false;
  // Looked at from the hunter's eyes: the first thing on the line is this animal or another one
  // (a herd hides nothing), or cover (the land, a tree, a rock) that hides the hunter.
  const auto hit = rt::raycast(to, from - to, d);
  if (!hit || !hit->object) return true;
  if (hit->distance >= d - kCoverSlack_m) return true;
  return is_animal_part(hit->object);
}

bool Wary::hears_shot() const {
  if (HunterPresence::shots == shots_heard_) return false;
  return rt::distance(eye(), HunterPresence::shot_at) <= HunterPresence::shot_heard_m * hearing;
}

bool Wary::hears_footsteps() const {
  if (HunterPresence::speed_mps < kWalking_mps) return false;
  const float reach = HunterPresence::crouching ? footsteps * 0.5f : footsteps;
  return horizontal_distance(eye(), HunterPresence::eye) <= reach;
}

// The reactions its own behaviour has: the herd's bolt is the first shot's, the predator's charge
// its run.
void Wary::alert(const char* sense) {
  alerted = true;
  sensedBy = sense;
  if (object().get_component<Idle_Walk>()) WeaponStatics::idel_toWalk = true;
  Attacking* predator = object().get_component<Attacking>();
  if (predator && predator->enabled() && chargeSpeed > 0) {
    if (auto* agent = object().get_component<rt::NavMeshAgent>()) agent->speed = chargeSpeed;
    if (auto* animation = object().get_component<rt::Animation>())
      animation->cross_fade("Run", kRunFade_s);
  }
}

}  // namespace game
