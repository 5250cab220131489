/*
 * Draws integers and floats from one generator shared by the whole process, so a seed repeats a
 * run only if the calls come in the same order.
 */
#include "runtime/core/random.h"

#include <random>

namespace rt {
namespace {
std::mt19937_64& generator() {
  static std::mt19937_64 g(20261222);
  return g;
}
}  // namespace

void seed_random(uint64_t seed) {
  generator().seed(seed);
}

int random_int(int min, int max) {
  // An empty range returns before drawing, so it does not advance the sequence.
  if (max <= min) return min;
  // The distribution includes both its bounds, hence max - 1.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(generator());
}

float random_float(float min, float max) {
  if (max <= min) return min;
  // Uniform over [0, 1] with both ends reachable: 24-bit steps divided by 2^24 - 1.
  const uint64_t bits = generator()() >> 40;
  const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * t;
}

float random_value() {
  return random_float(0.0f, 1.0f);
}

}  // namespace rt
