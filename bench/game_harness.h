#pragma once
// The game set up in-process as `tundra --headless` sets it up (every component type registered,
// the scene list read, a preference store, the headless platform and every runtime system), for
// the benchmarks that time whole frames and scene loads. Its preference store lives in a temporary
// folder; walkable meshes come from the user's bake cache, as a player's later runs find them.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "app/options.h"
#include "app/runtime_systems.h"
#include "bench/measure.h"
#include "missions/game_manager.h"
#include "missions/main_menu.h"
#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/platform/platform.h"
#include "runtime/prefs/prefs.h"

namespace bench {

// A mission as the menu hands it to a mission scene.
struct Mission {
  bool elite = false;
  int index = 0;

  // As the command line writes it: "ordinary:3", "elite:0".
  std::string name() const { return (elite ? "elite:" : "ordinary:") + std::to_string(index); }
  // The scene it opens, as `--mission` chooses it.
  int scene() const {
    app::Options options;
    options.mission = app::MissionChoice{elite, index};
    return options.first_scene();
  }
  // Sets the statics the menu sets before it opens the mission scene.
  void choose() const {
    game::MainMenu::isorinary = !elite;
    game::MainMenu::iselite_m = elite;
    (elite ? game::MainMenu::EliteCount : game::MainMenu::lvlcount) = index;
  }
};

// The whole game without a window (headless, or drawn offscreen at 1280 x 720), silent unless
// `sound` opens the audio device OpenAL Soft chooses. One at a time (it owns the engine).
class GameHarness {
 public:
  explicit GameHarness(rt::PlatformKind kind = rt::PlatformKind::kHeadless, bool sound = false)
      : folder_("tundra-bench"),
        prefs_((folder_.path() / "prefs.json").string()),
        platform_(kind == rt::PlatformKind::kHeadless ? rt::make_headless_platform()
                                                      : rt::make_graphics_platform()) {
    register_game_types();
    register_game_statics();
    rt::set_prefs(&prefs_);
    systems_ = std::make_unique<app::RuntimeSystems>(!sound);
    engine_ = std::make_unique<rt::Engine>();
    std::string error;
    ok_ = rt::load_scene_list() && platform_ && platform_->open(rt::PlatformOptions{kind}, error);
    if (!error.empty()) rt::log_error("bench", error);
    systems_->add_to(*engine_, *platform_);
    engine_->set_scene_builder(rt::build_scene);
    rt::seed_random(7);
  }
  ~GameHarness() {
    engine_.reset();
    systems_.reset();
    rt::set_prefs(nullptr);
  }
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // False when the scene list or the platform could not be opened (the reason is logged).
  bool ok() const { return ok_; }
  rt::Engine& engine() { return *engine_; }
  rt::Platform& platform() { return *platform_; }

  // Loads scene `index` now, as step 2 of a frame would. False when it cannot be built.
  bool load(int index) {
    engine_->load_scene(index);
    engine_->apply_scene_request();
    return !engine_->scene_failed();
  }
  // Opens the mission's scene as the menu would and runs its first frame (the mission set-up).
  bool open(const Mission& mission) {
    mission.choose();
    if (!load(mission.scene())) return false;
    engine_->run_frame(kFrameDt);
    return manager() != nullptr;
  }
  // Presses the objective panel's button: the introduction ends and the hunt starts.
  void accept_objective() {
    if (game::GameManager* gm = manager()) gm->btn_click("objective");
  }
  // The scene's mission controller; null outside a mission scene.
  game::GameManager* manager() { return rt::find_of_type<game::GameManager>(); }

  // Runs `count` frames untimed (warm-up).
  void run_frames(int count) {
    for (int i = 0; i < count; ++i)
      engine_->run_frame(kFrameDt);
  }
  // Runs one frame and returns its wall time in milliseconds.
  double timed_frame() {
    const auto start = Clock::now();
    engine_->run_frame(kFrameDt);
    return ms_since(start);
  }

  // The frame time of every benchmark frame, as a headless run's default --frame-dt.
  static constexpr double kFrameDt = 1.0 / 60;

 private:
  TempFolder folder_;
  rt::Prefs prefs_;
  std::unique_ptr<rt::Platform> platform_;
  // Declared before the engine: the engine's end unloads the scene through them.
  std::unique_ptr<app::RuntimeSystems> systems_;
  std::unique_ptr<rt::Engine> engine_;
  bool ok_ = false;
};

// Every mission of both tracks, as many as the mission scenes' controllers list.
inline std::vector<Mission> all_missions() {
  std::vector<Mission> out;
  GameHarness game;
  for (const bool elite : {false, true}) {
    const Mission first{elite, 0};
    if (!game.open(first)) continue;
    const int count = static_cast<int>(game.manager()->lvls.size());
    for (int i = 0; i < count; ++i)
      out.push_back(Mission{elite, i});
  }
  return out;
}

// A benchmark of one mission, registered for each as "<name>/<mission>".
using MissionRun = void (*)(benchmark::State&, Mission);
struct NamedRun {
  std::string name;
  MissionRun run;
};

// The main() of a benchmark run once per mission: registers each of `runs` for every mission of
// both tracks, `iterations` frames each timed by hand, and runs what the command line asks for.
// The game's log stays quiet below warnings unless TUNDRA_BENCH_LOG is set.
inline int run_for_every_mission(int argc, char** argv, const std::vector<NamedRun>& runs,
                                 int iterations, benchmark::TimeUnit unit) {
  if (!std::getenv("TUNDRA_BENCH_LOG")) rt::log_set_stderr_level(rt::LogLevel::kWarning);
  const std::vector<Mission> missions = all_missions();
  for (const NamedRun& r : runs)
    for (const Mission& m : missions)
      benchmark::RegisterBenchmark((r.name + "/" + m.name()).c_str(), r.run, m)
          ->Iterations(iterations)
          ->UseManualTime()
          ->Unit(unit);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

inline int run_for_every_mission(int argc, char** argv, const std::string& name, MissionRun run,
                                 int iterations, benchmark::TimeUnit unit) {
  return run_for_every_mission(argc, argv, {{name, run}}, iterations, unit);
}

}  // namespace bench
