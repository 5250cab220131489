#include "app/autoplay_aim.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/render/screen.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/touch_pad.h"
#include "runtime/ui/ui_tree.h"

namespace app {
namespace {

// Before the first answer the thumb moves between these distances per frame: far enough for the
// answer to show, and no farther, as the gain may be anything.
constexpr float kProbePixels = 6;
constexpr float kLeastProbePixels = 2;
// Farthest per frame, and how far the thumb may stray from home before it is put down again.
constexpr float kMaxStepPixels = 150;
constexpr float kMaxStrayPixels = 260;
// Pitch answers near the look's limits are not learned from: the limit may have cut the turn.
constexpr float kLearnPitchLimit = 55;
// A new answer weighs this much against what was learned before (the gain is exact in the game,
// so little smoothing is needed; some guards against a turn made by something else).
constexpr float kLearnWeight = 0.6f;

rt::ui::TouchPad* find_look_pad() {
  for (const rt::ui::Canvas* canvas : rt::ui::UiTree::top_canvases()) {
    std::vector<rt::ui::TouchPad*> pads;
    canvas->object().get_components_in_children(pads);
    for (rt::ui::TouchPad* pad : pads)
      if (pad->is_active_and_enabled()) return pad;
  }
  return nullptr;
}

// The free point of the pad (no other control over it) nearest the middle of the screen.
bool free_point_on(const rt::ui::TouchPad& pad, rt::Vec2& window) {
  const rt::ui::RectFrame frame = rt::ui::frame_of(pad.object());
  const rt::Vec2 middle = rt::screen_size() * 0.5f;
  float best = std::numeric_limits<float>::infinity();
  constexpr int kSteps = 12;
  for (int i = 1; i < kSteps; ++i) {
    for (int j = 1; j < kSteps; ++j) {
      const rt::Vec2 local(frame.rect.x + frame.rect.width * i / kSteps,
                           frame.rect.y + frame.rect.height * j / kSteps);
      const rt::Vec2 screen = frame.to_screen.apply(local);
      const float d = glm::length(screen - middle);
      if (d >= best) continue;
      const rt::Vec2 w = to_window_point(screen);
      if (!reaches_touch_pads(w)) continue;
      best = d;
      window = w;
    }
  }
  return best < std::numeric_limits<float>::infinity();
}

void learn_axis(float turned, float pixels, float& gain, bool& known) {
  if (std::abs(pixels) < 0.5f || std::abs(turned) < 1e-5f) return;
  const float answer = turned / pixels;
  gain = known ? gain + kLearnWeight * (answer - gain) : answer;
  known = true;
}

// Pixels that turn the view by `degrees` with this gain; a small probe while it is unknown.
float pixels_for(float degrees, float gain, bool known) {
  if (known) return degrees / gain;
  if (degrees == 0) return 0;
  return std::copysign(std::clamp(std::abs(degrees) * 10, kLeastProbePixels, kProbePixels),
                       degrees);
}

}  // namespace

ViewAngles angles_of(rt::Vec3 d) {
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  return {std::atan2(d.x, d.z) * rt::kRad2Deg, std::atan2(d.y, flat) * rt::kRad2Deg};
}

rt::Vec3 direction_of(ViewAngles a) {
  const float yaw = a.yaw * rt::kDeg2Rad;
  const float pitch = a.pitch * rt::kDeg2Rad;
  return rt::Vec3(std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                  std::cos(pitch) * std::cos(yaw));
}

ViewAngles turn_between(ViewAngles from, ViewAngles to) {
  return {rt::delta_angle(from.yaw, to.yaw), to.pitch - from.pitch};
}

LookControl::Turn LookControl::turn(const rt::Transform& view, ViewAngles wanted, int gain_set,
                                    float max_step_deg) {
  learn(view);
  moved_ = false;
  if (!thumb_.is_down()) {
    put_down();  // the pad answers from the next frame on
    return {};
  }
  if (glm::length(thumb_.position() - home_) > kMaxStrayPixels) {
    let_go();  // put down at home again next frame
    return {};
  }
  const Gain& g = gains_[gain_set];
  const ViewAngles step{std::clamp(wanted.yaw, -max_step_deg, max_step_deg),
                        std::clamp(wanted.pitch, -max_step_deg, max_step_deg)};
  rt::Vec2 px(pixels_for(step.yaw, g.x, g.x_known), pixels_for(step.pitch, g.y, g.y_known));
  const float longest = std::max(std::abs(px.x), std::abs(px.y));
  if (longest > kMaxStepPixels) px *= kMaxStepPixels / longest;
  // Less than this is no move a finger makes (and none the view would show).
  constexpr float kLeastMove = 1e-3f;
  if (std::abs(px.x) < kLeastMove) px.x = 0;
  if (std::abs(px.y) < kLeastMove) px.y = 0;
  if (px == rt::Vec2(0)) return {};
  thumb_.move_to(thumb_.position() + rt::Vec2(px.x, -px.y));  // window y grows downwards
  moved_ = true;
  moved_px_ = px;
  before_ = angles_of(view.forward());
  moved_set_ = gain_set;
  const bool exact = (px.x == 0 || g.x_known) && (px.y == 0 || g.y_known);
  return {{g.x_known ? px.x * g.x : 0, g.y_known ? px.y * g.y : 0}, exact};
}

void LookControl::learn(const rt::Transform& view) {
  if (!moved_) return;
  Gain& g = gains_[moved_set_];
  const ViewAngles now = angles_of(view.forward());
  const ViewAngles turned = turn_between(before_, now);
  learn_axis(turned.yaw, moved_px_.x, g.x, g.x_known);
  if (std::abs(now.pitch) < kLearnPitchLimit && std::abs(before_.pitch) < kLearnPitchLimit)
    learn_axis(turned.pitch, moved_px_.y, g.y, g.y_known);
}

bool LookControl::put_down() {
  const rt::ui::TouchPad* pad = find_look_pad();
  if (!pad || !free_point_on(*pad, home_)) return false;
  thumb_.press(home_);
  return true;
}

void LookControl::let_go() {
  thumb_.lift();
  moved_ = false;
}

namespace {

// The rectangle the handle slides in: the handle's parent, else the slider itself.
const rt::Object& slide_area(const rt::ui::Slider& slider) {
  const rt::ui::RectTransform* handle = slider.handle_rect.get();
  if (handle && handle->object().parent()) return *handle->object().parent();
  return slider.object();
}

// The window point at `share` of the way along the slider, in its direction.
rt::Vec2 point_at(const rt::ui::Slider& slider, float share) {
  const rt::ui::RectFrame f = rt::ui::frame_of(slide_area(slider));
  const rt::Rect& r = f.rect;
  rt::Vec2 local(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  switch (slider.direction) {
    case rt::ui::SliderDirection::kLeftToRight:
      local.x = r.x + r.width * share;
      break;
    case rt::ui::SliderDirection::kRightToLeft:
      local.x = r.x + r.width * (1 - share);
      break;
    case rt::ui::SliderDirection::kBottomToTop:
      local.y = r.y + r.height * share;
      break;
    case rt::ui::SliderDirection::kTopToBottom:
      local.y = r.y + r.height * (1 - share);
      break;
  }
  return to_window_point(f.to_screen.apply(local));
}

// Where the thumb grabs the slider: its handle, or the track at the value.
rt::Vec2 grab_point(const rt::ui::Slider& slider) {
  const rt::ui::RectTransform* handle = slider.handle_rect.get();
  if (handle && handle->object().active_in_hierarchy())
    return to_window_point(rt::ui::frame_of(handle->object()).screen_center());
  return point_at(slider, slider.normalized_value());
}

}  // namespace

bool ZoomControl::slide_to(rt::ui::Slider& slider, float share) {
  // Shares near the ends stay inside the track, where a touch still lands on it.
  share = std::clamp(share, 0.01f, 0.99f);
  switch (stage_) {
    case 1:
      thumb_.move_to(point_at(slider, share_));
      stage_ = 2;
      return true;
    case 2:
      let_go();
      return false;
    default:
      break;
  }
  if (std::abs(slider.normalized_value() - share) < 0.04f) return false;
  share_ = share;
  thumb_.press(grab_point(slider));
  stage_ = 1;
  return true;
}

void ZoomControl::let_go() {
  thumb_.lift();
  stage_ = 0;
}

}  // namespace app
