#pragma once
// The main menu, and the choices it hands to the mission scenes: track, mission and gun.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"

namespace game {

class MainMenu : public rt::Behaviour {
 public:
  // Index of the gun chosen in the gun browser; the gun the mission activates.
  static inline int GunCount = 0;
  // Index, from 0, of the current mission of the ordinary track.
  static inline int lvlcount = 0;
  // Index, from 0, of the current mission of the elite track.
  static inline int EliteCount = 0;
  // On entering the menu, open the ordinary mission selection.
  static inline bool isnext = false;
  // On entering the menu with isnext clear, open the elite mission list.
  static inline bool iselite_nxt = false;
  // The elite track is being played.
  static inline bool iselite_m = false;
  // The ordinary track is being played.
  static inline bool isorinary = false;

  static rt::Json dump_statics();
};

}  // namespace game
