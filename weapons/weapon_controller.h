#pragma once
// Switches between the guns of a list with the scroll axis, one notch a frame, and undoes any
// zoom on every switch.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/render/camera.h"

namespace game {

// Cycles the guns of `weapons` by the "Mouse ScrollWheel" axis.
class WeaponController : public rt::Behaviour {
 public:
  std::vector<rt::Ref<rt::Object>> weapons;  // the guns, in cycling order
  int index = 0;                             // position of the active gun in `weapons`
  float camFOV = 60;                         // field of view restored on every switch
  rt::Ref<rt::Camera> cam;                   // the main camera, found before the first frame

  static void describe(rt::TypeBuilder<WeaponController>& t);

  void on_start() override;
  void on_frame() override;

  // The position of the active gun, for screens that show it.
  int GetIndex() const { return index; }

 private:
  // Makes entry `pos` of `weapons` the only active one.
  void activation(int pos);
  void switch_to(int pos);
};

}  // namespace game
