/*
 * Binds the animal behaviour and spawner classes to text names in the type registry, in one
 * unconditional pass; each string repeats its class's C++ spelling exactly, odd capitals included.
 */
#include "animals/register.h"

#include "animals/agant_move.h"
#include "animals/animal_calls.h"
#include "animals/attacking.h"
#include "animals/bot.h"
#include "animals/carrion_crows.h"
#include "animals/enmy_ai_movement.h"
#include "animals/failure_look.h"
#include "animals/idle_walk.h"
#include "animals/player_spawner.h"
#include "animals/population_spawner.h"
#include "animals/predator_warning.h"
#include "animals/random_petroling.h"
#include "animals/timed_spawner.h"
#include "animals/wary.h"
#include "runtime/core/fields.h"

namespace game {

void register_animal_types() {
  rt::TypeRegistry& types = rt::TypeRegistry::get();
  types.add<EnmyAiMovement>("EnmyAiMovement");
  types.add<RandomPetroling>("RandomPetroling");
  types.add<Idle_Walk>("Idle_Walk");
  // Reacts through an Idle_Walk or Attacking on the same object; with neither, an alert only sets
  // its own alerted and sensedBy.
  types.add<Wary>("Wary");
  types.add<agantMove>("agantMove");
  types.add<Attacking>("Attacking");
  types.add<Bot>("Bot");
  types.add<AnimalCalls>("AnimalCalls");
  types.add<PredatorWarning>("PredatorWarning");
  types.add<FailureLook>("FailureLook");
  types.add<CircleOver>("CircleOver");
  types.add<CarrionCrows>("CarrionCrows");
  // A separate class from Spawner below: the names differ only in the case of the first letter, so
  // neither can be respelled to match the other.
  types.add<spawner>("spawner");
  types.add<Spawner>("Spawner");
  types.add<PlayerSpawner>("PlayerSpawner");
}

}  // namespace game
