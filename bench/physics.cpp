// Ray casts in a mission-sized scene: a 400 x 400 m terrain from a generated height map and 500
// box and capsule colliders (450 on their own, 50 as the parts of 25 kinematic bodies, a tenth on
// "Ignore Raycast"). The same 100,000 rays, from eye height in every direction and up to 20
// degrees down, go through
//   BM_RuntimeRaycast   rt::PhysicsWorld::raycast with the default mask: masks, triggers and the
//                       hit object (the rigid body's or the collider's) resolved
//   BM_BulletRayTest    btCollisionWorld::rayTest with Bullet's ClosestRayResultCallback and the
//                       runtime's convex cast (GJK) on the very same world
//   BM_RaycastRatio     both, alternating in slices, and their ratio (goal: at most 1.2)

#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/heightmap.h"
#include "runtime/core/random.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/physics_types.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigid_body.h"

namespace {

constexpr int kSamples = 401;  // 400 m at 1 m per sample
constexpr int kLoose = 450;
constexpr int kBodies = 25;
constexpr int kRays = 100000;
constexpr float kReach = 250;

struct Ray {
  rt::Vec3 origin;
  rt::Vec3 direction;
  // Where Bullet's segment ends: exactly where the runtime's does. (Bullet's hits on grazing rays
  // change with the last bit of an end point, so both must cast the very same segment.)
  btVector3 from, to;
};

// Bullet's closest-hit callback with the convex cast the runtime's rays use (its default cast is
// approximate near a face), so both sides do the same work and find the same hits.
struct GjkRayCallback : btCollisionWorld::ClosestRayResultCallback {
  GjkRayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
};

std::shared_ptr<const rt::HeightMap> hills() {
  auto m = std::make_shared<rt::HeightMap>();
  m->columns = m->rows = kSamples;
  m->cell_size = 1;
  for (int r = 0; r < kSamples; ++r)
    for (int c = 0; c < kSamples; ++c)
      m->heights.push_back(9.0f * std::sin(c * 0.019f) * std::cos(r * 0.023f) +
                           3.0f * std::sin((c + 2 * r) * 0.041f) +
                           0.5f * std::sin(c * 0.33f) * std::sin(r * 0.29f));
  return m;
}

rt::Vec3 random_spot(const rt::HeightMap& map, float lift) {
  const float x = rt::random_float(5, 395), z = rt::random_float(5, 395);
  return rt::Vec3(x, map.height_at(x, z) + lift, z);
}

void add_shape(rt::Object* o, int i) {
  if (i % 2 == 0) {
    o->add_component<rt::BoxCollider>()->size =
        rt::Vec3(rt::random_float(0.5f, 4), rt::random_float(0.5f, 4), rt::random_float(0.5f, 4));
  } else {
    auto* c = o->add_component<rt::CapsuleCollider>();
    c->radius = rt::random_float(0.3f, 1.0f);
    c->height = rt::random_float(1.5f, 4.0f);
    c->direction = i % 3 == 0 ? 2 : 1;
  }
  if (i % 10 == 0) o->set_layer(rt::kIgnoreRaycastLayer);
}

// The scene and the rays, built once for every benchmark of the run.
struct Mission {
  Mission() {
    rt::register_physics_types();
    rt::seed_random(7);
    engine.add_system(&world);
    const auto map = hills();
    rt::Object* terrain = rt::create_object("Terrain");
    terrain->add_component<rt::TerrainCollider>()->heightmap =
        rt::AssetRef<rt::HeightMap>::wrap(map, "hills");
    for (int i = 0; i < kLoose; ++i) {
      rt::Object* o = rt::create_object("Rock");
      o->transform().set_position(random_spot(*map, 1));
      o->transform().set_euler_angles(rt::Vec3(0, rt::random_float(0, 360), 0));
      add_shape(o, i);
    }
    for (int i = 0; i < kBodies; ++i) {
      rt::Object* animal = rt::create_object("Animal");
      animal->transform().set_position(random_spot(*map, 1));
      animal->add_component<rt::RigidBody>()->is_kinematic = true;
      add_shape(rt::create_object("Body", animal), 2 * i + 1);
      rt::Object* head = rt::create_object("Head", animal);
      head->transform().set_local_position(rt::Vec3(0, 1, 1.5f));
      add_shape(head, 2 * i);
    }
    engine.run_frame(0.02);
    for (int i = 0; i < kRays; ++i) {
      const float yaw = rt::random_float(0, 360), pitch = rt::random_float(0, 20);
      Ray r;
      r.origin = random_spot(*map, 1.7f);
      r.direction = rt::euler(pitch, yaw, 0) * rt::vec3::forward;
      const rt::Vec3 to = r.origin + r.direction / rt::length(r.direction) * kReach;
      r.from = btVector3(r.origin.x, r.origin.y, r.origin.z);
      r.to = btVector3(to.x, to.y, to.z);
      rays.push_back(r);
    }
    check_same_hits();
  }

