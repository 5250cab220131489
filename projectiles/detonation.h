#pragma once
// When an explosive goes off by itself; content names the modes by their value names.

#include <array>
#include <cstdint>

#include "runtime/core/fields.h"

namespace game {

// Every mode detonates when the lifetime runs out; CollisionBased also on every collision.
// DetonatorBased waits for a remote detonator the game does not have, so it acts as TimeBased.
enum class Detonation : int32_t {
  TimeBased = 0,
  CollisionBased = 1,
  DetonatorBased = 2,
};

}  // namespace game

namespace rt {
template <>
struct EnumNames<game::Detonation> {
  static constexpr std::array names{"TimeBased", "CollisionBased", "DetonatorBased"};
};
}  // namespace rt
