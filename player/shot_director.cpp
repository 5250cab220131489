#include "player/shot_director.h"

#include "runtime/core/engine.h"
#include "runtime/input/input.h"
#include "runtime/physics/physics_world.h"
#include "targets/receivers.h"

namespace game {
namespace {

constexpr float kAimRange = 2000;
constexpr float kLookAhead = 0.6f;  // the flight view looks this far from the bullet to the target
constexpr float kBodyLift = 0.3f;   // the side view looks a little above the struck point

}  // namespace

void ShotDirector::describe(rt::TypeBuilder<ShotDirector>& t) {
  t.field("hide", &ShotDirector::hide)
      .field("clear_panel", &ShotDirector::clear_panel)
      .field("impact_range", &ShotDirector::impact_range)
      .field("side_distance", &ShotDirector::side_distance)
      .field("side_height", &ShotDirector::side_height)
      .field("slow_hold_s", &ShotDirector::slow_hold_s)
      .field("skip_time_scale", &ShotDirector::skip_time_scale);
}

void ShotDirector::on_enable() {
  hide_hud();
  find_target();
  held_s_ = 0;
  skipping_ = false;
}

void ShotDirector::on_disable() {
  for (const rt::Ref<rt::Object>& o : hidden_)
    if (o) o->set_active(true);
  hidden_.clear();
  phase_ = Phase::kIdle;
}

void ShotDirector::hide_hud() {
  for (const rt::Ref<rt::Object>& o : hide) {
    if (!o || !o->active_self()) continue;
    o->set_active(false);
    hidden_.push_back(o);
  }
}

// What the bullet flies at: the first thing on its line, as the gun turned it onto the aim point.
void ShotDirector::find_target() {
  rt::Object* bullet = rt::find_with_tag("Bullet");
  bullet_ = bullet;
  phase_ = bullet ? Phase::kFlight : Phase::kIdle;
  if (!bullet) return;
  const rt::Transform& b = bullet->transform();
  shot_from_ = b.position();
  const std::optional<rt::RaycastHit> hit = rt::raycast(b.position(), b.forward(), kAimRange);
  target_point_ = hit ? hit->point : b.position() + b.forward() * 100.0f;
}

void ShotDirector::on_late_frame() {
  if (phase_ == Phase::kFlight) frame_flight();
  if (phase_ == Phase::kImpact) hold();
}

// The follow camera has placed itself behind the bullet; this turns it so the target is in view.
void ShotDirector::frame_flight() {
  rt::Object* bullet = bullet_.get();
  if (bullet && rt::distance(bullet->transform().position(), target_point_) > impact_range) {
    transform().look_at(rt::lerp(bullet->transform().position(), target_point_, kLookAhead));
    return;
  }
  cut_to_side_view();
}

// Square to the line of fire, a little back towards the hunter, looking at the struck point.
void ShotDirector::cut_to_side_view() {
  phase_ = Phase::kImpact;
  rt::Vec3 along = target_point_ - shot_from_;
  along.y = 0;
  along = rt::normalized(along);
  if (rt::length(along) < 0.5f) along = {0, 0, 1};
  const rt::Vec3 side = rt::cross(rt::vec3::up, along);
  transform().set_position(target_point_ + side * side_distance - along * 1.5f +
                           rt::Vec3(0, side_height, 0));
}

// Holds the side view (the follow camera stays on the bullet's last place, so this places it
// again each frame): the slow motion of the strike, the fall at normal speed, faster after a tap.
void ShotDirector::hold() {
  cut_to_side_view();
  transform().look_at(target_point_ + rt::Vec3(0, kBodyLift, 0));
  if (clear_panel && clear_panel->active_in_hierarchy()) return;
  held_s_ += rt::unscaled_delta_time();
  if (tapped()) skipping_ = true;
  if (skipping_) {
    rt::set_time_scale(skip_time_scale);
  } else if (held_s_ >= slow_hold_s && rt::time_scale() < 1) {
    rt::set_time_scale(1);
  }
}

bool ShotDirector::tapped() {
  if (rt::input::pointer_button_down(0)) return true;
  for (const rt::input::Touch& t : rt::input::touches())
    if (t.phase == rt::input::TouchPhase::kBegan) return true;
  return false;
}

}  // namespace game
