#pragma once
// The engine: the current scene, the frame of nine steps, time, routines, destroy and scene loads.
// One engine exists at a time; the free functions below act on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/routine.h"
#include "runtime/core/scene.h"

namespace rt {

// A runtime module that takes part in the frame (physics, navigation, rendering, input...).
class System {
 public:
  virtual ~System() = default;
  // Step 1: gather this frame's input.
  virtual void input_step() {}
  // After a scene has been built (its objects exist and have run create and enable).
  virtual void scene_loaded(Scene& /*scene*/) {}
  // Before the scene's objects are disabled and destroyed.
  virtual void scene_unloading(Scene& /*scene*/) {}
  // Step 3, after the fixed-step hooks: simulate 0.02 s; then report contacts that began.
  virtual void physics_step(double /*dt*/) {}
  virtual void contacts_step() {}
  // Step 6: animation and navigation advance by the frame's scaled delta time.
  virtual void advance(double /*dt*/) {}
  // Step 8: draw cameras, the GUI hooks' textures and the UI (gui_pass calls the GUI hooks).
  virtual void draw(const std::function<void()>& /*gui_pass*/) {}
};

// Builds scene `index` into `scene`; returns false (after logging one line) if it cannot.
using SceneBuilder = std::function<bool(int index, Scene& scene)>;

class Engine {
 public:
  static constexpr double kFixedStep = 0.02;
  static constexpr double kMaxFrameDelta = 0.1;
  static constexpr int kMaxFixedStepsPerFrame = 8;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // The engine in use; asserts one exists.
  static Engine& get();
  static bool exists();

  // Systems run in the order they were added; the engine does not own them.
  void add_system(System* system);
  void remove_system(System* system);
  void set_scene_builder(SceneBuilder builder) { builder_ = std::move(builder); }

  // Runs one frame of `real_dt` seconds.
  void run_frame(double real_dt);
  // Requests scene `index`; it is built at step 2 of the next frame.
  void load_scene(int index) { requested_scene_ = index; }
  int requested_scene() const { return requested_scene_; }
  // Loads the requested scene now (the first frame does this itself).
  void apply_scene_request();
  Scene& scene() { return *scene_; }
  // Templates loaded from template files live here, outside the live scene.
  Scene& template_store() { return templates_; }
  int scene_index() const { return scene_->index; }
  // True when the last scene request could not be built.
  bool scene_failed() const { return scene_failed_; }

  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // Destroys at the end of the frame in which game time reaches now + delay.
  void destroy(Object* object, double delay_s = 0);
  void destroy(Behaviour* component);

  RoutineScheduler& routines() { return routines_; }

  // --- time ---
  // Game time: the start of this frame (or of this fixed step inside one).
  double time() const { return in_fixed_step_ ? fixed_time_ : frame_time_; }
  // 0.02 inside a fixed step, else this frame's scaled delta.
  double delta_time() const { return in_fixed_step_ ? kFixedStep : frame_delta_; }
  double unscaled_delta_time() const { return unscaled_delta_; }
  double real_time() const { return real_time_; }
  double time_scale() const { return time_scale_; }
  void set_time_scale(double scale) { time_scale_ = scale < 0 ? 0 : scale; }
  uint64_t frame_count() const { return frame_count_; }
  bool in_fixed_step() const { return in_fixed_step_; }

  // Calls `hook` on every active, enabled behaviour in scene order (starting pending ones first).
  void run_pass(void (Behaviour::*hook)());
  // Calls the collision hook on the active, enabled behaviours of `object`.
  void dispatch_collision(Object& object, const Collision& collision);

 private:
  void step_input();
  void step_fixed(double scaled_dt);
  void step_frame();
  void step_routines();
  void step_advance();
  void step_late();
  void step_draw();
  void step_end();
  void start_pending();
  void call_hook(Behaviour& b, void (Behaviour::*hook)(), const char* hook_name);
  void remove_destroyed();

  static Engine* current_;
  std::vector<System*> systems_;
  SceneBuilder builder_;
  std::unique_ptr<Scene> scene_;
  Scene templates_{false};
  RoutineScheduler routines_;
  int requested_scene_ = -1;
  bool scene_failed_ = false;
  bool quit_requested_ = false;

  struct PendingDestroy {
    double due;
    Ref<Object> object;
    Ref<Behaviour> component;
  };
  std::vector<PendingDestroy> destroy_queue_;

  double time_scale_ = 1;
  double frame_time_ = 0;
  double fixed_time_ = 0;
  double frame_delta_ = 0;
  double unscaled_delta_ = 0;
  double real_time_ = 0;
  double accumulator_ = 0;
  bool in_fixed_step_ = false;
  uint64_t frame_count_ = 0;
};

// --- the calls behaviours make ---
Scene& scene();
Object* create_object(std::string name, Object* parent = nullptr);
// Copies a template's subtree (a template-store object or any scene object) with its components
// and field values; references into the template are remapped to the copy. If the copy is active,
// its create and enable hooks run before this returns.
Object* spawn(const Object& templ);
Object* spawn(const Object& templ, Vec3 position, Quat rotation);
Object* spawn(const Object& templ, Object* parent);
void destroy(Object* object, double delay_s = 0);
void destroy(Behaviour* component);
void load_scene(int index);
int scene_index();
void quit();

// First active object with this name in scene order; a name with '/' is a path from the top.
Object* find(std::string_view name);
Object* find_with_tag(std::string_view tag);
std::vector<Object*> find_all_with_tag(std::string_view tag);
// How many objects find_all_with_tag would find, without walking the scene.
int count_with_tag(std::string_view tag);
// Visits every active object of the live scene in scene order.
void for_each_active_object(const std::function<void(Object&)>& visit);
// Components of type T on active objects, in scene order.
template <class T>
std::vector<T*> find_all_of_type() {
  std::vector<T*> out;
  for_each_active_object([&out](Object& o) {
    for (const auto& c : o.components())
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  });
  return out;
}
template <class T>
T* find_of_type() {
  const std::vector<T*> all = find_all_of_type<T>();
  return all.empty() ? nullptr : all.front();
}

inline double time() {
  return Engine::get().time();
}
inline float delta_time() {
  return static_cast<float>(Engine::get().delta_time());
}
inline float fixed_delta_time() {
  return static_cast<float>(Engine::kFixedStep);
}
inline float unscaled_delta_time() {
  return static_cast<float>(Engine::get().unscaled_delta_time());
}
inline double real_time() {
  return Engine::get().real_time();
}
inline float time_scale() {
  return static_cast<float>(Engine::get().time_scale());
}
inline void set_time_scale(double scale) {
  Engine::get().set_time_scale(scale);
}

}  // namespace rt
