#pragma once
// Look by the virtual mouse axes: turns its object by "Mouse X" and "Mouse Y", pitch clamped.
// The weapon lowers its sensitivity while zoomed in, and the player's own look sensitivity from
// the options screen scales whatever the sensitivities are (by exactly 1 at its default). The
// axis values are used as they come, not scaled by the frame time.

#include <array>
#include <cstdint>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"

namespace game {

// Which rotations the look drives.
enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class MouseLook : public rt::Behaviour {
 public:
  RotationAxes axes = RotationAxes::MouseXAndY;
  float sensitivityX = 15;  // degrees of yaw per unit of "Mouse X"
  float sensitivityY = 15;  // degrees of pitch per unit of "Mouse Y"
  float minimumY = -60;     // lowest pitch, degrees
  float maximumY = 60;      // highest pitch, degrees
  float rotationY = 0;      // the accumulated pitch, degrees; enters the local x angle negated

  static void describe(rt::TypeBuilder<MouseLook>& t) {
    t.field("axes", &MouseLook::axes)
        .field("sensitivityX", &MouseLook::sensitivityX)
        .field("sensitivityY", &MouseLook::sensitivityY)
        .field("minimumY", &MouseLook::minimumY)
        .field("maximumY", &MouseLook::maximumY)
        .field("rotationY", &MouseLook::rotationY);
  }

  // Freezes the rotation of a rigid body on its object, so that physics never turns it, and
  // takes the player's look sensitivity as it is stored (again in every frame, so a change in
  // the pause menu's settings turns the view differently at once).
  void on_start() override;
  void on_frame() override;

  // A turn of the view above its aim, in degrees, that the gun's recoil sets: the look adds it
  // to its pitch in every frame until it is set again, so the player's aim is kept beneath it.
  void set_kick(float degrees) { kick_ = degrees; }
  float kick() const { return kick_; }

 private:
  // Adds this frame's "Mouse Y" to the pitch, within its limits.
  void accumulate_pitch();
  float yaw_step() const;

  // A recentre of the gyro (the options' button) brings the view level.
  void level_on_recentre();

  float look_scale_ = 1;  // the player's setting; not content, the weapon's writes leave it alone
  uint64_t recentres_seen_ = 0;  // the gyro recentres counted when this look last looked
  float kick_ = 0;               // the recoil's lift of the view, degrees; not content
};

}  // namespace game

namespace rt {
template <>
struct EnumNames<game::RotationAxes> {
  static constexpr std::array names{"MouseXAndY", "MouseX", "MouseY"};
};
}  // namespace rt
