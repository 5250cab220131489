/*
 * Tracks a component's enabled state and passes its routines and delayed calls to the engine's
 * scheduler. The wanted state is kept apart from whether on_enable has run, so the enable and
 * disable hooks stay paired. A delayed call is an ordinary routine under a prefixed name, which
 * lets it be found and cancelled by method.
 */
#include "runtime/core/behaviour.h"

#include "runtime/core/engine.h"
#include "runtime/core/object.h"

namespace rt {

Behaviour::Behaviour() {
  handle_ = HandleTable::add(this);
}

Behaviour::~Behaviour() {
  // A behaviour may be destroyed when no engine exists, and Engine::get() asserts one.
  if (routines_ > 0 && Engine::exists()) Engine::get().routines().stop_all(*this);
  HandleTable::remove(handle_);
}

Transform& Behaviour::transform() const {
  return object_->transform();
}

std::string_view Behaviour::type_name() const {
  return type_ ? std::string_view(type_->name) : "?";
}

bool Behaviour::is_active_and_enabled() const {
  return enabled_ && object_ && object_->active_in_hierarchy();
}

void Behaviour::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Before creation, or on an inactive object, only the switch changes and no hook runs.
  if (!object_ || !object_->active_in_hierarchy() || !created_) return;
  if (enabled && !live_enabled_) {
    // Set before the hook, so an on_enable that disables the behaviour again still gets its
    // on_disable.
    live_enabled_ = true;
    // Makes the next pass look for behaviours whose on_start is due.
    if (!started_ && object_->scene()) ++object_->scene()->pending_starts;
    on_enable();
  } else if (!enabled && live_enabled_) {
    live_enabled_ = false;
    on_disable();
  }
}

RoutineId Behaviour::start_routine(Routine routine, std::string name) {
  return Engine::get().routines().start(*this, std::move(routine), std::move(name));
}

void Behaviour::stop_routine(RoutineId id) {
  Engine::get().routines().stop(id);
}

void Behaviour::stop_routine(std::string_view name) {
  if (routines_ > 0) Engine::get().routines().stop_named(*this, name);
}

void Behaviour::stop_all_routines() {
  if (routines_ > 0) Engine::get().routines().stop_all(*this);
}

bool Behaviour::is_routine_running(std::string_view name) const {
  return routines_ > 0 && Engine::get().routines().is_running(*this, name);
}

namespace {
constexpr std::string_view kInvokePrefix = "invoke:";

// `method` is taken by value because the coroutine must keep its own copy across the wait.
Routine delayed_call(Behaviour* owner, std::string method, double delay_s) {
  co_await wait(delay_s);
  call_method(*owner, method);
}
}  // namespace

void Behaviour::invoke(std::string method, double delay_s) {
  // Built before `method` is moved away; "open" becomes "invoke:open".
  std::string name = std::string(kInvokePrefix) + method;
  start_routine(delayed_call(this, std::move(method), delay_s), std::move(name));
}

void Behaviour::cancel_invoke(std::string_view method) {
  if (routines_ == 0) return;
  if (method.empty()) {
    Engine::get().routines().stop_with_prefix(*this, kInvokePrefix);
    return;
  }
  Engine::get().routines().stop_named(*this, std::string(kInvokePrefix) + std::string(method));
}

bool Behaviour::is_invoking(std::string_view method) const {
  return is_routine_running(std::string(kInvokePrefix) + std::string(method));
}

}  // namespace rt
