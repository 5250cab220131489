#pragma once
// What wary animals can sense of the hunter: where the eyes are, how fast the hunter moves,
// whether the hunter crouches, and the latest shot with the distance at which it is heard. The
// player's stance publishes it every fixed step and each gun's shot adds to it; the animals only
// read it. Nobody in a mission without wary animals reads it at all.

#include "runtime/math/math.h"

namespace game {

struct HunterPresence {
  // The hunter is in play (the player is on); false during an introduction and after a mission.
  static inline bool present = false;
  static inline rt::Vec3 eye{0};
  static inline float speed_mps = 0;  // over the ground
  static inline bool crouching = false;
  // The latest shot: where, how far it carries, and a count that grows by one per shot.
  static inline rt::Vec3 shot_at{0};
  static inline float shot_heard_m = 0;
  static inline int shots = 0;

  static void hear_shot(rt::Vec3 at, float heard_m) {
    shot_at = at;
    shot_heard_m = heard_m;
    shots += 1;
  }
  static void reset() {
    present = crouching = false;
    eye = shot_at = rt::Vec3{0};
    speed_mps = shot_heard_m = 0;
    shots = 0;
  }
};

}  // namespace game
