/*
 * Runs the frame and owns the live scene, game time, the routines and the queue of pending
 * destroys. A frame gathers input, applies a requested scene, then runs fixed steps, frame hooks,
 * routines, system advance, late hooks and drawing; removal comes last, so what is passed to
 * destroy() during these steps stays in memory until the end. Before a hook pass the scene order
 * is refreshed and pending starts are run. The free functions at the end forward to the one
 * current engine or search its live scene.
 */
#include "runtime/core/engine.h"

#include <algorithm>
#include <cassert>

#include "runtime/core/log.h"
#include "runtime/core/spawn.h"

namespace rt {

Engine* Engine::current_ = nullptr;

Engine::Engine() : scene_(std::make_unique<Scene>(true)) {
  assert(!current_ && "only one engine at a time");
  current_ = this;
}

Engine::~Engine() {
  // Systems are told first, while the objects still exist, and `current_` is cleared last, so
  // hooks run by the unload can still reach the engine.
  for (System* s : systems_)
    s->scene_unloading(*scene_);
  scene_->unload();
  routines_.clear();
  templates_.unload();
  current_ = nullptr;
}

Engine& Engine::get() {
  assert(current_ && "no engine");
  return *current_;
}

bool Engine::exists() {
  return current_ != nullptr;
}

void Engine::add_system(System* system) {
  systems_.push_back(system);
}

void Engine::remove_system(System* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::run_frame(double real_dt) {
  ++frame_count_;
  // A 0.25 s hitch moves the game by 0.1 s at time scale 1, while real time gets the full 0.25; a
  // negative delta counts as 0 for both.
  unscaled_delta_ = std::min(std::max(real_dt, 0.0), kMaxFrameDelta);
  real_time_ += real_dt > 0 ? real_dt : 0;
  step_input();
  apply_scene_request();
  // Taken after the scene request, so a time scale set by a create hook applies to this frame
  // already.
  frame_delta_ = unscaled_delta_ * time_scale_;
  routines_.set_now(frame_time_);
  step_fixed(frame_delta_);
  step_frame();
  step_routines();
  step_advance();
  step_late();
  step_draw();
  step_end();
  // Advanced last, so `frame_time_` holds the frame's start throughout the steps above.
  frame_time_ += frame_delta_;
  routines_.set_now(frame_time_);
}

void Engine::step_input() {
  for (System* s : systems_)
    s->input_step();
}

void Engine::apply_scene_request() {
  if (requested_scene_ < 0) return;
  const int index = requested_scene_;
  // Cleared before building, so a load_scene call made by a create hook is kept for the next
  // frame.
  requested_scene_ = -1;
  for (System* s : systems_)
    s->scene_unloading(*scene_);
  scene_->unload();
  // Cleared after the unload, so whatever the old scene's hooks started or queued goes too.
  routines_.clear();
  destroy_queue_.clear();
  scene_ = std::make_unique<Scene>(true);
  scene_->index = index;
  scene_failed_ = false;
  if (!builder_ || !builder_(index, *scene_)) {
    scene_failed_ = true;
    // A builder that fails has logged the one error line that says why.
    if (builder_) {
      log_info("core", "scene " + std::to_string(index) + " could not be loaded");
    } else {
      log_error("core", "scene " + std::to_string(index) + " cannot be loaded: no scene builder");
    }
    return;
  }
  for (System* s : systems_)
    s->scene_loaded(*scene_);
}

void Engine::step_fixed(double scaled_dt) {
  accumulator_ += scaled_dt;
  int steps = 0;
  // Starting from an empty accumulator, a scaled delta of 0.05 runs two steps and carries 0.01
  // over. The tolerance keeps a rounding error from delaying a step that is due.
  while (accumulator_ >= kFixedStep - 1e-9 && steps < kMaxFixedStepsPerFrame) {
    in_fixed_step_ = true;
    run_pass(&Behaviour::on_fixed_step);
    for (System* s : systems_)
      s->physics_step(kFixedStep);
    for (System* s : systems_)
      s->contacts_step();
    // Cleared after the contacts, so their reporting also sees the fixed time and a delta of 0.02.
    in_fixed_step_ = false;
    fixed_time_ += kFixedStep;
    accumulator_ -= kFixedStep;
    ++steps;
  }
  // At the cap a backlog of a whole step or more is dropped: 0.3 s runs 8 steps (0.16 s) and
  // discards the remaining 0.14, so slow frames do not pile up work.
  if (steps == kMaxFixedStepsPerFrame && accumulator_ >= kFixedStep) accumulator_ = 0;
  if (accumulator_ < 0) accumulator_ = 0;
}

void Engine::step_frame() {
  run_pass(&Behaviour::on_frame);
}

void Engine::step_routines() {
  routines_.run_due(frame_time_ + frame_delta_);
}

void Engine::step_advance() {
  for (System* s : systems_)
    s->advance(frame_delta_);
}

void Engine::step_late() {
  run_pass(&Behaviour::on_late_frame);
}

void Engine::step_draw() {
  // The GUI hooks run once per frame: inside a drawing system's pass, or here when none draws.
  bool gui_ran = false;
  const auto gui_pass = [this, &gui_ran] {
    if (gui_ran) return;
    gui_ran = true;
    run_pass(&Behaviour::on_gui);
  };
  for (System* s : systems_)
    s->draw(gui_pass);
  gui_pass();
}

void Engine::start_pending() {
  Scene& s = *scene_;
  if (s.pending_starts <= 0) return;
  // Reset before the loop, so a behaviour that an on_start enables is counted afresh and looked
  // for by the next pass.
  s.pending_starts = 0;
  const auto& order = s.behaviours();
  for (size_t i = 0; i < order.size(); ++i) {
    Behaviour& b = *order[i];
    if (b.started_ || !b.live_enabled_ || !b.is_active_and_enabled()) continue;
    b.started_ = true;
    call_hook(b, &Behaviour::on_start, "start");
  }
}

void Engine::run_pass(void (Behaviour::*hook)()) {
  Scene& s = *scene_;
  // Order and starts come before the list is fetched, so a behaviour started just now takes part
  // in this same pass.
  s.refresh_order();
  start_pending();
  const bool fixed = hook == &Behaviour::on_fixed_step;
  const bool frame = hook == &Behaviour::on_frame;
  const bool gui = hook == &Behaviour::on_gui;
  const uint8_t bit = fixed ? kHookFixedStep : frame ? kHookFrame : gui ? kHookGui : kHookLateFrame;
  const char* name = fixed ? "fixed step" : frame ? "frame" : gui ? "gui" : "late frame";
  const auto& order = s.behaviours_with(bit);
  for (size_t i = 0; i < order.size(); ++i) {
    Behaviour& b = *order[i];
    // Checked at the call, since an earlier hook of this pass may have switched this one off.
    if (!b.started_ || !b.is_active_and_enabled()) continue;
    call_hook(b, hook, name);
  }
}

void Engine::call_hook(Behaviour& b, void (Behaviour::*hook)(), const char* hook_name) {
  try {
    (b.*hook)();
  } catch (const std::exception& e) {
    log_error("core", b.object().path() + ": " + std::string(b.type_name()) + " " + hook_name +
                          " failed: " + e.what());
  }
}

void Engine::dispatch_collision(Object& object, const Collision& collision) {
  // By index with the size read anew, since a collision hook may add components to this object
  // while the loop runs.
  for (size_t i = 0; i < object.components().size(); ++i) {
    Behaviour& b = *object.components()[i];
    if (!b.is_active_and_enabled()) continue;
    try {
      b.on_collision(collision);
    } catch (const std::exception& e) {
      log_error("core", object.path() + ": " + std::string(b.type_name()) +
                            " collision failed: " + e.what());
    }
  }
}

void Engine::destroy(Object* object, double delay_s) {
  if (!object) return;
  const double due = routines_.now() + (delay_s > 0 ? delay_s : 0);
  if (delay_s <= 0) object->pending_destroy_ = true;
  destroy_queue_.push_back(PendingDestroy{due, Ref<Object>(object), {}});
}

void Engine::destroy(Behaviour* component) {
  if (!component) return;
  destroy_queue_.push_back(PendingDestroy{routines_.now(), {}, Ref<Behaviour>(component)});
}

void Engine::step_end() {
  remove_destroyed();
}

void Engine::remove_destroyed() {
  if (destroy_queue_.empty()) return;
  // With 0.02 s frames starting at 5.0, a destroy due at 5.05 is carried out in the frame from
  // 5.04 to 5.06. The small margin absorbs rounding.
  const double frame_end = frame_time_ + frame_delta_ + 1e-7;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (auto& d : destroy_queue_)
    (d.due <= frame_end ? due : later).push_back(std::move(d));
  // Put back before the hooks below run, so a destroy() called by on_disable or on_destroy waits
  // for a later frame's end.
  destroy_queue_ = std::move(later);
  for (const auto& d : due) {
    if (Behaviour* c = d.component.get()) {
      Object& o = c->object();
      if (c->live_enabled_) {
        // Cleared first, so set_enabled(false) inside the hook cannot run it twice.
        c->live_enabled_ = false;
        c->on_disable();
      }
      c->stop_all_routines();
      if (c->created_) c->on_destroy();
      auto& comps = o.components_;
      for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
          comps.erase(it);
          break;
        }
      }
      if (o.scene_) o.scene_->mark_order_dirty();
    }
  }
  for (const auto& d : due) {
    Object* o = d.object.get();
    if (!o) continue;  // gone already, with an ancestor
    if (o->scene_) {
      o->scene_->remove(o);
    }
  }
}

