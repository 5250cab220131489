#pragma once
// An orbit camera: while a pointer button is held it circles its holder object under the pointer's
// drag, within pitch limits; the scroll axis changes its radius. The top-left corner of the screen
// is left to other controls.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace game {

class CameraHolder : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> Holder;  // the object the camera orbits
  float currDistance = 5;      // orbit radius
  float xRotate = 250;         // yaw speed factor for horizontal pointer movement
  float yRotate = 120;         // pitch speed factor for vertical pointer movement
  float yMinLimit = -20;       // lowest pitch, degrees
  float yMaxLimit = 80;        // highest pitch, degrees
  float prevDistance = 0;      // the radius last applied to the camera's placement

  static constexpr float kMinDistance = 2;
  static constexpr float kScrollStep = 20;  // radius per unit of "Mouse ScrollWheel"
  // The corner left to other controls, in pixels on a screen of up to kBaseDpi dots per inch.
  static constexpr float kCornerWidth = 380;
  static constexpr float kCornerHeight = 250;
  static constexpr float kBaseDpi = 200;

  static void describe(rt::TypeBuilder<CameraHolder>& t);
  // Brings an angle within one turn of the range, then clamps it to [min, max].
  static float ClampAngle(float angle, float min, float max);

  void on_start() override;
  void on_late_frame() override;
  // Switched off mid-drag (the gun screen closing under the finger), it gives the cursor back.
  void on_disable() override;

 private:
  // True while the pointer is in the top-left corner region left to other controls.
  static bool in_reserved_corner();
  void drag();
  void place();

  float x = 0;  // yaw, degrees
  float y = 0;  // pitch, degrees; positive puts the camera above the holder, looking down
  bool dragging_ = false;  // it holds the cursor locked and hidden
};

}  // namespace game
