#pragma once
// A scene: the tree of top-level objects, and the scene order in which their hooks run.
// A live scene runs hooks; the template store is a scene that never does.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/object.h"

namespace rt {

class Scene {
 public:
  explicit Scene(bool live = true);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  bool is_live() const { return live_; }
  // Creates an active object at the top level or under `parent`.
  Object* create_object(std::string name, Object* parent = nullptr);
  // Takes an object tree built outside any scene and hangs it in, running its hooks if it becomes
  // active.
  Object* adopt(std::unique_ptr<Object> object, Object* parent = nullptr);
  // Hangs in several top-level trees at once (a scene being loaded): every object that becomes
  // active is marked so before any of their create and enable hooks run.
  void adopt_all(std::vector<std::unique_ptr<Object>> roots);
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // A top-level object by name, or an object by path "Root/Child" (inactive ones too).
  Object* find_path(std::string_view path) const;

  // Visits every object depth-first, parents before children, siblings in order.
  void for_each_object(const std::function<void(Object&)>& visit) const;
  // Every behaviour of every active object, in scene order. Rebuilt at the start of a pass when the
  // tree changed; objects added during a pass join at the next one.
  const std::vector<Behaviour*>& behaviours() const { return order_; }
  // The same order, only the behaviours whose class overrides hook `bit` (HookBits).
  const std::vector<Behaviour*>& behaviours_with(uint8_t bit) const;
  void refresh_order();
  void mark_order_dirty() { order_dirty_ = true; }

  // Disables and destroys every object, running their hooks (the scene is being unloaded).
  void unload();
  // Removes one object now: disable and destroy hooks below it, then frees it.
  void remove(Object* object);

  int index = -1;
  std::string name;
  // Behaviours enabled but not yet started; the engine starts them at the next pass.
  int pending_starts = 0;

 private:
  friend class Object;
  std::unique_ptr<Object> take(Object* object);
  std::vector<std::unique_ptr<Object>>& siblings_of(Object* parent);

  bool live_;
  bool order_dirty_ = true;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Behaviour*> order_;
  std::vector<Behaviour*> by_hook_[4];
};

}  // namespace rt