// --- free functions ---

Scene& scene() {
  return Engine::get().scene();
}

Object* create_object(std::string name, Object* parent) {
  return Engine::get().scene().create_object(std::move(name), parent);
}

void destroy(Object* object, double delay_s) {
  Engine::get().destroy(object, delay_s);
}
void destroy(Behaviour* component) {
  Engine::get().destroy(component);
}
void load_scene(int index) {
  Engine::get().load_scene(index);
}
int scene_index() {
  return Engine::get().scene_index();
}
void quit() {
  Engine::get().quit();
}

namespace {

// Visits `o` and its active descendants depth-first, skipping inactive branches. A template, so
// the finders below call their visit directly (scenes hold thousands of objects).
template <class Visit>
void walk_active(Object& o, Visit& visit) {
  // An inactive object cuts off its whole branch, as nothing below it can be active in the
  // hierarchy.
  if (!o.active_in_hierarchy()) return;
  visit(o);
  for (size_t i = 0; i < o.children().size(); ++i)
    walk_active(*o.children()[i], visit);
}

template <class Visit>
void walk_scene(Visit& visit) {
  for (const auto& r : Engine::get().scene().roots())
    walk_active(*r, visit);
}

}  // namespace

void for_each_active_object(const std::function<void(Object&)>& visit) {
  walk_scene(visit);
}

