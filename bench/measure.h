#pragma once
// What the benchmarks share to time things: a clock, percentiles of samples and temporary
// folders.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "tests/fixtures/temp_folder.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The value below which `fraction` of `samples` lie (nearest rank); 0 for no samples.
inline double percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const double rank = fraction * static_cast<double>(samples.size());
  size_t index = rank <= 1 ? 0 : static_cast<size_t>(std::ceil(rank)) - 1;
  return samples[std::min(index, samples.size() - 1)];
}

// A folder of the run's own under the system's temporary folder, removed at the end.
using fixtures::TempFolder;

}  // namespace bench
