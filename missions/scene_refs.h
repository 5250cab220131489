#pragma once
// Small guards for the scene references of the menu screens: a reference the scene left empty, or
// an index past a list's end, skips that one activation and the screen goes on.

#include <vector>

#include "runtime/core/handle.h"
#include "runtime/core/object.h"

namespace game {

// Entry `i` of a list of objects; null when the scene left it out.
inline rt::Object* at(const std::vector<rt::Ref<rt::Object>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

inline void set_active(rt::Object* o, bool on) {
  if (o) o->set_active(on);
}

inline void set_active(const rt::Ref<rt::Object>& o, bool on) {
  set_active(o.get(), on);
}

inline void set_all_active(const std::vector<rt::Ref<rt::Object>>& list, bool on) {
  for (const auto& o : list)
    set_active(o, on);
}

}  // namespace game
