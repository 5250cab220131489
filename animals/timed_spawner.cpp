#include "animals/timed_spawner.h"

#include "animals/agant_move.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"

namespace game {
namespace {

// The entry `i` of `list`, or null when the list is too short for it.
const rt::Object* entry(const std::vector<rt::Ref<rt::Object>>& list, int i) {
  return i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

}  // namespace

void spawner::describe(rt::TypeBuilder<spawner>& t) {
  t.field("timer", &spawner::timer)
      .field("Delaytime", &spawner::Delaytime)
      .field("animals", &spawner::animals)
      .field("pos", &spawner::pos)
      .field("count", &spawner::count)
      .field("number", &spawner::number)
      .field("getready", &spawner::getready);
}

void spawner::on_start() {
  if (!getready) return;  // without its message the spawner stays idle for good
  getready->text = "Get Ready animals are spawning";
  count = number;
  timer = Delaytime;
  agantMove::isstop = false;
}

// The timer restarts at Delaytime without the overshoot of the step that ended it, so every
// interval lasts a whole number of fixed steps.
void spawner::on_fixed_step() {
  if (agantMove::isstop || count < 1) return;
  timer -= rt::delta_time();
  if (timer > 0) return;
  if (!release()) return;  // a miss: the next step draws again
  count -= 1;
  timer = Delaytime;
}

bool spawner::release() {
  const int a = rt::random_int(0, kAnimalChoices);
  const int b = rt::random_int(0, kPointChoices);
  const int c = rt::random_int(0, kPointChoices);
  const rt::Object* animal = entry(animals, a);
  const rt::Object* at = entry(pos, b);
  const rt::Object* facing = entry(pos, c);
  if (!animal || !at || !facing) return false;
  rt::spawn(*animal, at->transform().position(), facing->transform().rotation());
  return true;
}

}  // namespace game