  // Both sides cast the very same segments with the very same convex cast (Bullet's GJK cast, as
  // the runtime's rays use), so every ray must agree within a millimetre, but for two causes that
  // the runtime's rule makes and the check bounds:
  //   from inside  Bullet's callback reports a collider the ray starts in at fraction 0; the
  //                runtime sees no collider from within and may meet another one further on.
  //                Each such ray must really start inside a collider (an overlap at its origin).
  //   at the start Bullet's GJK cast meets a surface within a centimetre ahead of the start at
  //                the start; the runtime measures where it is. Within that centimetre only.
  // Any other disagreement is a fault of the runtime's rays: the program says so and fails.
  void check_same_hits() {
    constexpr float kSame = 1e-3f, kNearStart = 0.01f;
    btCollisionWorld& bullet = *world.native_world();
    int runtime_hits = 0, bullet_hits = 0, from_inside = 0, at_start = 0, different = 0;
    for (const Ray& r : rays) {
      const auto hit = world.raycast(r.origin, r.direction, kReach, rt::kAllLayers);
      GjkRayCallback cb(r.from, r.to);
      bullet.rayTest(r.from, r.to, cb);
      runtime_hits += hit.has_value();
      bullet_hits += cb.hasHit();
      const float bullet_distance = cb.m_closestHitFraction * kReach;
      if (hit.has_value() == cb.hasHit() &&
          (!hit || std::fabs(hit->distance - bullet_distance) <= kSame))
        continue;
      if (cb.hasHit() && bullet_distance <= 0) {
        if (!world.overlap_sphere(r.origin, 0).empty()) {
          ++from_inside;
          continue;
        }
        if (hit && hit->distance <= kNearStart) {
          ++at_start;
          continue;
        }
      }
      ++different;
    }
    std::printf(
        "rays hitting: runtime %d, bullet %d; from inside a collider %d, a surface at the start "
        "%d; different %d of %d\n",
        runtime_hits, bullet_hits, from_inside, at_start, different, kRays);
    if (different > 0) {
      std::fprintf(stderr, "bench_physics: %d rays differ between the runtime and Bullet\n",
                   different);
      std::exit(EXIT_FAILURE);
    }
  }

  rt::Engine engine;
  rt::PhysicsWorld world;
  std::vector<Ray> rays;
};

Mission& mission() {
  static Mission m;
  return m;
}

int runtime_casts(Mission& m, size_t begin, size_t end) {
  int hits = 0;
  for (size_t i = begin; i < end; ++i) {
    const Ray& r = m.rays[i];
    const auto hit = m.world.raycast(r.origin, r.direction, kReach);
    if (hit && hit->object) ++hits;
  }
  return hits;
}

int bullet_casts(Mission& m, btCollisionWorld& world, size_t begin, size_t end) {
  int hits = 0;
  for (size_t i = begin; i < end; ++i) {
    const Ray& r = m.rays[i];
    GjkRayCallback cb(r.from, r.to);
    world.rayTest(r.from, r.to, cb);
    if (cb.hasHit()) ++hits;
  }
  return hits;
}

void BM_RuntimeRaycast(benchmark::State& state) {
  Mission& m = mission();
  for (auto _ : state)
    benchmark::DoNotOptimize(runtime_casts(m, 0, m.rays.size()));
  state.counters["per_ray"] =
      benchmark::Counter(double(kRays) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RuntimeRaycast)->Unit(benchmark::kMillisecond);

void BM_BulletRayTest(benchmark::State& state) {
  Mission& m = mission();
  btCollisionWorld& world = *m.world.native_world();
  for (auto _ : state)
    benchmark::DoNotOptimize(bullet_casts(m, world, 0, m.rays.size()));
  state.counters["per_ray"] =
      benchmark::Counter(double(kRays) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BulletRayTest)->Unit(benchmark::kMillisecond);

// Slices of 1,000 rays, each cast both ways back to back, so both see the same caches and clock.
void BM_RaycastRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Mission& m = mission();
  btCollisionWorld& world = *m.world.native_world();
  Clock::duration runtime{}, bullet{};
  for (auto _ : state) {
    for (size_t begin = 0; begin < m.rays.size(); begin += 1000) {
      const size_t end = std::min(begin + 1000, m.rays.size());
      const auto t0 = Clock::now();
      benchmark::DoNotOptimize(runtime_casts(m, begin, end));
      const auto t1 = Clock::now();
      benchmark::DoNotOptimize(bullet_casts(m, world, begin, end));
      runtime += t1 - t0;
      bullet += Clock::now() - t1;
    }
  }
  state.counters["runtime_over_bullet"] = double(runtime.count()) / double(bullet.count());
}
BENCHMARK(BM_RaycastRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
