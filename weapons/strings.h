#pragma once
// The descriptive texts of the gun kinds, kept with the guns; no screen shows them.

#include <array>
#include <string>

namespace game {

// Fixed texts of the gun kit, fixed once when the game starts.
struct Strings {
  static inline const std::string name = "Vantorel Kit : FPS";
  // Indexed by their own position, not by WeaponType.
  static inline const std::array<std::string, 8> weaponDesc = {
      "-Rapid-fire multi-barrel machine gun\n-Very accurate on short bursts\n-Inaccuracy "
      "increases on spray",
      "-Missile Launcher locks targets\n-Missile automatically finds a target if not "
      "locked\n-Right-Click to De-Lock the curent target",
      "-Automatic weapon\n-Very accurate on short bursts\n-Inaccuracy increases on "
      "spray\n-Right-Click to zoom in",
      "-Launches grenades which detonate upon collision\n-If no collision untill a set time, it "
      "will detonate\n-Right-Click to zoom in",
      "-Launches grenades which detonate after a set time\n-Right-Click to zoom in",
      "-Fires 10 bullets per shot\n-Bullets are scattered randomly\n-Very effective short range "
      "weapon",
      "",
      "-A simple rocket launcher\n-No target locking\n-Missile moves along the launch direction",
  };
  static inline const std::string animNote =
      "'Weapon-Animations' NOT Needed\nScript-Generated Weapon Effects";
  static inline const std::string scrollNote = "Scroll Middle-Mouse Button to Change Weapons";
};

}  // namespace game
