/*
 * Issues and retires slots in one growing array, recycling them through a free list linked by
 * next_free.
 */
#include "runtime/core/handle.h"

#include <cassert>
#include <cstdlib>

namespace rt {

HandleTable::Entry* HandleTable::entries_ = nullptr;
uint32_t HandleTable::size_ = 0;
uint32_t HandleTable::capacity_ = 0;
uint32_t HandleTable::free_head_ = 0;  // index + 1 of the first free slot; 0 for none
int HandleTable::live_ = 0;

HandleId HandleTable::add(void* pointer) {
  uint32_t index;
  if (free_head_ != 0) {
    index = free_head_ - 1;
    free_head_ = entries_[index].next_free;
  } else {
    if (size_ == capacity_) {
      capacity_ = capacity_ ? capacity_ * 2 : 4096;
      entries_ = static_cast<Entry*>(std::realloc(entries_, capacity_ * sizeof(Entry)));
      assert(entries_);
    }
    index = size_++;
    entries_[index] = Entry{};
  }
  // Taken after any growth, since realloc may move the array.
  Entry& e = entries_[index];
  e.pointer = pointer;
  // A new slot issues generation 1, removal makes it 2 and reuse issues 3. Wrap-around skips 0,
  // the value in a default HandleId.
  e.generation = (e.generation + 1) == 0 ? 1 : e.generation + 1;
  ++live_;
  return HandleId{index, e.generation};
}

void HandleTable::remove(HandleId id) {
  // A stale or repeated removal stops here, so a slot can't enter the free list twice.
  if (id.index >= size_ || entries_[id.index].generation != id.generation) return;
  Entry& e = entries_[id.index];
  e.pointer = nullptr;
  ++e.generation;  // every outstanding copy now misses
  if (e.generation == 0) e.generation = 1;
  e.next_free = free_head_;
  free_head_ = id.index + 1;
  --live_;
}

}  // namespace rt
