#pragma once
// The enabled components of one kind, kept by the components themselves (they join in their
// enable hook and leave in their disable hook), so the renderer never walks the scene.

#include <cassert>
#include <vector>

namespace rt {

// T has an `int list_slot_` (initially -1) that this class may reach. With kKeepOrder the list
// stays in the order the components joined ("the first light"); otherwise removal is O(1) and
// moves the last one into the gap.
template <class T, bool kKeepOrder>
class ComponentList {
 public:
  void add(T* item) {
    if (item->list_slot_ >= 0) return;
    item->list_slot_ = static_cast<int>(items_.size());
    items_.push_back(item);
  }

  void remove(T* item) {
    const int slot = item->list_slot_;
    if (slot < 0) return;
    assert(items_[slot] == item);
    item->list_slot_ = -1;
    if constexpr (kKeepOrder) {
      items_.erase(items_.begin() + slot);
      for (size_t i = slot; i < items_.size(); ++i)
        items_[i]->list_slot_ = static_cast<int>(i);
    } else {
      T* last = items_.back();
      items_.pop_back();
      if (last == item) return;
      items_[slot] = last;
      last->list_slot_ = slot;
    }
  }

  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace rt
