#pragma once
// `Spawner`: keeps a population topped up. While fewer active objects bear its template's tag
// than maxAmount, it spawns copies at random spots of a square around itself after random pauses
// of 1 to maxInterval seconds, and keeps them as its children.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace game {

class Spawner : public rt::Behaviour {
 public:
  // What is spawned; its tag names the population ("template" in content).
  rt::Ref<rt::Object> templ;
  // The population cap.
  int maxAmount = 0;
  // Longest pause between spawns in seconds; the shortest is 1.
  float maxInterval = 0;
  // Half the side of the square spawn area centred on the spawner.
  float maxRadius = 0;
  // Copies get a random whole scale from 1 up to, but not including, this.
  int maxScale = 1;
  // Game time of the latest spawn.
  float lastSpawnTime = 0;
  // The pause drawn at the latest spawn.
  float tempInterval = 0;
  // The population found in the latest step.
  int count = 0;

  static void describe(rt::TypeBuilder<Spawner>& t);

  void on_fixed_step() override;
  // Spawns one copy of the template and draws the next pause.
  void RandomSpawn();
};

}  // namespace game
