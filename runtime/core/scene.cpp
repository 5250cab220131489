/*
 * Owns the object trees through the list of roots and derives from them flat lists of the active
 * behaviours, one for each of four hooks. Adding or taking objects only marks the order dirty;
 * refresh_order rebuilds the lists, so it must run before behaviours_with is relied on. Removal
 * switches objects off, runs their destroy hooks and then frees them.
 */
#include "runtime/core/scene.h"

#include <cassert>

#include "runtime/core/engine.h"

namespace rt {

Scene::Scene(bool live) : live_(live) {}

Scene::~Scene() {
  // Frees the objects while the scene's other members still exist.
  roots_.clear();
}

Object* Scene::create_object(std::string name, Object* parent) {
  return adopt(std::make_unique<Object>(std::move(name)), parent);
}

Object* Scene::adopt(std::unique_ptr<Object> object, Object* parent) {
  Object* raw = object.get();
  assert(!raw->parent_ && !raw->scene_);
  raw->parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  raw->set_scene_recursive(this);
  raw->transform().invalidate();
  order_dirty_ = true;
  // Comes last, so that whatever the refresh sets off finds the object already linked to its
  // parent and scene.
  raw->refresh_hierarchy();
  return raw;
}

void Scene::adopt_all(std::vector<std::unique_ptr<Object>> roots) {
  std::vector<Object*> raw;
  for (auto& r : roots) {
    assert(!r->parent_ && !r->scene_);
    raw.push_back(r.get());
    roots_.push_back(std::move(r));
    raw.back()->set_scene_recursive(this);
    raw.back()->transform().invalidate();
  }
  order_dirty_ = true;
  // Activation is a second pass: when the first hook runs, all the new roots are already in the
  // scene and can be found by path.
  std::vector<Object*> woke;
  for (Object* r : raw)
    r->mark_active(woke);
  Object::run_activation_hooks(woke);
}

std::vector<std::unique_ptr<Object>>& Scene::siblings_of(Object* parent) {
  return parent ? parent->children_ : roots_;
}

// Leaves the object's parent_ and scene_ as they were, while adopt asserts that both are null.
std::unique_ptr<Object> Scene::take(Object* object) {
  auto& siblings = siblings_of(object->parent_);
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == object) {
      std::unique_ptr<Object> owned = std::move(*it);
      siblings.erase(it);
      order_dirty_ = true;
      return owned;
    }
  }
  assert(false && "object not found among its siblings");
  return nullptr;
}

Object* Scene::find_path(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view top = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != top) continue;
    if (slash == std::string_view::npos) return r.get();
    // Names may repeat, so a miss moves on to the next root: if two roots are called A and only
    // the second has a child B, "A/B" still finds it.
    if (Object* o = r->find_child(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

namespace {
void visit_tree(Object& o, const std::function<void(Object&)>& visit) {
  visit(o);
  // By index, because the visitor may append children and so reallocate the list; those are then
  // visited too.
  for (size_t i = 0; i < o.children().size(); ++i)
    visit_tree(*o.children()[i], visit);
}

void collect_order(const Object& o, std::vector<Behaviour*>& out) {
  // An inactive object cuts off its whole subtree. Otherwise parents come before children, and
  // siblings keep their list order.
  if (!o.active_in_hierarchy()) return;
  for (const auto& c : o.components())
    out.push_back(c.get());
  for (const auto& child : o.children())
    collect_order(*child, out);
}

void run_destroy_hooks(Object& root) {
  visit_tree(root, [](Object& o) {
    for (const auto& c : o.components())
      if (c->is_created()) c->on_destroy();
  });
}
}  // namespace

void Scene::for_each_object(const std::function<void(Object&)>& visit) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    visit_tree(*roots_[i], visit);
}

void Scene::refresh_order() {
  if (!order_dirty_) return;
  order_dirty_ = false;
  order_.clear();
  for (const auto& r : roots_)
    collect_order(*r, order_);
  // List i holds the behaviours with hook bit 1 << i; one with several hooks stands in several
  // lists, in the same relative order.
  for (int i = 0; i < 4; ++i) {
    by_hook_[i].clear();
    for (Behaviour* b : order_)
      if (b->has_hook(static_cast<uint8_t>(1u << i))) by_hook_[i].push_back(b);
  }
}

const std::vector<Behaviour*>& Scene::behaviours_with(uint8_t bit) const {
  // These indices must match the shifts in refresh_order; a bit other than the three named falls
  // to list 3.
  const int i = bit == kHookFixedStep ? 0 : bit == kHookFrame ? 1 : bit == kHookLateFrame ? 2 : 3;
  return by_hook_[i];
}

void Scene::remove(Object* object) {
  // Switch the subtree off (disable hooks, routines end), then run destroy hooks, then free.
  object->active_self_ = false;
  object->refresh_hierarchy();
  run_destroy_hooks(*object);
  std::unique_ptr<Object> owned = take(object);
  order_dirty_ = true;
}

// Each step covers all roots before the next begins, so a destroy hook can still reach objects in
// other trees, already switched off but not yet freed.
void Scene::unload() {
  for (const auto& r : roots_) {
    r->active_self_ = false;
    r->refresh_hierarchy();
  }
  for (const auto& r : roots_)
    run_destroy_hooks(*r);
  roots_.clear();
  order_.clear();
  for (auto& list : by_hook_)
    list.clear();
  // The emptied lists already match the empty scene.
  order_dirty_ = false;
  pending_starts = 0;
}

}  // namespace rt
