/*
 * Keeps the tree of objects consistent while its nodes are moved, retagged, switched on or off and
 * given components. A change to a flag, parent or scene ends in refresh_hierarchy, which compares
 * the cached active state with what it should be and, if they differ, walks the subtree and runs
 * the component hooks. Hooks can call back into the tree, so state is updated before they run and
 * checked again afterwards. Objects are also indexed by tag in process-wide lists.
 */
#include "runtime/core/object.h"

#include <cassert>
#include <unordered_map>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"

namespace rt {

Object::Object(std::string name) : name_(std::move(name)) {
  handle_ = HandleTable::add(this);
}

Object::~Object() {
  // Children first, then components, so that nothing below outlives what it hangs on.
  children_.clear();
  components_.clear();
  leave_tag_list();
  // Retired last, so that a Ref to this object still resolves while its children and components
  // are being destroyed.
  HandleTable::remove(handle_);
}

namespace {

constexpr std::string_view kUntagged = "Untagged";

// Never destroyed: objects that outlive the program's statics still leave their lists.
std::unordered_map<std::string, std::vector<Object*>>& tag_lists() {
  static auto* lists = new std::unordered_map<std::string, std::vector<Object*>>();
  return *lists;
}

}  // namespace

void Object::set_tag(std::string tag) {
  if (tag == tag_) return;
  // Must come before tag_ changes, because the old list is looked up by the old tag.
  leave_tag_list();
  tag_ = std::move(tag);
  join_tag_list();
}

// The result is the live list, not a copy: retagging or destroying an object while iterating over
// it changes its order and length.
const std::vector<Object*>& Object::carrying_tag(std::string_view tag) {
  static const std::vector<Object*> none;
  const auto it = tag_lists().find(std::string(tag));
  return it == tag_lists().end() ? none : it->second;
}

void Object::join_tag_list() {
  if (tag_ == kUntagged) return;
  std::vector<Object*>& list = tag_lists()[tag_];
  tag_slot_ = static_cast<int>(list.size());
  list.push_back(this);
}

// Removes in constant time by moving the last entry into the gap: taking A out of [A, B, C] leaves
// [C, B], with C's slot now 0. If this object is itself the last, the move changes nothing, and
// the final -1 has to come after the slot assignment to stick.
void Object::leave_tag_list() {
  if (tag_slot_ < 0) return;
  std::vector<Object*>& list = tag_lists()[tag_];
  Object* last = list.back();
  list[static_cast<size_t>(tag_slot_)] = last;
  last->tag_slot_ = tag_slot_;
  list.pop_back();
  tag_slot_ = -1;
}

bool Object::scene_is_live() const {
  return scene_ && scene_->is_live();
}

void Object::set_active(bool active) {
  if (active == active_self_) return;
  active_self_ = active;
  refresh_hierarchy();
}

void Object::refresh_hierarchy() {
  // A top-level object counts as having an active parent; an object outside a live scene is never
  // active.
  const bool should =
      active_self_ && scene_is_live() && (!parent_ || parent_->active_in_hierarchy_);
  if (should == active_in_hierarchy_) return;  // nothing below changes either
  if (!should) {
    deactivate_subtree();
    return;
  }
  // Everything that wakes up is marked active first, so that the hooks of each see the others.
  std::vector<Object*> woke;
  mark_active(woke);
  run_activation_hooks(woke);
}

void Object::mark_active(std::vector<Object*>& woke) {
  const bool should =
      active_self_ && scene_is_live() && (!parent_ || parent_->active_in_hierarchy_);
  if (!should || active_in_hierarchy_) return;
  // Set before the recursion, since the children read their parent's flag to decide whether they
  // wake too.
  active_in_hierarchy_ = true;
  scene_->mark_order_dirty();
  woke.push_back(this);
  for (const auto& c : children_)
    c->mark_active(woke);
}

// Runs two passes per object, so when on_enable runs, the components ahead of it and after it have
// had on_create. The list holds parents before their children. Each flag is set before its hook,
// so a hook that re-enters this code does not run twice.
void Object::run_activation_hooks(const std::vector<Object*>& woke) {
  for (Object* o : woke) {
    // A hook earlier in the list may have switched this one off again.
    if (!o->active_in_hierarchy_) continue;
    auto& comps = o->components_;
    // Hooks may add components: index, and re-read the sizes.
    for (size_t i = 0; i < comps.size() && o->active_in_hierarchy_; ++i) {
      Behaviour& c = *comps[i];
      if (!c.created_) {
        c.created_ = true;
        c.on_create();
      }
    }
    for (size_t i = 0; i < comps.size() && o->active_in_hierarchy_; ++i) {
      Behaviour& c = *comps[i];
      if (c.enabled_ && c.created_ && !c.live_enabled_) {
        c.live_enabled_ = true;
        // A component that has already started is not counted again when it is re-enabled.
        if (!c.started_) ++o->scene_->pending_starts;
        c.on_enable();
      }
    }
  }
}

void Object::deactivate_subtree() {
  // Cleared first, so that the children find an inactive parent when they are refreshed below.
  active_in_hierarchy_ = false;
  scene_->mark_order_dirty();
  for (size_t i = 0; i < components_.size(); ++i) {
    Behaviour& c = *components_[i];
    if (c.live_enabled_) {
      c.live_enabled_ = false;
      c.on_disable();
    }
    // Runs for disabled components too, not just those that received on_disable.
    c.stop_all_routines();
  }
  // A hook may move a child elsewhere: walk a snapshot.
  std::vector<Object*> children;
  children.reserve(children_.size());
  for (const auto& c : children_)
    children.push_back(c.get());
  // Refreshing, rather than forcing the child off, lets one that a hook moved under an active
  // parent stay active.
  for (Object* c : children)
    c->refresh_hierarchy();
}

void Object::set_scene_recursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_)
    c->set_scene_recursive(scene);
}

