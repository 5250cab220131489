#pragma once
// A fast 64-bit hash of bytes: keys the bake cache by its input and checks cache files for damage.

#include <cstddef>
#include <cstdint>

namespace rt {

// Hashes `size` bytes at `data`, continuing from `seed` (chain calls to hash several buffers).
uint64_t hash_bytes(const void* data, size_t size, uint64_t seed = 0x9E3779B97F4A7C15ull);

}  // namespace rt
