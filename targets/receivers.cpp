#include "targets/receivers.h"

#include "missions/game_manager.h"
#include "missions/saved_progress.h"
#include "runtime/core/engine.h"

namespace game {

rt::Object& root_of(rt::Object& o) {
  rt::Object* at = &o;
  while (at->parent()) at = at->parent();
  return *at;
}

template <class Derived>
void HitPointReceiver<Derived>::spawn_effect_at(rt::Object& where) const {
  if (!destroyEffect) return;
  const rt::Transform& t = where.transform();
  rt::spawn(*destroyEffect, t.position(), t.rotation());
}

void Health::Die() {
  dead = true;
  GameManager::enemcount -= 1;
  GameManager::enemycounter += 1;
  GameManager::iskilled = true;
  GameManager::bodyshot += 1;
  progress::add_coins(50);
  spawn_effect_at(object());
  rt::destroy(&object());
}

void HeadShot::Die() {
  dead = true;
  GameManager::enemcount -= 1;
  GameManager::headshot += 1;
  GameManager::iskilled = true;
  progress::add_coins(100);
  rt::Object& root = root_of(object());
  spawn_effect_at(root);
  rt::destroy(&root);
}

void Exp::on_start() { object().set_parent(nullptr, true); }

void Exp::Die() {
  dead = true;
  spawn_effect_at(root_of(object()));
  rt::destroy(&object());
}

void Failed::on_start() { object().set_parent(nullptr, true); }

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
