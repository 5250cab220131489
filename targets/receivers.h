#pragma once
// The hit-point receivers that weapons, bullets and explosions damage through ReduceHealth. Each
// dies in its own way: a body kill, a head kill of the whole animal, a destroyed object that
// counts for nothing, or a protected object whose death fails the mission.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace game {

class Health;
class HeadShot;

// The fields and ReduceHealth shared by the four receivers; Derived::Die says how each dies.
template <class Derived>
class HitPointReceiver : public rt::Behaviour {
 public:
  // Hit points left; may go below zero.
  int HP = 100;
  // Spawned where the receiver dies.
  rt::Ref<rt::Object> destroyEffect;
  // Die has started; never reset.
  bool dead = false;

  template <class T>
  static void describe_receiver(rt::TypeBuilder<T>& t) {
    t.field("HP", &T::HP).field("destroyEffect", &T::destroyEffect).field("dead", &T::dead);
  }

  // Takes `damage` hit points; the first time they reach 0 or less, the receiver dies.
  void ReduceHealth(int damage) {
    const bool alive = !dead;
    if (alive) note_hit();
    HP -= damage;
    if (HP <= 0 && !dead) {
      static_cast<Derived*>(this)->Die();
    } else if (alive) {
      show_wound();
    }
  }

 protected:
  // An animal's receivers tell the HUD of a hit on it (the hit marker).
  static void note_hit();
  // A hit an animal lives through makes it flinch; other receivers show nothing.
  void show_wound();
  // Spawns the death effect at `where`'s pose (nothing when the scene left it unset).
  void spawn_effect_at(rt::Object& where) const;
};

// The body of a target animal: its death is a body-shot kill.
class Health : public HitPointReceiver<Health> {
 public:
  static void describe(rt::TypeBuilder<Health>& t) { describe_receiver(t); }
  // Takes the hit points the mission gives the species, when it is one of its tougher ones.
  void on_start() override;

 private:
  friend class HitPointReceiver<Health>;
  void Die();
};

// The head of a target animal: its death is a head-shot kill of the whole animal.
class HeadShot : public HitPointReceiver<HeadShot> {
 public:
  static void describe(rt::TypeBuilder<HeadShot>& t) { describe_receiver(t); }
  void on_start() override;

 private:
  friend class HitPointReceiver<HeadShot>;
  void Die();
};

// A destructible object that counts for nothing: its death only spawns its effect.
class Exp : public HitPointReceiver<Exp> {
 public:
  static void describe(rt::TypeBuilder<Exp>& t) { describe_receiver(t); }
  void on_start() override;

 private:
  friend class HitPointReceiver<Exp>;
  void Die();
};

// A protected object: its death fails the mission.
class Failed : public HitPointReceiver<Failed> {
 public:
  static void describe(rt::TypeBuilder<Failed>& t) { describe_receiver(t); }
  void on_start() override;

 private:
  friend class HitPointReceiver<Failed>;
  void Die();
};

// The topmost ancestor of `o` (o itself at the top).
rt::Object& root_of(rt::Object& o);
// The whole animal a head belongs to: its nearest ancestor with a body receiver (Health), else
// its topmost ancestor.
rt::Object& animal_of(rt::Object& head);
// What a hit on `struck` stands for: a head (an object with a HeadShot) stands for its animal,
// whose species tag and score flag the hit takes (heads stay untagged, so that escape zones and
// spawners count each animal once); anything else stands for itself.
rt::Object& animal_or_self(rt::Object& struck);

}  // namespace game
