#pragma once
// A component found once and kept next to the reference that names it, so that the many look-ups
// of a frame skip Ref::get's dynamic_cast: while the reference still holds the kept component's
// handle and that handle is live, it is that very component. Otherwise (the reference was changed,
// or its target is gone) it falls back to the reference.

#include "runtime/core/behaviour.h"
#include "runtime/core/handle.h"

namespace game {

template <class T>
class KeptComponent {
 public:
  void keep(T* target) {
    target_ = target;
    id_ = target ? target->handle_id() : rt::HandleId{};
  }
  T* get(const rt::Ref<T>& ref) const {
    if (target_ && ref.id() == id_ && rt::HandleTable::resolve(id_)) return target_;
    return ref.get();
  }

 private:
  T* target_ = nullptr;
  rt::HandleId id_;
};

}  // namespace game
