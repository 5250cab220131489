#pragma once
// The one scene point that walking and attacking animals head for.

#include <string_view>

namespace game {

// The name of the scene object that walkers, idle herds and predators walk to; a predator within
// 10 units of it fails the mission.
inline constexpr std::string_view kPathPointName = "path";

}  // namespace game
