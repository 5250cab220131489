#include "app/layout_check.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>

#include "app/content_folder.h"
#include "app/exit_codes.h"
#include "app/game_session.h"
#include "app/game_types.h"
#include "app/runtime_systems.h"
#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/platform/platform.h"
#include "runtime/prefs/prefs.h"
#include "runtime/ui/layout_check.h"
#include "runtime/ui/layout_screen.h"
#include "runtime/ui/text.h"

namespace app {
namespace {

using rt::Engine;
using rt::log_error;
using rt::MethodBinding;
using rt::Object;
using rt::Ref;
using rt::SafeInsets;
using rt::Scene;
using rt::Vec2;
namespace ui = rt::ui;

constexpr double kFrameDt = 1.0 / 60.0;
// Frames run after a scene loads and after a screen is brought up, so start hooks and the
// commands' own steps have run.
constexpr int kSettleFrames = 3;

float dpi_of(Vec2 size, float inches) {
  return std::sqrt(size.x * size.x + size.y * size.y) / inches;
}

ScreenShape shape(const char* device, float w, float h, float inches, SafeInsets insets = {}) {
  char name[32];
  std::snprintf(name, sizeof name, "%gx%g", w, h);
  return {name, device, Vec2(w, h), dpi_of({w, h}, inches), insets};
}

// The state a screen starts from: the scene as it stood after loading.
class SceneSnapshot {
 public:
  explicit SceneSnapshot(const Scene& scene) {
    scene.for_each_object([this](Object& o) {
      actives_.push_back({Ref<Object>(&o), o.active_self()});
      for (Text* t : o.get_components<Text>())
        texts_.push_back({Ref<ui::Text>(t), t->text});
    });
  }
  void restore() const {
    for (const auto& [object, active] : actives_)
      if (Object* o = object.get()) o->set_active(active);
    for (const auto& [text, value] : texts_)
      if (ui::Text* t = text.get()) t->text = value;
  }

 private:
  using Text = ui::Text;
  std::vector<std::pair<Ref<Object>, bool>> actives_;
  std::vector<std::pair<Ref<ui::Text>, std::string>> texts_;
};

std::vector<ui::LayoutScreen*> screens_of(const Scene& scene) {
  std::vector<ui::LayoutScreen*> out;
  scene.for_each_object([&out](Object& o) {
    for (ui::LayoutScreen* s : o.get_components<ui::LayoutScreen>())
      out.push_back(s);
  });
  return out;
}

void bring_up(const ui::LayoutScreen& screen) {
  for (const MethodBinding& call : screen.calls)
    call.invoke();
  for (const Ref<Object>& o : screen.show)
    if (o) o->set_active(true);
  for (const Ref<Object>& o : screen.hide)
    if (o) o->set_active(false);
}

// Checks the UI shown now at one shape and text scale; one line per fault. The number of faults.
int check_shape(const std::string& where, const ScreenShape& s, float text_scale) {
  rt::set_screen_size(s.size);
  rt::set_screen_dpi(s.dpi);
  rt::set_screen_safe_insets(s.insets);
  ui::set_text_scale(text_scale);
  const std::string text = text_scale == 1 ? "" : ", large text";
  int faults = 0;
  for (const ui::LayoutFault& f : ui::check_layout()) {
    log_error("layout",
              where + " at " + s.name + " (" + s.device + text + "): " + f.path + ": " + f.problem);
    ++faults;
  }
  return faults;
}

// Checks the UI shown now at every shape, with the normal and the largest text; the number of
// faults.
int check_shapes(const std::string& where) {
  const Vec2 size = rt::screen_size();
  const float dpi = rt::screen_dpi();
  const SafeInsets insets = rt::screen_safe_insets();
  const float text = ui::text_scale();
  int faults = 0;
  for (const ScreenShape& s : layout_shapes())
    for (const float scale : {1.0f, ui::kMaxTextScale})
      faults += check_shape(where, s, scale);
  rt::set_screen_size(size);
  rt::set_screen_dpi(dpi);
  rt::set_screen_safe_insets(insets);
  ui::set_text_scale(text);
  return faults;
}

void run_frames(Engine& engine, int n) {
  for (int i = 0; i < n; ++i)
    engine.run_frame(kFrameDt);
}

// Every screen of one scene; the number of faults, or -1 when the scene cannot be built.
int check_scene(Engine& engine, int index) {
  engine.load_scene(index);
  run_frames(engine, kSettleFrames);
  if (engine.scene_failed()) return -1;
  const std::string name = engine.scene().name;
  const std::vector<ui::LayoutScreen*> screens = screens_of(engine.scene());
  if (screens.empty()) return check_shapes(name + " as it opens");
  const SceneSnapshot start(engine.scene());
  std::vector<Ref<ui::LayoutScreen>> refs(screens.begin(), screens.end());
  int faults = 0;
  for (const Ref<ui::LayoutScreen>& screen : refs) {
    if (!screen) continue;
    start.restore();
    engine.set_time_scale(1);
    bring_up(*screen);
    run_frames(engine, kSettleFrames);
    if (screen) faults += check_shapes(name + " \"" + screen->title + "\"");
  }
  return faults;
}

// A store in a folder of its own, removed afterwards: the screens' commands may write to it.
struct ScratchStore {
  ScratchStore()
      : folder(std::filesystem::temp_directory_path() /
               ("tundra-layout-" + std::to_string(std::random_device{}()))),
        store((folder / "prefs.json").string()) {
    rt::set_prefs(&store);
  }
  ~ScratchStore() {
    rt::set_prefs(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  rt::Prefs store;
};

}  // namespace

const std::vector<ScreenShape>& layout_shapes() {
  // Landscape phones lose a camera hole's width at either side (the game turns either way up).
  static const std::vector<ScreenShape> shapes = {
      shape("5-inch phone", 1280, 720, 5.0f),
      shape("6.5-inch 20:9 phone", 2400, 1080, 6.5f, {96, 0, 96, 0}),
      shape("6.5-inch 20:9 phone", 1600, 720, 6.5f, {64, 0, 64, 0}),
      shape("4.7-inch phone", 1334, 750, 4.7f),
      shape("9.7-inch 4:3 tablet", 2048, 1536, 9.7f),
      shape("12.9-inch tablet", 2732, 2048, 12.9f, {0, 0, 0, 40}),
      shape("6.1-inch 21:9 phone", 2520, 1080, 6.1f, {96, 0, 96, 0}),
  };
  return shapes;
}

int check_all_layouts() {
  if (!choose_content_folder() || !rt::load_scene_list()) return kExitBadInput;
  register_game_types();
  rt::seed_random(1);
  ScratchStore scratch;
  std::unique_ptr<rt::Platform> platform = rt::make_headless_platform();
  std::string error;
  if (!platform->open(rt::PlatformOptions{rt::PlatformKind::kHeadless, 1280, 720, false, true},
                      error)) {
    log_error("platform", error);
    return kExitPlatformFailed;
  }
  RuntimeSystems systems(true);
  Engine engine;
  systems.add_to(engine, *platform);
  engine.set_scene_builder(rt::build_scene);
  int faults = 0;
  for (int i = 0; i < rt::scene_count(); ++i) {
    const int found = check_scene(engine, i);
    if (found < 0) return kExitBadInput;
    faults += found;
  }
  if (faults > 0) return kExitBadInput;
  std::printf("layout is sound on every screen at %zu shapes\n", layout_shapes().size());
  return kExitOk;
}

}  // namespace app
