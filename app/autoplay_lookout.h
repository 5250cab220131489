#pragma once
// What a person hunting knows of the game, for --human: the animals they have seen, with their
// own eyes in the view (nearer the more the view is zoomed) or through the binoculars' marks,
// game close by (heard, or at the edge of the eye), and every animal that makes for the camp or
// an escape (the one piece of the game's own knowledge it keeps: a person told of the danger
// watches for it), each kept in mind for a while after it was last seen.
// With nothing in mind the hunter raises the binoculars and sweeps the valley with them at a
// person's pace; a long glass without game sends them walking on before they glass again.

#include <vector>

#include "app/autoplay_eyes.h"
#include "app/ui_gestures.h"
#include "runtime/core/object.h"

namespace game {
class Binoculars;
}

namespace app {

class Lookout {
 public:
  explicit Lookout(const rt::Object* player, const rt::Object* controls);

  // Of `all` (every target in the valley), the ones the hunter knows of now; first learns what
  // the view shows this frame.
  std::vector<Sighting> known(std::vector<Sighting> all, const rt::Transform& view, double clock_s);
  // True while the binoculars are up.
  bool glassing() const;
  // Presses or lifts the Glass button so the binoculars go `up` (a tap: one frame down, one up).
  // Returns true while a tap is under way.
  bool want_glasses(bool up, double clock_s);
  // Seconds of frame clock the hunter has glassed without finding game (0 while game is known).
  double glassed_for(double clock_s) const { return glass_since_ < 0 ? 0 : clock_s - glass_since_; }
  void glass_over() { glass_since_ = -1; }

  static constexpr float kSweepDegPerS = 30;
  static constexpr double kMemory_s = 8;

 private:
  struct Known {
    rt::Ref<rt::Object> animal;
    double until = 0;
  };
  bool in_plain_sight(const Sighting& s, const rt::Transform& view) const;
  void remember(const rt::Object& animal, double until);
  game::Binoculars* binoculars() const;

  rt::Ref<rt::Object> player_;
  rt::Ref<rt::Object> controls_;
  std::vector<Known> known_;
  Finger glass_;
  double tapped_ = -1;
  double glass_since_ = -1;
};

}  // namespace app