void Object::set_parent(Object* parent, bool keep_world_pose) {
  if (parent == parent_) return;
  // Such a link would close a loop, and walks up the parents, as in path(), would never end.
  if (parent && (parent == this || parent->is_descendant_of(*this))) {
    log_error("core", path() + ": cannot become a child of its own descendant");
    return;
  }
  // The world pose has to be read while the old parent is still linked.
  const Vec3 world_position = transform_.position();
  const Quat world_rotation = transform_.rotation();
  const Vec3 world_scale = transform_.lossy_scale();
  // Moving to the top level keeps the object in its current scene.
  Scene* target_scene = parent ? parent->scene_ : scene_;
  std::unique_ptr<Object> self;
  if (scene_) {
    self = scene_->take(this);
  } else {
    assert(parent_ && "a free object must be owned by the caller");
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == this) {
        self = std::move(*it);
        siblings.erase(it);
        break;
      }
    }
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else if (target_scene) {
    target_scene->roots_.push_back(std::move(self));
  }
  set_scene_recursive(target_scene);
  if (keep_world_pose) {
    const Transform* pt = parent ? &parent->transform() : nullptr;
    const Vec3 ps = pt ? pt->lossy_scale() : Vec3(1);
    // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis on which the
    // parent's scale is 0 gets 0 instead of a division by zero.
    const Vec3 local_scale(ps.x != 0 ? world_scale.x / ps.x : 0,
                           ps.y != 0 ? world_scale.y / ps.y : 0,
                           ps.z != 0 ? world_scale.z / ps.z : 0);
    transform_.set_local_scale(local_scale);
    transform_.set_position_and_rotation(world_position, world_rotation);
  } else {
    transform_.invalidate();
  }
  if (scene_) scene_->mark_order_dirty();
  // Comes last, so that hooks see the new parent, scene and pose. Moving between two active
  // parents in live scenes leaves the state unchanged and runs no hooks.
  refresh_hierarchy();
}

Object* Object::add_child(std::unique_ptr<Object> child) {
  Object* raw = child.get();
  assert(!raw->parent_ && !raw->scene_);
  raw->parent_ = this;
  children_.push_back(std::move(child));
  // The scene must be set before the refresh, which treats an object without one as inactive.
  raw->set_scene_recursive(scene_);
  raw->transform().invalidate();
  if (scene_) scene_->mark_order_dirty();
  raw->refresh_hierarchy();
  return raw;
}

Object* Object::find_child(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    // Takes the first child with a matching name and does not backtrack: for "a/b" with two
    // children named "a", only the first is searched for "b". An empty path returns this object
    // itself.
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

// An object is not its own descendant, which is why set_parent tests for that case separately.
bool Object::is_descendant_of(const Object& ancestor) const {
  for (const Object* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

std::string Object::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

Behaviour* Object::add_component(const TypeInfo& type) {
  std::unique_ptr<Behaviour> owned = type.create();
  Behaviour* raw = owned.get();
  attach_component(std::move(owned), type.type, type.hooks);
  return raw;
}

void Object::attach_component(std::unique_ptr<Behaviour> component, std::type_index type,
                              uint8_t hooks) {
  Behaviour& c = *component;
  c.object_ = this;
  c.hooks_ = hooks;
  if (!c.type_) c.type_ = TypeRegistry::get().find(type);
  components_.push_back(std::move(component));
  // On an inactive object the component just waits; run_activation_hooks creates and enables it
  // when the object wakes.
  if (!active_in_hierarchy_) return;
  scene_->mark_order_dirty();
  c.created_ = true;
  c.on_create();
  // Tested again because on_create may have switched the object off, or off and on again, in which
  // case the component is already enabled.
  if (c.enabled_ && active_in_hierarchy_ && !c.live_enabled_) {
    c.live_enabled_ = true;
    ++scene_->pending_starts;
    c.on_enable();
  }
}

std::string object_path_of(const Object* object) {
  return object ? object->path() : std::string();
}

std::string component_path_of(const Behaviour* component) {
  if (!component) return {};
  return component->object().path() + "/" + std::string(component->type_name());
}

std::string_view component_type_name(const Behaviour& component) {
  return component.type_name();
}

}  // namespace rt
