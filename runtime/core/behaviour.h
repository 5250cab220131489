#pragma once
// A behaviour: a component of an object with lifecycle hooks and an enabled switch. Every
// component, the runtime's (colliders, cameras, texts) and the game's, is a behaviour.

#include <string>
#include <string_view>

#include "runtime/core/fields.h"
#include "runtime/core/handle.h"
#include "runtime/core/routine.h"
#include "runtime/math/math.h"

namespace rt {

class Object;
class Transform;

// What a collision hook learns about a contact that began.
struct Collision {
  Ref<Object> other;  // the object hit (the rigid body's object when it has one)
  Ref<Behaviour> other_collider;
  Ref<Behaviour> collider;  // this side's collider
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  Vec3 relative_velocity{0};
};

class Behaviour {
 public:
  Behaviour();
  virtual ~Behaviour();
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;
  // The class's registry entry; null for a class that was never registered.
  const TypeInfo* type_info() const { return type_; }
  std::string_view type_name() const;
  HandleId handle_id() const { return handle_; }

  bool enabled() const { return enabled_; }
  // Switches the behaviour's hooks on or off; routines keep running either way.
  void set_enabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool is_active_and_enabled() const;
  // The create hook has run (destroy runs only for created behaviours).
  bool is_created() const { return created_; }
  bool is_started() const { return started_; }
  // Whether its class overrides the per-step hook `bit` (HookBits).
  bool has_hook(uint8_t bit) const { return (hooks_ & bit) != 0; }

  // Lifecycle hooks, called by the engine in the order of the frame.
  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_start() {}
  virtual void on_fixed_step() {}
  virtual void on_frame() {}
  virtual void on_late_frame() {}
  virtual void on_gui() {}
  virtual void on_collision(const Collision& /*collision*/) {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

  // Starts a routine owned by this behaviour; it runs up to its first wait before this returns.
  RoutineId start_routine(Routine routine, std::string name = {});
  void stop_routine(RoutineId id);
  void stop_routine(std::string_view name);
  void stop_all_routines();
  bool is_routine_running(std::string_view name) const;
  // Calls the registered method `method` after `delay_s` seconds of game time.
  void invoke(std::string method, double delay_s);
  // Cancels pending delayed calls of `method` (all of them when empty).
  void cancel_invoke(std::string_view method = {});
  bool is_invoking(std::string_view method) const;

 private:
  friend class Object;
  friend class Engine;
  friend class TypeRegistry;
  friend class Scene;
  friend class RoutineScheduler;

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  HandleId handle_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_enabled_ = false;  // on_enable ran and on_disable has not yet
  int routines_ = 0;           // routines this behaviour owns
  uint8_t hooks_ = kHookAll;   // the per-step hooks its class overrides
};

}  // namespace rt
