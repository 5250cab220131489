#include "animals/animal_calls.h"

#include "missions/game_manager.h"
#include "missions/weapon_statics.h"
#include "runtime/core/engine.h"
#include "targets/receivers.h"

namespace game {

void AnimalCalls::describe(rt::TypeBuilder<AnimalCalls>& t) {
  t.field("calmGapMin", &AnimalCalls::calmGapMin)
      .field("calmGapMax", &AnimalCalls::calmGapMax)
      .field("alarmedGapMin", &AnimalCalls::alarmedGapMin)
      .field("alarmedGapMax", &AnimalCalls::alarmedGapMax)
      .field("alarmedPitch", &AnimalCalls::alarmedPitch);
}

// Each animal starts at its own point of its round, so a herd does not call as one.
void AnimalCalls::on_start() {
  voice_ = object().get_component<rt::AudioSource>();
  const rt::Vec3 p = transform().position();
  // Through a 64-bit integer: a negative float converted straight to unsigned is undefined.
  const int64_t spot = static_cast<int64_t>(p.x * 131 + p.z * 977 + p.y * 17);
  seed_ = 2166136261u ^ static_cast<uint32_t>(spot) ^
          static_cast<uint32_t>(object().handle_id().index * 2654435761u);
  if (seed_ == 0) seed_ = 1;
  if (const Health* body = object().get_component<Health>()) start_hp_ = body->HP;
  until_next_s_ = draw(0.5f, calmGapMax);
}

bool AnimalCalls::alarmed() const {
  if (WeaponStatics::idel_toWalk) return true;
  const Health* body = object().get_component<Health>();
  return body && body->HP < start_hp_;
}

// Quiet while the bullet camera's shot holds the valley still.
void AnimalCalls::on_frame() {
  if (!voice_ || GameManager::isstop) return;
  until_next_s_ -= rt::delta_time();
  if (until_next_s_ > 0) return;
  const bool alarm = alarmed();
  voice_->pitch = alarm ? alarmedPitch : 1.0f;
  voice_->play();
  calls_ += 1;
  until_next_s_ = next_gap();
}

float AnimalCalls::next_gap() {
  return alarmed() ? draw(alarmedGapMin, alarmedGapMax) : draw(calmGapMin, calmGapMax);
}

// xorshift32: uniform in [lo, hi].
float AnimalCalls::draw(float lo, float hi) {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return lo + (hi - lo) * static_cast<float>(seed_ % 10000) / 9999.0f;
}

}  // namespace game
