#pragma once
// Switches between the guns of a list with two keys, one gun a press, and undoes any zoom on
// every switch. (The mouse wheel is the zoom's.)

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/render/camera.h"

namespace game {

// Cycles the guns of `weapons`: E to the next, Q to the previous.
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
