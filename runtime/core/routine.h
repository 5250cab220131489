#pragma once
// Timed routines: C++20 coroutines owned by a behaviour that wait in game time.
//
//   rt::Routine Weapon::reload() { co_await rt::wait(1.5f); ammo = 10; }
//   start_routine(reload());
//
// A routine runs synchronously up to its first wait when started. A wait of s seconds that begins
// in a hook of frame N ends in the routine pass of the first frame whose end reaches the start of
// frame N plus s; a routine waiting again right after it resumed counts from the moment it was due,
// so a sequence of waits never drifts. A wait of 0 resumes at the next routine pass. At time
// scale 0 no wait elapses. Deactivating the owner's object, destroying it or unloading the scene
// ends the routine where it waits.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "runtime/core/coroutine.h"
#include "runtime/core/handle.h"

namespace rt {

class Behaviour;

// The return type of a routine coroutine.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
    uint32_t slot = 0;  // the scheduler's entry for this routine
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Gives up ownership of the coroutine frame (to the scheduler).
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies a started routine; stale once the routine has ended.
struct RoutineId {
  uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
  bool operator==(const RoutineId&) const = default;
};

// What `co_await wait(s)` suspends on.
struct WaitAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Suspends the routine for `seconds` of game time.
inline WaitAwaiter wait(double seconds) {
  return WaitAwaiter{seconds};
}

// Runs every routine of the scene (owned by the engine).
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  // Takes the routine, runs it up to its first wait. `name` lets the owner stop it by name.
  RoutineId start(Behaviour& owner, Routine routine, std::string name);
  void stop(RoutineId id);
  void stop_named(const Behaviour& owner, std::string_view name);
  void stop_with_prefix(const Behaviour& owner, std::string_view prefix);
  // Ends every routine of `owner`.
  void stop_all(const Behaviour& owner);
  bool is_running(const Behaviour& owner, std::string_view name) const;
  // Ends every routine (scene unload).
  void clear();

  // The clock waits count from: the frame's start in hooks, a routine's due time while it runs.
  void set_now(double now) { now_ = now; }
  double now() const { return now_; }
  // Resumes, in the order they began, every routine due at or before `frame_end`.
  void run_due(double frame_end);
  int count() const;

 private:
  friend struct WaitAwaiter;
  struct Entry {
    Routine::Handle handle;
    HandleId owner;
    const Behaviour* owner_ptr = nullptr;
    std::string name;
    uint64_t serial = 0;
    double wake = 0;
    uint64_t pass = 0;  // the routine pass during which its current wait began
    bool running = false;
    bool cancelled = false;
  };
  void resume(uint32_t slot);
  void finish(uint32_t slot);
  void compact();
  template <class Match>
  void stop_matching(const Behaviour& owner, Match match);

  static RoutineScheduler* active_;

  std::vector<Entry> entries_;
  uint64_t next_serial_ = 1;
  uint64_t pass_ = 1;
  double now_ = 0;
  int live_ = 0;
  int depth_ = 0;  // nesting of resume/start calls; compaction waits until it is 0
};

}  // namespace rt
