/*
 * Keeps each started routine in a slot of one vector, resumes it there and frees its coroutine
 * frame when it ends. A `co_await wait(s)` writes the due time and the current pass into the slot
 * named by the promise, and run_due later resumes the slots that are due. Slot numbers must hold
 * while routines run, so an ended routine leaves an entry with an empty handle, and compaction
 * waits until the nesting depth is back to 0.
 */
#include "runtime/core/routine.h"

#include <cassert>

#include "runtime/core/behaviour.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace rt {

// The awaiter is given only a coroutine handle, so it reaches the scheduler through this pointer.
RoutineScheduler* RoutineScheduler::active_ = nullptr;

namespace {
// Waits due within this margin of the frame's end count as due: sums of frame deltas drift by a
// few ulps, and a wait of 1 s must end in the fiftieth frame of 0.02 s, not the fifty-first.
constexpr double kDueMargin = 1e-7;
}  // namespace

void WaitAwaiter::await_suspend(Routine::Handle h) const {
  RoutineScheduler* s = RoutineScheduler::active_;
  assert(s && "a routine waited outside the engine");
  RoutineScheduler::Entry& e = s->entries_[h.promise().slot];
  // Counts from now_, which run_due sets to the due time: a routine due at 1.0 in a frame ending
  // at 1.01 that waits 0.5 is due at 1.5, not 1.51. A negative wait counts as 0.
  e.wake = s->now_ + (seconds > 0 ? seconds : 0);
  e.pass = s->pass_;
}

RoutineScheduler::RoutineScheduler() {
  active_ = this;
}

RoutineScheduler::~RoutineScheduler() {
  clear();
  // A scheduler built later may have taken over the pointer; it is then left alone.
  if (active_ == this) active_ = nullptr;
}

RoutineId RoutineScheduler::start(Behaviour& owner, Routine routine, std::string name) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  const uint32_t slot = static_cast<uint32_t>(entries_.size());
  // Must be set before the first resume, as the first wait looks up its entry by this number.
  h.promise().slot = slot;
  Entry e;
  e.handle = h;
  e.owner = owner.handle_id();
  e.owner_ptr = &owner;
  e.name = std::move(name);
  e.serial = next_serial_++;
  e.wake = now_;
  e.pass = pass_;
  entries_.push_back(std::move(e));
  ++owner.routines_;
  ++live_;
  // Taken before resuming: the routine may end at once, and compaction may then move or drop its
  // slot.
  const RoutineId id{entries_[slot].serial};
  resume(slot);
  return id;
}

void RoutineScheduler::resume(uint32_t slot) {
  ++depth_;
  const double saved_now = now_;
  entries_[slot].running = true;
  Routine::Handle h = entries_[slot].handle;
  h.resume();
  // entries_ may have grown while the routine ran: index again.
  Entry& e = entries_[slot];
  e.running = false;
  now_ = saved_now;
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      const Behaviour* b = e.owner_ptr;
      log_error("core", (b ? b->object().path() : std::string("?")) + ": routine " +
                            (e.name.empty() ? "" : "\"" + e.name + "\" ") + "failed: " + ex.what());
    } catch (...) {
      log_error("core", "a routine failed");
    }
    // Only after logging, since this destroys the promise that holds the exception.
    finish(slot);
  } else if (h.done() || e.cancelled) {
    finish(slot);
  }
  --depth_;
  // Compacts outside run_due only when the list is long and more than half empty: with 100
  // entries, 49 live ones trigger it and 50 do not.
  if (depth_ == 0 && live_ * 2 < static_cast<int>(entries_.size()) && entries_.size() > 64)
    compact();
}

void RoutineScheduler::finish(uint32_t slot) {
  Entry& e = entries_[slot];
  if (!e.handle) return;
  if (e.running) {  // the routine is stopping itself: end it when it next suspends
    e.cancelled = true;
    return;
  }
  e.handle.destroy();
  e.handle = {};
  // The owner is looked up by its handle, and a lookup that gives nothing leaves no count to
  // lower.
  if (Behaviour* b = static_cast<Behaviour*>(HandleTable::resolve(e.owner))) --b->routines_;
  --live_;
}

void RoutineScheduler::run_due(double frame_end) {
  ++pass_;
  const uint64_t this_pass = pass_;
  ++depth_;
  // Routines started during this pass are appended; they began waiting in this pass and so are
  // skipped by the pass test below.
  for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
    Entry& e = entries_[slot];
    // A wait begun in this pass is left for the next one, so a routine that keeps waiting 0
    // resumes once per pass instead of looping here.
    if (!e.handle || e.cancelled || e.pass >= this_pass) continue;
    if (e.wake > frame_end + kDueMargin) continue;
    now_ = e.wake;
    resume(slot);
  }
  --depth_;
  now_ = frame_end;
  if (depth_ == 0) compact();
}

// Slides live entries down in their order, which run_due relies on, and corrects each promise's
// slot. With A, an ended entry and C, C moves from slot 2 to slot 1.
void RoutineScheduler::compact() {
  size_t out = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].handle) continue;
    if (out != i) entries_[out] = std::move(entries_[i]);
    entries_[out].handle.promise().slot = static_cast<uint32_t>(out);
    ++out;
  }
  entries_.resize(out);
}

// Serials start at 1 and are not reused, so a default id or that of an ended routine matches
// nothing.
void RoutineScheduler::stop(RoutineId id) {
  for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
    if (entries_[slot].serial == id.serial && entries_[slot].handle) {
      finish(slot);
      return;
    }
  }
}

template <class Match>
void RoutineScheduler::stop_matching(const Behaviour& owner, Match match) {
  const HandleId owner_id = owner.handle_id();
  for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
    Entry& e = entries_[slot];
    if (e.handle && e.owner == owner_id && match(e)) finish(slot);
  }
}

void RoutineScheduler::stop_named(const Behaviour& owner, std::string_view name) {
  stop_matching(owner, [name](const Entry& e) { return e.name == name; });
}

void RoutineScheduler::stop_with_prefix(const Behaviour& owner, std::string_view prefix) {
  stop_matching(owner, [prefix](const Entry& e) { return e.name.starts_with(prefix); });
}

void RoutineScheduler::stop_all(const Behaviour& owner) {
  stop_matching(owner, [](const Entry&) { return true; });
}

bool RoutineScheduler::is_running(const Behaviour& owner, std::string_view name) const {
  // A routine that has stopped itself no longer counts, even while it runs on to its next
  // suspension.
  for (const Entry& e : entries_)
    if (e.handle && !e.cancelled && e.owner == owner.handle_id() && e.name == name) return true;
  return false;
}

void RoutineScheduler::clear() {
  for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
    entries_[slot].running = false;
    finish(slot);
  }
  if (depth_ == 0) entries_.clear();
}

int RoutineScheduler::count() const {
  return live_;
}

}  // namespace rt
