/*
 * Collision handlers pass a touch on as damage or destroy and count the arriving animal, while a
 * timer coroutine destroys its own object after its waits.
 */
#include "targets/contact_killers.h"

#include "missions/game_manager.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "targets/receivers.h"

namespace game {

bool is_ground_animal_tag(const std::string& tag) {
  return tag == "Deer" || tag == "Beer" || tag == "Lion" || tag == "Tiger" || tag == "Sheep";
}

void Attack::on_collision(const rt::Collision& collision) {
  rt::Object* other = collision.other.get();
  if (!other || !other->compare_tag("Dirt")) return;
  Failed* target = other->get_component<Failed>();
  if (!target) {
    rt::debug_log_error(other->path() + ": tagged \"Dirt\" but has no Failed receiver");
    return;
  }
  // Against the default 100 HP this leaves -900, so the receiver dies at the first touch.
  target->ReduceHealth(1000);
}

void destroy::on_collision(const rt::Collision& collision) {
  rt::Object* other = collision.other.get();
  if (!other || !is_ground_animal_tag(other->tag())) return;
  count += 1;
  rt::destroy(other);
  // With mycount left at 0 the first arrival already fails the mission, as 1 >= 0.
  if (count >= mycount) GameManager::isfailed = true;
}

void DieTimer::on_start() {
  start_routine(Kill(), "Kill");
}

rt::Routine DieTimer::Kill() {
  if (deathsound) {
    co_await rt::wait(0.6);
    if (auto* source = object().get_component<rt::AudioSource>()) source->play();
  }
  // Adds to the sound's wait: with deathsound set and dieTime 10, the object goes after about 10.6
  // s.
  co_await rt::wait(dieTime);
  rt::destroy(&object());
}

}  // namespace game
