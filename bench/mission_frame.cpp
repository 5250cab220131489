// The headless cost of one 1/60 s frame in every mission of both tracks, with the real scene and
// every runtime system but drawing (physics, navigation, animation, particles, silent audio, UI).
// Each mission is opened as the menu opens it, its objective is accepted, 2 s run to let the
// animals get going, then every frame of the next 20 s is timed on its own.
//   median_ms, p99_ms, max_ms   per-frame wall time (goal: median at most 0.5 ms)
//   objects, components         the live scene's active objects and their components
//   agents                      navigation agents walking on the mesh
//   failed                      1 when the mission failed while it was timed (a predator reached
//                               the player, who stands still in a benchmark)
// The "Time" column is the mean frame.
// BM_MissionFrameWithSound is the same frame with a sound device open, as on a phone: OpenAL
// Soft's null output (ALSOFT_DRIVERS chooses another), which mixes on a thread of its own in
// real time, so the figures are the main thread's share: placing the listener and the voices
// and giving back those whose clips have played out.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/game_harness.h"
#include "runtime/audio/audio_system.h"
#include "runtime/navigation/navigation.h"

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 1200;

int count_objects() {
  int n = 0;
  rt::for_each_active_object([&n](rt::Object&) { ++n; });
  return n;
}

int count_components() {
  int n = 0;
  rt::for_each_active_object([&n](rt::Object& o) { n += static_cast<int>(o.components().size()); });
  return n;
}

void report_scene(benchmark::State& state) {
  state.counters["objects"] = count_objects();
  state.counters["components"] = count_components();
  const rt::Navigation* nav = rt::Navigation::current();
  state.counters["agents"] = nav ? nav->agents_on_mesh() : 0;
  state.counters["failed"] = game::GameManager::isfailed ? 1 : 0;
}

void time_mission_frames(benchmark::State& state, bench::Mission mission, bool sound) {
  bench::GameHarness game(rt::PlatformKind::kHeadless, sound);
  if (!game.ok() || !game.open(mission)) {
    state.SkipWithError("the mission scene could not be opened");
    return;
  }
  if (sound && !rt::AudioSystem::current()->has_device()) {
    state.SkipWithError("no sound device could be opened");
    return;
  }
  game.accept_objective();
  game.run_frames(kWarmUpFrames);
  std::vector<double> frames_ms;
  frames_ms.reserve(kTimedFrames);
  for (auto _ : state) {
    const double ms = game.timed_frame();
    frames_ms.push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["median_ms"] = bench::percentile(frames_ms, 0.5);
  state.counters["p99_ms"] = bench::percentile(frames_ms, 0.99);
  state.counters["max_ms"] = bench::percentile(frames_ms, 1.0);
  report_scene(state);
}

void BM_MissionFrame(benchmark::State& state, bench::Mission mission) {
  time_mission_frames(state, mission, false);
}

void BM_MissionFrameWithSound(benchmark::State& state, bench::Mission mission) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  time_mission_frames(state, mission, true);
}

}  // namespace

int main(int argc, char** argv) {
  return bench::run_for_every_mission(argc, argv,
                                      {{"BM_MissionFrame", BM_MissionFrame},
                                       {"BM_MissionFrameWithSound", BM_MissionFrameWithSound}},
                                      kTimedFrames, benchmark::kMicrosecond);
}
