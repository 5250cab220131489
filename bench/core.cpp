// The cost of the core's hook dispatch and of spawning and destroying template copies.

#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/core/engine.h"
#include "runtime/core/fields.h"

namespace {

struct Ticker : rt::Behaviour {
  int fixed = 0;
  int frames = 0;
  void on_fixed_step() override { ++fixed; }
  void on_frame() override { ++frames; }
};

struct Part : rt::Behaviour {
  rt::Ref<rt::Object> sibling;
  float value = 1;
  static void describe(rt::TypeBuilder<Part>& t) {
    t.field("sibling", &Part::sibling).field("value", &Part::value);
  }
};

// 10,000 behaviours with a fixed-step and a frame hook; one frame of 0.02 s runs one fixed step,
// so each frame makes 20,000 hook calls (plus the empty late and GUI passes).
void BM_HookDispatch(benchmark::State& state) {
  rt::Engine engine;
  engine.set_scene_builder([](int, rt::Scene&) { return true; });
  constexpr int kCount = 10000;
  for (int i = 0; i < kCount / 10; ++i) {
    rt::Object* parent = rt::create_object("group");
    for (int j = 0; j < 10; ++j)
      rt::create_object("t", parent)->add_component<Ticker>();
  }
  engine.run_frame(0.02);  // starts
  for (auto _ : state)
    engine.run_frame(0.02);
  const double hook_calls = 2.0 * kCount;
  // Seconds per hook call (printed with an SI prefix: "19n" is 19 ns).
  state.counters["per_hook"] = benchmark::Counter(
      hook_calls * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HookDispatch)->Unit(benchmark::kMicrosecond);

// Spawning, then destroying, 1,000 copies of a 10-object template with a component per object.
void BM_SpawnDestroy(benchmark::State& state) {
  rt::TypeRegistry::get().add<Part>("BenchPart");
  rt::Engine engine;
  engine.set_scene_builder([](int, rt::Scene&) { return true; });
  rt::Scene& store = engine.template_store();
  rt::Object* root = store.create_object("animal");
  rt::Object* previous = root;
  for (int i = 0; i < 9; ++i) {
    rt::Object* part = store.create_object("part", i % 3 == 0 ? root : previous);
    part->add_component<Part>()->sibling = previous;
    previous = part;
  }
  root->add_component<Part>()->sibling = previous;
  std::vector<rt::Object*> copies;
  copies.reserve(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i)
      copies.push_back(rt::spawn(*root, {float(i), 0, 0}, {}));
    for (rt::Object* c : copies)
      rt::destroy(c);
    copies.clear();
    engine.run_frame(0.02);
  }
  // Seconds per spawned and destroyed copy ("6u" is 6 µs).
  state.counters["per_copy"] = benchmark::Counter(
      1000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpawnDestroy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
