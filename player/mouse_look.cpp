#include "player/mouse_look.h"

#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "runtime/physics/rigid_body.h"

namespace game {

void MouseLook::on_start() {
  if (auto* body = object().get_component<rt::RigidBody>()) body->freeze_rotation = true;
}

void MouseLook::on_frame() {
  rt::Transform& t = transform();
  switch (axes) {
    case RotationAxes::MouseXAndY: {
      // Yaw is read back every frame, so turns that other code makes about the vertical stay.
      const float yaw = t.local_euler_angles().y + rt::input::axis("Mouse X") * sensitivityX;
      accumulate_pitch();
      t.set_local_euler_angles({-rotationY, yaw, 0});
      break;
    }
    case RotationAxes::MouseX:
      t.rotate({0, rt::input::axis("Mouse X") * sensitivityX, 0});
      break;
    default:
      accumulate_pitch();
      t.set_local_euler_angles({-rotationY, t.local_euler_angles().y, 0});
      break;
  }
}

void MouseLook::accumulate_pitch() {
  rotationY += rt::input::axis("Mouse Y") * sensitivityY;
  rotationY = rt::clamp(rotationY, minimumY, maximumY);
}

}  // namespace game
