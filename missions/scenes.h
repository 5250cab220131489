#pragma once
// The game's four scenes, by their index in content/scenes.json, and the length of the ordinary
// track, whose last mission leads back to the menu.

namespace game::scenes {

inline constexpr int kLaunch = 0;            // the splash that opens the menu
inline constexpr int kMenu = 1;              // the main menu, mission lists and gun shop
inline constexpr int kOrdinaryMissions = 2;  // the ordinary track's mission scene
inline constexpr int kEliteMissions = 3;     // the elite track's mission scene

inline constexpr int kOrdinaryMissionCount = 13;

}  // namespace game::scenes
