#pragma once
// The bot's thumbs on the aiming controls: the look pad turns the view and the zoom slider narrows
// it. How far a drag turns the view is content (the pad's and the look's sensitivities, the
// player's option, the zoom), so the look learns it from how the view answers each move.

#include "app/ui_gestures.h"
#include "runtime/core/object.h"
#include "runtime/core/transform.h"
#include "runtime/ui/slider.h"

namespace app {

// Where a view looks, in degrees: yaw clockwise from +z seen from above, pitch up from level.
struct ViewAngles {
  float yaw = 0;
  float pitch = 0;
};
ViewAngles angles_of(rt::Vec3 direction);
rt::Vec3 direction_of(ViewAngles angles);
// The turn from `from` to `to`, yaw the short way round.
ViewAngles turn_between(ViewAngles from, ViewAngles to);

// A thumb on the look pad. Call turn() before each frame the view should turn; it first learns
// from how the view answered the previous move.
class LookControl {
 public:
  // The turn sets whose answers are learned apart (the look is slower while zoomed in).
  static constexpr int kGainSets = 2;

  // What a call of turn() asked of the game.
  struct Turn {
    ViewAngles expected;  // the turn the view will make this frame
    bool exact = true;    // false: an axis whose gain is still being learned moves too
  };
  // Moves the thumb so the view turns by `turn` this frame, at most `max_step_deg` on each axis.
  // `gain_set` names the state of the look (0 or 1).
  Turn turn(const rt::Transform& view, ViewAngles turn, int gain_set, float max_step_deg);
  // Lifts the thumb.
  void let_go();

 private:
  // Degrees the view turns per pixel the thumb moves (screen directions: x right, y up).
  struct Gain {
    float x = 0;
    float y = 0;
    bool x_known = false;
    bool y_known = false;
  };
  void learn(const rt::Transform& view);
  // Puts the thumb down on a free point of the pad; false when the pad is not on screen.
  bool put_down();

  Gain gains_[kGainSets];
  Finger thumb_;
  rt::Vec2 home_{0};
  // The previous move, for learning: pixels moved, the view before it, its gain set.
  bool moved_ = false;
  rt::Vec2 moved_px_{0};
  ViewAngles before_;
  int moved_set_ = 0;
};

// A thumb on the zoom slider: slides its handle to a share of the full zoom over three frames
// (grab, slide, let go).
class ZoomControl {
 public:
  // Works the slider towards `share` (0 none, 1 full); call before each frame. Returns true while
  // a slide is in progress.
  bool slide_to(rt::ui::Slider& slider, float share);
  void let_go();

 private:
  Finger thumb_;
  int stage_ = 0;  // 0 idle, 1 grabbed, 2 slid
  float share_ = 0;
};

}  // namespace app
