#include "animals/idle_walk.h"

#include "animals/freeze.h"
#include "animals/path_point.h"
#include "missions/weapon_statics.h"
#include "runtime/animation/animation.h"
#include "runtime/core/engine.h"

namespace game {
namespace {

constexpr float kRunFade_s = 0.003f;

}  // namespace

void Idle_Walk::describe(rt::TypeBuilder<Idle_Walk>& t) {
  t.field("path", &Idle_Walk::path).field("agent", &Idle_Walk::agent);
}

void Idle_Walk::on_start() {
  path = rt::find(kPathPointName);
  if (!path) return;
  agent = object().get_component<rt::NavMeshAgent>();
  WeaponStatics::stoped = false;
  WeaponStatics::idel_toWalk = false;
}

// While the shot flag stays raised the run and the destination are asked for again in every
// step, also once the animal has arrived.
void Idle_Walk::on_fixed_step() {
  if (WeaponStatics::idel_toWalk) {
    auto* animation = object().get_component<rt::Animation>();
    if (!animation) return;
    animation->cross_fade("Run", kRunFade_s);
    if (!path || !agent) return;
    agent->set_destination(path->transform().position());
    return;
  }
  if (WeaponStatics::stoped) freeze(*this);
}

}  // namespace game
