#pragma once
// An on-screen stick: a touch that begins on it drags its handle up to movement_range away from
// the stick's centre, and the offset over the range (each axis -1 to 1) is published as two
// named axes. Letting go recentres the handle and publishes zero.

#include <array>
#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/ui/pointer_handler.h"
#include "runtime/ui/rect_transform.h"

namespace rt::ui {

// Which of the two axes the stick drives.
enum class JoystickAxes { kBoth, kOnlyHorizontal, kOnlyVertical };

class Joystick : public Behaviour, public PointerHandler {
 public:
  float movement_range = 100;  // the stick's own units (canvas units unless scaled)
  JoystickAxes axes = JoystickAxes::kBoth;
  std::string horizontal_axis = "Horizontal";
  std::string vertical_axis = "Vertical";
  Ref<RectTransform> handle;  // moved with the drag; none: nothing moves, the axes still change

  // The published value, each axis -1 to 1 (inside the unit circle).
  Vec2 value() const { return value_; }

  bool on_pointer_down(const PointerEvent& event) override;
  void on_pointer_drag(const PointerEvent& event) override;
  void on_pointer_up(const PointerEvent& event, bool over) override;
  void on_disable() override;

  static void describe(TypeBuilder<Joystick>& t);

 private:
  void follow(Vec2 screen_point);
  void publish(Vec2 v);
  void recentre();

  bool dragging_ = false;
  Vec2 centre_{0};           // the stick's centre on screen when the drag began
  Affine2 screen_to_stick_;  // screen offsets to the stick's own units
  Vec2 handle_rest_{0};      // the handle's anchored position before the drag
  Vec2 value_{0};
};

}  // namespace rt::ui

namespace rt {
template <>
struct EnumNames<ui::JoystickAxes> {
  static constexpr std::array names{"Both", "OnlyHorizontal", "OnlyVertical"};
};
}  // namespace rt
