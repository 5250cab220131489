#pragma once
// Frames the bullet-camera shot, beside the follow camera on the same object: while the bullet
// flies it turns the view so that the animal the shot was aimed at stays in frame, and hides the
// HUD; when the bullet is about to strike it cuts to a side view of the impact and holds on the
// fall until the clear panel comes up. A tap in the hold skips ahead. When the camera is switched
// off (a camera shot that missed gives the hunt back) the HUD comes back as it was.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/math/math.h"

namespace game {

class ShotDirector : public rt::Behaviour {
 public:
  std::vector<rt::Ref<rt::Object>> hide;  // HUD pieces hidden while the shot plays
  rt::Ref<rt::Object> clear_panel;        // the hold ends when this comes up
  float impact_range = 6;                 // metres from the target at which the side view cuts in
  float side_distance = 4.5f;             // the side view's distance from the target
  float side_height = 1.0f;               // and its height above the target point
  float slow_hold_s = 0.8f;   // real seconds the impact stays at the bullet's slow motion
  float skip_time_scale = 4;  // a tap runs the rest of the hold this much faster

  static void describe(rt::TypeBuilder<ShotDirector>& t);
  void on_enable() override;
  void on_disable() override;
  void on_late_frame() override;

  // The side view of the impact has cut in.
  bool in_side_view() const { return phase_ == Phase::kImpact; }

 private:
  enum class Phase { kIdle, kFlight, kImpact };

  void hide_hud();
  void find_target();
  void frame_flight();
  void cut_to_side_view();
  void hold();
  static bool tapped();

  Phase phase_ = Phase::kIdle;
  rt::Ref<rt::Object> bullet_;
  rt::Vec3 shot_from_{0};
  rt::Vec3 target_point_{0};
  std::vector<rt::Ref<rt::Object>> hidden_;  // what hide_hud switched off, to switch on again
  float held_s_ = 0;
  bool skipping_ = false;
};

}  // namespace game
