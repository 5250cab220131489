#include "animals/population_spawner.h"

#include "runtime/core/engine.h"
#include "runtime/core/random.h"

namespace game {
namespace {

constexpr float kShortestPause_s = 1;

}  // namespace

void Spawner::describe(rt::TypeBuilder<Spawner>& t) {
  t.field("template", &Spawner::templ)
      .field("maxAmount", &Spawner::maxAmount)
      .field("maxInterval", &Spawner::maxInterval)
      .field("maxRadius", &Spawner::maxRadius)
      .field("maxScale", &Spawner::maxScale)
      .field("lastSpawnTime", &Spawner::lastSpawnTime)
      .field("tempInterval", &Spawner::tempInterval)
      .field("count", &Spawner::count)
      .method("RandomSpawn", &Spawner::RandomSpawn);
}

// Every active object with the tag counts, whoever made it: two spawners of one tag share a cap.
void Spawner::on_fixed_step() {
  if (!templ) return;
  count = rt::count_with_tag(templ->tag());
  if (count < maxAmount && rt::time() > lastSpawnTime + tempInterval) RandomSpawn();
}

// The spot is drawn in a square, not a disc, at the spawner's own height.
void Spawner::RandomSpawn() {
  if (!templ) return;
  lastSpawnTime = static_cast<float>(rt::time());
  tempInterval = rt::random_float(kShortestPause_s, maxInterval);
  const float x = rt::random_float(-maxRadius, maxRadius);
  const float z = rt::random_float(-maxRadius, maxRadius);
  rt::Object* copy = rt::spawn(*templ, transform().position() + rt::Vec3(x, 0, z),
                               templ->transform().local_rotation());
  if (maxScale >= 2) {
    const float s = static_cast<float>(rt::random_int(1, maxScale));
    copy->transform().set_local_scale(rt::Vec3(s));
  }
  copy->set_parent(&object(), true);
}

}  // namespace game
