#include "app/game_session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "app/autoplay.h"
#include "app/content_folder.h"
#include "app/exit_codes.h"
#include "app/game_types.h"
#include "app/log_file.h"
#include "app/menu_choices.h"
#include "app/run_loop.h"
#include "app/runtime_systems.h"
#include "app/save_notice.h"
#include "app/script.h"
#include "missions/main_menu.h"
#include "missions/options_screen.h"
#include "missions/store_pages.h"
#include "runtime/content/content.h"
#include "runtime/core/asset.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/platform/open_url.h"
#include "runtime/platform/platform.h"
#include "runtime/prefs/prefs.h"

namespace app {
namespace {

// Reads the scene list and checks that the scene, mission and gun asked for exist.
bool read_scene_list(const Options& options) {
  if (!rt::load_scene_list()) return false;
  std::string error;
  if (options.scene && *options.scene >= rt::scene_count()) {
    error = "--scene: there is no scene " + std::to_string(*options.scene) +
            " (content/scenes.json lists " + std::to_string(rt::scene_count()) + ")";
  } else if (check_menu_choices(options, error)) {
    return true;
  }
  report_bad_input(error);
  return false;
}

std::unique_ptr<rt::Platform> open_platform(const Options& options) {
  std::unique_ptr<rt::Platform> platform = options.platform == rt::PlatformKind::kHeadless
                                               ? rt::make_headless_platform()
                                               : rt::make_graphics_platform();
  if (!platform) {
    rt::log_error("app", "this build has no window or offscreen platform; run with --headless");
    return nullptr;
  }
  const rt::PlatformOptions settings{options.platform,   options.width, options.height,
                                     options.fullscreen, options.mute,  options.dpi,
                                     options.safe_insets};
  std::string error;
  if (platform->open(settings, error)) return platform;
  rt::log_error("platform", error);
  return nullptr;
}

void seed_generator(const Options& options) {
  const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  rt::seed_random(seed);
  rt::log_info("app", "random seed " + std::to_string(seed));
}

// Sets the class-level statics the menu would set before opening a mission.
void apply_menu_choices(const Options& options) {
  if (options.gun) game::MainMenu::GunCount = *options.gun;
  if (!options.mission) return;
  const MissionChoice& m = *options.mission;
  game::MainMenu::isorinary = !m.elite;
  game::MainMenu::iselite_m = m.elite;
  (m.elite ? game::MainMenu::EliteCount : game::MainMenu::lvlcount) = m.index;
}

// One log line that says how this run is set up.
void describe_run(const Options& options, const std::string& prefs_path) {
  const char* mode = options.platform == rt::PlatformKind::kHeadless    ? "headless"
                     : options.platform == rt::PlatformKind::kOffscreen ? "offscreen"
                                                                        : "window";
  const auto dt = options.effective_frame_dt();
  rt::log_info("app", std::string("starting: ") + mode + " " + std::to_string(options.width) + "x" +
                          std::to_string(options.height) + ", frame time " +
                          (dt ? std::to_string(*dt) + " s" : std::string("real")) +
                          ", preferences " + prefs_path + ", content " + rt::content_root());
}

// The frame loop, with or without a script; the exit code. The systems, the engine and the loop
// live on the heap: in a browser the page's event loop runs the frames after this call's stack
// is gone (RunLoop::run_to_end), and they must outlive it.
int run_frames(const Options& options, const Script* script, rt::Platform& platform) {
  // Only a window run is heard: headless and offscreen runs (tests, screenshots) stay silent.
  auto systems = std::make_unique<RuntimeSystems>(options.platform != rt::PlatformKind::kWindow ||
                                                  options.mute);
  game::options::apply_sound();
  game::options::apply_text_size();  // the volume, mute and text size the player chose
  game::options::apply_shadows();
  game::options::apply_gyro();
  auto save_notice = std::make_unique<SaveNotice>(rt::prefs());  // outlives the engine
  auto engine = std::make_unique<rt::Engine>();
  systems->add_to(*engine, platform);
  engine->add_system(save_notice.get());
  engine->set_scene_builder(rt::build_scene);
  engine->load_scene(options.first_scene());

  auto loop = std::make_unique<RunLoop>(
      *engine, platform, LoopSettings{options.effective_frame_dt(), options.max_frames});
  ScriptResult result;
  if (options.autoplay) {
    result.exit_code = run_autoplay(options, *loop);
  } else if (script) {
    result = run_script(*script, *loop);
  } else {
    // In a browser this call does not return: the end of the game (quit) saves the store there.
    loop->run_to_end([] {
      if (rt::has_prefs()) rt::prefs().save();
      rt::log_info("app", "the game ended");
    });
  }
  // The loader has logged why the scene could not be built.
  if (loop->end() == LoopEnd::kSceneFailed) return kExitBadInput;
  if (!result.failure.empty()) rt::log_error("script", result.failure);
  return result.exit_code;
}

// Everything after the preference store is installed.
int run_with_store(const Options& options, const Script* script, rt::Prefs& store) {
  register_game_types();
  register_game_statics();
  std::unique_ptr<rt::Platform> platform = open_platform(options);
  if (!platform) return kExitPlatformFailed;
  seed_generator(options);
  apply_menu_choices(options);
  // Store pages open in a browser only when a person plays in a window; other runs log them.
  if (options.platform == rt::PlatformKind::kWindow) set_open_url_mode(rt::OpenUrlMode::kLaunch);
  int code = run_frames(options, script, *platform);
  store.save();
  // A run no one watches must not look fine when its progress is lost.
  const bool unattended =
      options.platform == rt::PlatformKind::kHeadless || script || options.autoplay;
  if (code == kExitOk && store.failed_saves() > 0 && unattended) code = kExitSaveFailed;
  rt::log_info("app", "exit code " + std::to_string(code));
  return code;
}

}  // namespace

void report_bad_input(const std::string& line) {
  rt::log_error("app", line);
}

int run_game(const Options& options) {
  Script script;
  std::string error;
  const bool scripted = !options.script_path.empty();
  if (scripted && !load_script(options.script_path, script, error)) {
    report_bad_input(error);
    return kExitBadInput;
  }
  if (!choose_content_folder() || !read_scene_list(options)) return kExitBadInput;
  open_run_log();
  // On the heap for the same reason as the engine (run_frames).
  auto store = std::make_unique<rt::Prefs>(options.prefs_path.empty() ? rt::default_prefs_path()
                                                                      : options.prefs_path);
  // The store has logged its one line: what stands at the path is not a store it may use.
  if (!store->refused().empty()) return kExitBadInput;
  rt::set_prefs(store.get());
  describe_run(options, store->path());
  const int code = run_with_store(options, scripted ? &script : nullptr, *store);
  rt::set_prefs(nullptr);
  rt::log_close_file();
  return code;
}

int check_all_content() {
  if (!choose_content_folder()) return kExitBadInput;
  register_game_types();
  // Some modules register their component types when their system is made: make them as a run
  // does, so content is judged against the same classes.
  RuntimeSystems systems(true);
  rt::Engine engine;
  std::vector<std::string> errors = rt::check_content();
  // The settings are content too: a file that is there must hold https store pages.
  const std::string settings = rt::content_path("settings.json");
  std::string error;
  if (std::filesystem::exists(settings) && !game::check_store_pages(settings, error))
    errors.push_back(error);
  for (const std::string& line : errors)
    rt::log_error("content", line);
  if (!errors.empty()) return kExitBadInput;
  std::printf("content is valid: %s\n", rt::content_root().c_str());
  return kExitOk;
}

}  // namespace app
