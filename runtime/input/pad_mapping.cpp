/*
 * Translates the merged pad state and the gyro turn into named axes and buttons. Axis queries pass
 * the sticks through a dead zone, and the right stick also through a curve, before picking the
 * value for the name. Button queries share one table and differ only in the test they run: held,
 * pressed or released. Nothing is stored here, so results depend only on the raw input and the
 * arguments.
 */
#include "runtime/input/pad_mapping.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/input/desktop_mapping.h"

namespace rt::input {
namespace {

struct PadNamedButton {
  std::string_view name;
  PadButton button;
};

constexpr std::array kPadButtons{PadNamedButton{"Jump", PadButton::kA},
                                 PadNamedButton{"Binoculars", PadButton::kX},
                                 PadNamedButton{"Crouch", PadButton::kY}};

template <class Test>
bool mapped(std::string_view name, Test test) {
  for (const PadNamedButton& b : kPadButtons)
    if (b.name == name && test(b.button)) return true;
  return false;
}

Vec2 stick(const GamePads& pads, PadAxis x, PadAxis y) {
  return stick_beyond_dead_zone(Vec2(pads.axis(x), pads.axis(y)));
}

// Small pushes turn slowly for fine aim, a full push quickly: the look follows the square of the
// push along its direction.
Vec2 look_curve(Vec2 s) {
  // The length is multiplied in once more: a push of 0.5 gives 0.25, a full push stays 1.
  return s * glm::length(s);
}

float zoom_notches(const GamePads& pads) {
  const float pull =
      pads.axis(PadAxis::kLeftTrigger) > kStickDeadZone ? pads.axis(PadAxis::kLeftTrigger) : 0.0f;
  const float in = pads.held(PadButton::kRightShoulder) ? 1.0f : 0.0f;
  const float out = pads.held(PadButton::kLeftShoulder) ? 1.0f : 0.0f;
  // The clamp comes before the subtraction, so a full trigger plus the right shoulder counts as 1
  // and the left shoulder still cancels it to 0.
  return clamp(pull + in, 0.0f, 1.0f) - out;
}

}  // namespace

Vec2 stick_beyond_dead_zone(Vec2 s) {
  const float size = glm::length(s);
  // This also keeps a centred stick from dividing by a zero length below.
  if (size <= kStickDeadZone) return Vec2(0);
  // A push of 0.575 gives 0.425 / 0.85 = 0.5, so motion starts from 0 at the edge of the zone. The
  // cap holds a corner push such as (1, 1) to length 1.
  const float scaled = std::min(1.0f, (size - kStickDeadZone) / (1 - kStickDeadZone));
  return s * (scaled / size);
}

float pad_axis(const RawInput& raw, std::string_view name, float frame_dt, bool gyro_on) {
  const GamePads& pads = raw.pads();
  const Vec2 walk = stick(pads, PadAxis::kLeftX, PadAxis::kLeftY);
  // The stick is a rate and needs the frame time; the gyro turn is already an angle for this frame
  // and must not be scaled by it.
  const Vec2 look = look_curve(stick(pads, PadAxis::kRightX, PadAxis::kRightY)) *
                        (kStickLookPerSecond * frame_dt) +
                    (gyro_on ? raw.gyro_turn() * kGyroLookPerDegree : Vec2(0));
  if (name == "Horizontal") return walk.x;
  if (name == "Vertical") return walk.y;
  if (name == "Mouse X") return look.x;
  if (name == "Mouse Y") return look.y;
  if (name == "Mouse ScrollWheel")
    return zoom_notches(pads) * kPadZoomNotchesPerSecond * frame_dt * kScrollAxisPerNotch;
  return 0.0f;
}

bool pad_named_button(const RawInput& raw, std::string_view name) {
  return mapped(name, [&raw](PadButton b) { return raw.pads().held(b); });
}

bool pad_named_button_down(const RawInput& raw, std::string_view name) {
  return mapped(name, [&raw](PadButton b) { return raw.pads().down(b); });
}

bool pad_named_button_up(const RawInput& raw, std::string_view name) {
  return mapped(name, [&raw](PadButton b) { return raw.pads().up(b); });
}

}  // namespace rt::input
