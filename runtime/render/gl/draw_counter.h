#pragma once
// Counts draw calls and times the GL calls that do real work (draws, clears, buffer uploads,
// flushes). On Mesa's software rasteriser the driver shades vertices and copies data inside those
// calls, on this thread; that time is the driver's, not the runtime's.

#include <time.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace rt::gl {

class DrawCounter {
 public:
  // Runs a GL call that does work, timing it as the driver's.
  template <class Call>
  void driver(Call&& call) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = thread_cpu_ms();
    call();
    driver_cpu_ms_ += thread_cpu_ms() - cpu_start;
    driver_ms_ +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  // This thread's CPU time in milliseconds (0 where the system cannot tell).
  static double thread_cpu_ms() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  }
  // The same, for a draw call.
  template <class Call>
  void draw(Call&& call) {
    driver(call);
    ++calls_;
  }
  // Adds a draw's triangles to the frame's count.
  void add_triangles(size_t triangles) { triangles_ += static_cast<int64_t>(triangles); }
  int calls() const { return calls_; }
  int64_t triangles() const { return triangles_; }
  double driver_ms() const { return driver_ms_; }
  double driver_cpu_ms() const { return driver_cpu_ms_; }
  void reset() { *this = DrawCounter(); }

 private:
  int calls_ = 0;
  int64_t triangles_ = 0;
  double driver_ms_ = 0;
  double driver_cpu_ms_ = 0;  // the same calls in this thread's CPU time
};

}  // namespace rt::gl