Object* find(std::string_view name) {
  Scene& s = Engine::get().scene();
  if (name.find('/') != std::string_view::npos) {
    Object* o = s.find_path(name);
    // An inactive match gives null; no other path is tried.
    return o && o->active_in_hierarchy() ? o : nullptr;
  }
  Object* found = nullptr;
  std::function<bool(Object&)> walk = [&](Object& o) {
    if (!o.active_in_hierarchy()) return false;
    if (o.name() == name) {
      found = &o;
      return true;
    }
    for (size_t i = 0; i < o.children().size(); ++i)
      if (walk(*o.children()[i])) return true;
    return false;
  };
  for (const auto& r : s.roots())
    if (walk(*r)) break;
  return found;
}

namespace {

// The tag's one active object in the live scene, from the tag's own list; null when there is
// none, and `several` set when there is more than one (scene order then needs the walk).
Object* only_active_with_tag(std::string_view tag, bool& several) {
  const Scene* live = &Engine::get().scene();
  Object* only = nullptr;
  several = false;
  for (Object* o : Object::carrying_tag(tag)) {
    if (!o->active_in_hierarchy() || o->scene() != live) continue;
    if (only) {
      several = true;
      // Null here means undecided, so the caller has to look at `several` before the result.
      return nullptr;
    }
    only = o;
  }
  return only;
}

}  // namespace

Object* find_with_tag(std::string_view tag) {
  // Most tags name one object at a time (the main camera, the player): its list answers without
  // walking thousands of objects.
  if (tag != "Untagged") {
    bool several = false;
    Object* only = only_active_with_tag(tag, several);
    // Null is a final answer here: no active object of the live scene carries the tag.
    if (!several) return only;
  }
  Object* found = nullptr;
  std::function<bool(Object&)> walk = [&](Object& o) {
    if (!o.active_in_hierarchy()) return false;
    if (o.tag() == tag) {
      found = &o;
      return true;
    }
    for (size_t i = 0; i < o.children().size(); ++i)
      if (walk(*o.children()[i])) return true;
    return false;
  };
  for (const auto& r : Engine::get().scene().roots())
    if (walk(*r)) break;
  return found;
}

int count_with_tag(std::string_view tag) {
  // This tag is counted by walking the scene, not from a tag's list.
  if (tag == "Untagged") return static_cast<int>(find_all_with_tag(tag).size());
  int count = 0;
  for (const Object* o : Object::carrying_tag(tag))
    if (o->active_in_hierarchy() && o->scene() == &Engine::get().scene()) ++count;
  return count;
}

std::vector<Object*> find_all_with_tag(std::string_view tag) {
  std::vector<Object*> out;
  auto visit = [&](Object& o) {
    if (o.compare_tag(tag)) out.push_back(&o);
  };
  walk_scene(visit);
  return out;
}

}  // namespace rt
