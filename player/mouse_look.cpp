/*
 * Turns the look axes into local rotation: yaw is a step added to the current angle, while pitch
 * is a running total in rotationY. Each frame refreshes the scale and handles a gyro recentre
 * first, so both already count in the turn that follows. The kick joins only as the angles are
 * written, so it is neither stored in the pitch nor clamped.
 */
#include "player/mouse_look.h"

#include "missions/options_screen.h"
#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "runtime/physics/rigid_body.h"

namespace game {

void MouseLook::on_start() {
  if (auto* body = object().get_component<rt::RigidBody>()) body->freeze_rotation = true;
  look_scale_ = options::look_scale();
  // Starting from the current count keeps earlier recentres from levelling this view.
  recentres_seen_ = rt::input::gyro_recentres();
}

void MouseLook::on_frame() {
  look_scale_ = options::look_scale();  // the pause menu's settings change it mid-mission
  level_on_recentre();
  rt::Transform& t = transform();
  switch (axes) {
    case RotationAxes::MouseXAndY: {
      // Yaw is read back every frame, so turns that other code makes about the vertical stay.
      const float yaw = t.local_euler_angles().y + yaw_step();
      accumulate_pitch();
      t.set_local_euler_angles({-(rotationY + kick_), yaw, 0});
      break;
    }
    case RotationAxes::MouseX:
      t.rotate({0, yaw_step(), 0});
      break;
    default:
      accumulate_pitch();
      t.set_local_euler_angles({-(rotationY + kick_), t.local_euler_angles().y, 0});
      break;
  }
}

void MouseLook::level_on_recentre() {
  const uint64_t recentres = rt::input::gyro_recentres();
  if (recentres == recentres_seen_) return;
  recentres_seen_ = recentres;
  rotationY = 0;
}

float MouseLook::yaw_step() const {
  return rt::input::axis("Mouse X") * sensitivityX * look_scale_;
}

void MouseLook::accumulate_pitch() {
  rotationY += rt::input::axis("Mouse Y") * sensitivityY * look_scale_;
  // Clamping the total lets a reversed drag act at once: at 60, a further 10 stays 60, and then -5
  // gives 55.
  rotationY = rt::clamp(rotationY, minimumY, maximumY);
}

}  // namespace game
