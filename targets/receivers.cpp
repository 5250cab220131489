#include "targets/receivers.h"

#include <type_traits>

#include "missions/game_manager.h"
#include "missions/hunt_feed.h"
#include "missions/saved_progress.h"
#include "runtime/core/engine.h"
#include "targets/carcass.h"
#include "targets/toughness.h"
#include "targets/wound.h"

namespace game {

rt::Object& root_of(rt::Object& o) {
  rt::Object* at = &o;
  while (at->parent())
    at = at->parent();
  return *at;
}

// The whole animal a head belongs to: the nearest ancestor that carries the body's receiver. Only
// a head without a body above it falls back to the topmost ancestor, so a head kill never takes
// the group the animal stands in (a mission's content, a spawner) and every animal in it.
rt::Object& animal_of(rt::Object& head) {
  for (rt::Object* at = head.parent(); at; at = at->parent())
    if (at->get_component<Health>()) return *at;
  return root_of(head);
}

rt::Object& animal_or_self(rt::Object& struck) {
  return struck.get_component<HeadShot>() ? animal_of(struck) : struck;
}

template <class Derived>
void HitPointReceiver<Derived>::note_hit() {
  if constexpr (std::is_same_v<Derived, Health> || std::is_same_v<Derived, HeadShot>)
    HuntFeed::note_hit();
}

template <class Derived>
void HitPointReceiver<Derived>::show_wound() {
  if constexpr (std::is_same_v<Derived, Health>) flinch(object());
  if constexpr (std::is_same_v<Derived, HeadShot>) flinch(animal_of(object()));
}

template <class Derived>
void HitPointReceiver<Derived>::spawn_effect_at(rt::Object& where) const {
  if (!destroyEffect) return;
  const rt::Transform& t = where.transform();
  rt::spawn(*destroyEffect, t.position(), t.rotation());
}

void Health::on_start() {
  if (const std::optional<int> hp = Toughness::hit_points_of(object().tag())) HP = *hp;
}

void Health::Die() {
  dead = true;
  GameManager::enemcount -= 1;
  GameManager::enemycounter += 1;
  GameManager::iskilled = true;
  GameManager::bodyshot += 1;
  progress::add_coins(50);
  HuntFeed::note_kill(object(), false, 50);
  spawn_effect_at(object());
  leave_carcass(object(), DeathKind::kBody);
  rt::destroy(&object());
}

void HeadShot::on_start() {
  if (const std::optional<int> hp = Toughness::head_hit_points_of(animal_of(object()).tag()))
    HP = *hp;
}

void HeadShot::Die() {
  dead = true;
  GameManager::enemcount -= 1;
  GameManager::enemycounter += 1;  // the kills the counter and the reward screen show
  GameManager::headshot += 1;
  GameManager::iskilled = true;
  progress::add_coins(100);
  rt::Object& animal = animal_of(object());
  HuntFeed::note_kill(animal, true, 100);
  spawn_effect_at(animal);
  leave_carcass(animal, DeathKind::kHead);
  rt::destroy(&animal);
}

void Exp::on_start() {
  object().set_parent(nullptr, true);
}

void Exp::Die() {
  dead = true;
  spawn_effect_at(root_of(object()));
  rt::destroy(&object());
}

void Failed::on_start() {
  object().set_parent(nullptr, true);
}

void Failed::Die() {
  dead = true;
  GameManager::isfailed = true;
  progress::add_coins(50);
  spawn_effect_at(root_of(object()));
  rt::destroy(&object());
}

template class HitPointReceiver<Health>;
template class HitPointReceiver<HeadShot>;
template class HitPointReceiver<Exp>;
template class HitPointReceiver<Failed>;

}  // namespace game
