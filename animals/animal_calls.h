#pragma once
// An animal's voice: it calls now and then through its own positional audio source (heard louder
// the nearer it is), and more often, higher and sharper once the hunter has fired or it is hurt.
// The gaps are drawn from its own generator, so the game's seeded draws stay as they were.

#include <cstdint>

#include "runtime/audio/audio_source.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"

namespace game {

class AnimalCalls : public rt::Behaviour {
 public:
  float calmGapMin = 7;  // seconds between calls while it feeds or walks
  float calmGapMax = 16;
  float alarmedGapMin = 2.5f;  // once alarmed
  float alarmedGapMax = 6;
  float alarmedPitch = 1.25f;  // the alarm call is the same voice, higher and quicker

  static void describe(rt::TypeBuilder<AnimalCalls>& t);
  void on_start() override;
  void on_frame() override;

  // The hunter has fired, or the animal is hurt.
  bool alarmed() const;
  int calls() const { return calls_; }

 private:
  float next_gap();
  float draw(float lo, float hi);

  rt::Ref<rt::AudioSource> voice_;
  uint32_t seed_ = 1;
  float until_next_s_ = 0;
  int start_hp_ = 0;
  int calls_ = 0;
};

}  // namespace game
