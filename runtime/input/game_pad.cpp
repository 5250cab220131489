/*
 * Merges the state of the connected controllers into one virtual pad with per-frame edges. A frame
 * runs in order: age() drops the old edges, the add, remove, button and axis calls change the
 * per-device state, and update() merges it and compares it with the previous frame. Readers see
 * only the merged result, so a change to a device shows after the next update().
 */
#include "runtime/input/game_pad.h"

#include <algorithm>
#include <cmath>

namespace rt::input {
namespace {

// The order must match PadButton, since the lookups below cast between index and enumerator.
constexpr std::array<std::string_view, kPadButtonCount> kNames{"A",
                                                               "B",
                                                               "X",
                                                               "Y",
                                                               "Back",
                                                               "Guide",
                                                               "Start",
                                                               "LeftStick",
                                                               "RightStick",
                                                               "LeftShoulder",
                                                               "RightShoulder",
                                                               "DpadUp",
                                                               "DpadDown",
                                                               "DpadLeft",
                                                               "DpadRight",
                                                               "LeftTrigger",
                                                               "RightTrigger",
                                                               "Disconnected"};

// A trigger counts as pressed, and a stick as pushed towards a menu button, past half way.
constexpr float kPressedPull = 0.5f;

}  // namespace

std::optional<PadButton> pad_button_named(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<PadButton>(i);
  return std::nullopt;
}

std::string_view pad_button_name(PadButton button) {
  return kNames[static_cast<size_t>(button)];
}

// Held states, pushed directions and repeat timers stay, because update() needs them to compare
// with the last frame. Clearing pressed_now lets a postponed release through.
void GamePads::age() {
  for (Edge& e : merged_)
    e.down = e.up = false;
  moved_ = {};
  lost_ = false;
  for (auto& [device, pad] : pads_)
    pad.pressed_now = {};
}

void GamePads::add(int64_t device) {
  // Adding a known device again keeps its current state.
  pads_.try_emplace(device);
}

void GamePads::remove(int64_t device) {
  // Only a device that was present counts as lost. Its buttons vanish with it, so update() reports
  // them as released unless another pad holds them.
  if (pads_.erase(device) > 0) lost_ = true;
}

bool GamePads::set_button(int64_t device, PadButton button, bool down) {
  const auto it = pads_.find(device);
  const auto i = static_cast<size_t>(button);
  // Ignored events return true, as done with, since false asks for the release to be given again
  // next frame.
  if (it == pads_.end() || i >= kPadReportedButtons) return true;
  Pad& pad = it->second;
  // Without this, a press and release within one frame would cancel out before update() ran and no
  // edge would appear.
  if (!down && pad.pressed_now[i]) return false;
  // Only a change from up to down is marked; a repeated down for a held button does not delay its
  // release.
  if (down && !pad.buttons[i]) pad.pressed_now[i] = true;
  pad.buttons[i] = down;
  return true;
}

void GamePads::set_axis(int64_t device, PadAxis axis, float value) {
  const auto it = pads_.find(device);
  // A NaN or infinite value is dropped and the axis keeps its last one.
  if (it == pads_.end() || !std::isfinite(value)) return;
  const bool trigger = axis == PadAxis::kLeftTrigger || axis == PadAxis::kRightTrigger;
  it->second.axes[static_cast<size_t>(axis)] = clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void GamePads::update(float real_dt) {
  // Axes come first because the trigger buttons are derived from them, and the directions come
  // last because they read the merged d-pad buttons and the stick.
  merge_axes();
  for (int i = 0; i < kPadButtonCount; ++i) {
    Edge& e = merged_[static_cast<size_t>(i)];
    const bool now = merged_button(static_cast<PadButton>(i));
    if (now != e.held) (now ? e.down : e.up) = true;
    e.held = now;
  }
  update_directions(real_dt);
}

// Starts from zero and keeps the sign of the strongest value: 0.3 on one pad and -0.8 on another
// give -0.8.
void GamePads::merge_axes() {
  axes_ = {};
  for (const auto& [device, pad] : pads_)
    for (size_t a = 0; a < axes_.size(); ++a)
      if (std::fabs(pad.axes[a]) > std::fabs(axes_[a])) axes_[a] = pad.axes[a];
}

bool GamePads::merged_button(PadButton b) const {
  // The derived buttons must be answered before the loop: their indices, 15 to 17, lie past the
  // end of Pad::buttons.
  if (b == PadButton::kDisconnected) return lost_;
  if (b == PadButton::kLeftTrigger) return axis(PadAxis::kLeftTrigger) > kPressedPull;
  if (b == PadButton::kRightTrigger) return axis(PadAxis::kRightTrigger) > kPressedPull;
  for (const auto& [device, pad] : pads_)
    if (pad.buttons[index(b)]) return true;
  return false;
}

void GamePads::update_directions(float real_dt) {
  const Vec2 stick(axis(PadAxis::kLeftX), axis(PadAxis::kLeftY));
  // Listed in PadDirection order, which moved() uses as the index.
  const std::array<bool, 4> now{
      held(PadButton::kDpadUp) || stick.y > kPressedPull,
      held(PadButton::kDpadDown) || stick.y < -kPressedPull,
      held(PadButton::kDpadLeft) || stick.x < -kPressedPull,
      held(PadButton::kDpadRight) || stick.x > kPressedPull,
  };
  for (size_t d = 0; d < now.size(); ++d) {
    if (!now[d]) {
      moved_[d] = false;
    } else if (!pushed_[d]) {
      moved_[d] = true;
      repeat_in_s_[d] = kRepeatDelay_s;
    } else {
      // Carries what is left over, so the repeats keep their pace whatever the frame rate.
      repeat_in_s_[d] -= real_dt;
      moved_[d] = repeat_in_s_[d] <= 0;
      // With 0.01 s left, a 0.03 s frame leaves -0.02, so the next repeat is due in 0.10 s. The
      // floor at 0 keeps one long frame from building up a backlog of repeats.
      if (moved_[d]) repeat_in_s_[d] = std::max(repeat_in_s_[d] + kRepeatInterval_s, 0.0f);
    }
  }
  pushed_ = now;
}

}  // namespace rt::input
