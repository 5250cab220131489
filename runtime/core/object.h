#pragma once
// An object of the scene tree: a name, a tag, a layer, an active flag, a transform and components.
// Objects own their children and their components; everything else refers to them by Ref.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/handle.h"
#include "runtime/core/transform.h"

namespace rt {

class Scene;

class Object {
 public:
  explicit Object(std::string name = "Object");
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  // Every object that carries `tag` (none for "Untagged"), active or not, in or out of a scene,
  // in no particular order: what counts a tag's objects need not walk the scene.
  static const std::vector<Object*>& carrying_tag(std::string_view tag);
  // 0 to 31; layer 2 is "Ignore Raycast".
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer & 31; }

  // The object's own flag.
  bool active_self() const { return active_self_; }
  // Active and all its ancestors active, in a live scene.
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Switches the object on or off; hooks below it run before this returns.
  void set_active(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  // Makes this object a child of `parent` (null: top level), keeping its world pose if asked.
  void set_parent(Object* parent, bool keep_world_pose = true);
  // Hangs an object built outside any scene under this one (last among the children); its hooks
  // run if this object is active in a live scene.
  Object* add_child(std::unique_ptr<Object> child);
  // A descendant by relative path "a/b/c" (inactive ones too); null if absent.
  Object* find_child(std::string_view path) const;
  bool is_descendant_of(const Object& ancestor) const;
  // "Root/Child/Grandchild".
  std::string path() const;
  Scene* scene() const { return scene_; }
  HandleId handle_id() const { return handle_; }
  // destroy() has been called; the object goes at the end of the frame.
  bool is_pending_destroy() const { return pending_destroy_; }

  // Adds a component of a registered (or unregistered) class; create and enable run now if the
  // object is active in a live scene.
  template <class T>
  T* add_component() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    attach_component(std::move(owned), typeid(T), TypeRegistry::overridden_hooks<T>());
    return raw;
  }
  Behaviour* add_component(const TypeInfo& type);

  template <class T>
  T* get_component() const {
    for (const auto& c : components_)
      if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object's first T, else the nearest ancestor's.
  template <class T>
  T* get_component_in_parent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->get_component<T>()) return t;
    return nullptr;
  }
  // This object's first T, else the first in its descendants (depth-first); active ones only
  // unless asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_ && scene_is_live()) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (const auto& c : children_)
      if (T* t = c->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_ && scene_is_live()) return;
    for (const auto& c : components_)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& c : children_)
      c->get_components_in_children<T>(out, include_inactive);
  }
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Behaviour;

  void attach_component(std::unique_ptr<Behaviour> component, std::type_index type, uint8_t hooks);
  bool scene_is_live() const;
  // Recomputes active_in_hierarchy below and including this object, running the hooks of every
  // object whose state changed.
  void refresh_hierarchy();
  // Flags this object and the descendants that should be active; lists those that woke.
  void mark_active(std::vector<Object*>& woke);
  // Create and enable hooks of objects that woke, in order, object by object.
  static void run_activation_hooks(const std::vector<Object*>& woke);
  void deactivate_subtree();
  void set_scene_recursive(Scene* scene);
  void join_tag_list();
  void leave_tag_list();

  std::string name_;
  std::string tag_ = "Untagged";
  int tag_slot_ = -1;  // where it stands in its tag's list; -1 when untagged
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool pending_destroy_ = false;
  Transform transform_{*this};
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  HandleId handle_;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Behaviour>> components_;
};

template <class T>
Behaviour* FieldTraits<Ref<T>>::first_component(Object& o) {
  return o.get_component<T>();
}

}  // namespace rt
