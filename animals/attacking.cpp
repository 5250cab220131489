/*
 * Each fixed step sends the predator to its goal, measures the distance left and raises the
 * mission's failure flag within reach. One shared stop flag freezes attackers instead, and
 * constructors and destructors keep the list of existing ones.
 */
#include "animals/attacking.h"

#include <algorithm>

#include "animals/freeze.h"
#include "animals/path_point.h"
#include "missions/game_manager.h"
#include "runtime/animation/animation.h"
#include "runtime/core/engine.h"

namespace game {
namespace {

constexpr float kAttackFade_s = 0.003f;

std::vector<Attacking*>& attackers() {
  static std::vector<Attacking*> all;
  return all;
}

}  // namespace

Attacking::Attacking() {
  attackers().push_back(this);
}

Attacking::~Attacking() {
  std::vector<Attacking*>& all = attackers();
  // The find always succeeds, because each constructor adds its object once and copying is
  // deleted; erasing end() would be undefined.
  all.erase(std::find(all.begin(), all.end(), this));
}

const std::vector<Attacking*>& Attacking::existing() {
  return attackers();
}

void Attacking::describe(rt::TypeBuilder<Attacking>& t) {
  t.field("path", &Attacking::path)
      .field("agent", &Attacking::agent)
      .field("distance", &Attacking::distance);
}

void Attacking::on_start() {
  isstop = false;
  path = rt::find(kPathPointName);
  // The agent stays null as well, so steps do nothing until isstop freezes the animal.
  if (!path) return;
  agent = object().get_component<rt::NavMeshAgent>();
}

// Within reach it goes on closing in and fails the mission again in every step.
void Attacking::on_fixed_step() {
  if (isstop) {
    freeze(*this);
    return;
  }
  if (!path || !agent) return;
  const rt::Vec3 spot = path->transform().position();
  agent->set_destination(spot);
  distance = rt::distance(spot, transform().position());
  // Strictly closer than 10: 9.9 attacks, exactly 10 does not.
  if (distance >= kAttackDistance) return;
  auto* animation = object().get_component<rt::Animation>();
  if (!animation) return;
  animation->cross_fade("Attack", kAttackFade_s);
  GameManager::isfailed = true;
}

}  // namespace game
