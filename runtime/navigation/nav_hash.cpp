/*
 * Folds a buffer into 64 bits, eight bytes at a time in the machine's byte order, then mixes in
 * the last zero to seven bytes.
 */
#include "runtime/navigation/nav_hash.h"

#include <cstring>

namespace rt {
namespace {

uint64_t mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace

uint64_t hash_bytes(const void* data, size_t size, uint64_t seed) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  uint64_t h = seed ^ (size * 0x87C37B91114253D5ull);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ mix(word)) * 0x100000001B3ull + 0x2545F4914F6CDD1Dull;
  }
  uint64_t tail = 0;
  // Size 13 leaves 5 bytes here; the rest of the word stays zero.
  std::memcpy(&tail, bytes + i, size - i);
  return mix(h ^ mix(tail ^ (size - i)));
}

}  // namespace rt
