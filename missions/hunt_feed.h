#pragma once
// What the shots of the running mission did, as the HUD shows it beside the crosshair: the
// receivers of animals note each hit and each kill here. Nothing in the rules reads it, so what
// it shows never changes a counter, a coin or the end of a mission.

#include <string>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/math/math.h"

namespace game {

// One kill, as its popup tells it.
struct KillNote {
  std::string species;  // "DEER", "BEAR", ... as the popup writes it
  std::string tag;      // the animal's tag ("Beer" for a bear)
  bool head = false;    // a head-shot kill
  int coins = 0;        // what the kill paid
  rt::Vec3 where{0};    // where the animal stood
};

class HuntFeed {
 public:
  // Hits on living animals since the feed was last cleared; the hit marker flashes when it grows.
  static inline int hits = 0;
  // Kills not yet shown, oldest first.
  static inline std::vector<KillNote> kills;

  static void note_hit() { hits += 1; }
  static void note_kill(const rt::Object& animal, bool head, int coins);
  static void clear() {
    hits = 0;
    kills.clear();
  }
};

// The name a popup gives the animal of `tag` ("Beer" is a bear); empty tags read "TARGET".
std::string species_name(const std::string& tag);

}  // namespace game
