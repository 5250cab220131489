#pragma once
// Finding a map part below the map's root while the map is being switched on.

#include "runtime/core/object.h"

namespace game {

// The first T on `root` or below it (depth-first) on objects whose own flags are on all the way up
// to `root`. Unlike Object::get_component_in_children it also works in a create hook, where the
// children of a map that is switched on as a whole are not yet marked active.
template <class T>
T* find_in_children(const rt::Object& root) {
  if (T* found = root.get_component<T>()) return found;
  for (const auto& child : root.children()) {
    if (!child->active_self()) continue;
    if (T* found = find_in_children<T>(*child)) return found;
  }
  return nullptr;
}

}  // namespace game
