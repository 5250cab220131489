#pragma once
// The one seedable random generator of the game (--seed).

#include <cstdint>

namespace rt {

void seed_random(uint64_t seed);
// An integer in [min, max): max is excluded. Returns min when max <= min.
int random_int(int min, int max);
// A float in [min, max]: both bounds included.
float random_float(float min, float max);
// A float in [0, 1].
float random_value();

}  // namespace rt
