#pragma once
// Generation-checked handles: a reference to anything that can die tests as empty once it is gone.

#include <cstdint>
#include <type_traits>

namespace rt {

// An index into the handle table and the generation it was issued with. Generation 0 is never
// issued.
struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
};

// The process-wide table of live objects and components (main thread only).
class HandleTable {
 public:
  // Issues a handle for a live pointer.
  static HandleId add(void* pointer);
  // Retires a handle: every copy of it resolves to null from now on.
  static void remove(HandleId id);
  static void* resolve(HandleId id) {
    if (id.index >= size_) return nullptr;
    const Entry& e = entries_[id.index];
    return e.generation == id.generation ? e.pointer : nullptr;
  }
  // Live handles (for leak checks in tests).
  static int live_count() { return live_; }

 private:
  struct Entry {
    void* pointer = nullptr;
    uint32_t generation = 0;
    uint32_t next_free = 0;
  };
  static Entry* entries_;
  static uint32_t size_;
  static uint32_t capacity_;
  static uint32_t free_head_;
  static int live_;
};

class Object;
class Behaviour;

// A weak reference to an Object or a Behaviour (or a subclass). Tests false once the target is
// gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? target->handle_id() : HandleId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    void* p = HandleTable::resolve(id_);
    if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<Behaviour, T>) {
      return p ? dynamic_cast<T*>(static_cast<Behaviour*>(p)) : nullptr;
    } else {
      return static_cast<T*>(p);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  HandleId id() const { return id_; }
  void reset() { id_ = {}; }

 private:
  HandleId id_;
};

}  // namespace rt
