/*
 * Keeps yaw, pitch and radius as plain numbers and rebuilds the camera's whole placement from
 * them. Each late frame takes in the scroll first, then either drags or frees the cursor, and
 * lastly places the camera again if the radius changed. The flag dragging_ records that this
 * object holds the cursor, so that switching it off can release it.
 */
#include "player/camera_holder.h"

#include "runtime/input/input.h"

namespace game {

void CameraHolder::describe(rt::TypeBuilder<CameraHolder>& t) {
  t.field("Holder", &CameraHolder::Holder)
      .field("currDistance", &CameraHolder::currDistance)
      .field("xRotate", &CameraHolder::xRotate)
      .field("yRotate", &CameraHolder::yRotate)
      .field("yMinLimit", &CameraHolder::yMinLimit)
      .field("yMaxLimit", &CameraHolder::yMaxLimit)
      .field("prevDistance", &CameraHolder::prevDistance);
}

float CameraHolder::ClampAngle(float angle, float min, float max) {
  // One turn at most is taken off or added: 370 becomes 10, but 800 becomes 440 and then ends at
  // max.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return rt::clamp(angle, min, max);
}

void CameraHolder::on_start() {
  const rt::Vec3 angles = transform().euler_angles();
  x = angles.y;
  y = angles.x;
}

void CameraHolder::on_late_frame() {
  // The lower limit comes before this frame's scroll, so a shorter radius holds for one frame.
  if (currDistance < kMinDistance) currDistance = kMinDistance;
  currDistance -= kScrollStep * rt::input::axis("Mouse ScrollWheel");
  if (Holder && (rt::input::pointer_button(0) || rt::input::pointer_button(1))) {
    // Returning here leaves prevDistance behind currDistance, so a radius scrolled in the corner
    // is applied on a later frame.
    if (in_reserved_corner()) return;
    drag();
  } else {
    rt::input::set_cursor_visible(true);
    rt::input::set_cursor_locked(false);
    dragging_ = false;
  }
  // With prevDistance at its default of 0 this also places the camera on the first frame, before
  // any drag, since the radius is then about 2 or more unless scrolled down.
  if (prevDistance != currDistance) {
    prevDistance = currDistance;
    place();
  }
}

bool CameraHolder::in_reserved_corner() {
  const float dpi = rt::input::dpi();
  // The corner grows with pixel density but never shrinks: at 400 dpi s is 2 and the corner is 760
  // by 500 pixels.
  const float s = dpi < kBaseDpi ? 1 : dpi / kBaseDpi;
  const rt::Vec2 p = rt::input::pointer_position();
  return p.x < kCornerWidth * s && rt::input::screen_size().y - p.y < kCornerHeight * s;
}

void CameraHolder::on_disable() {
  if (!dragging_) return;
  dragging_ = false;
  rt::input::set_cursor_visible(true);
  rt::input::set_cursor_locked(false);
}

void CameraHolder::drag() {
  rt::input::set_cursor_visible(false);
  rt::input::set_cursor_locked(true);
  dragging_ = true;
  x += rt::input::axis("Mouse X") * xRotate * 0.02f;
  y -= rt::input::axis("Mouse Y") * yRotate * 0.02f;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  place();
}

void CameraHolder::place() {
  // Without a holder there is nothing to circle: the camera stays where it is.
  if (!Holder) return;
  const rt::Quat orbit = rt::euler(y, x, 0);
  // The same rotation turns the camera and its offset, so the holder stays straight ahead at
  // currDistance.
  transform().set_rotation(orbit);
  transform().set_position(Holder->transform().position() + orbit * rt::Vec3(0, 0, -currDistance));
}

}  // namespace game
