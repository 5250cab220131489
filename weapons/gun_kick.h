#pragma once
// What a shot does to the gun in the hunter's hands, for the eye only: the model jumps back and
// its muzzle up, then settles, and guns that eject throw a spent casing out of the port. Neither
// the muzzle nor the aim moves (they are not under the model), so no shot lands elsewhere.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "weapons/casing_ejector.h"
#include "weapons/weapon.h"

namespace game {

class GunKick : public rt::Behaviour {
 public:
  rt::Ref<Weapon> gun;             // whose shots kick
  rt::Ref<rt::Object> model;       // what kicks: the gun's model
  rt::Ref<CasingEjector> casings;  // the ejection port; may be empty
  float kick_back = 0.03f;         // metres the model jumps back
  float kick_up = 4;               // degrees its muzzle rises
  float settle_seconds = 0.14f;    // game seconds back to rest

  static void describe(rt::TypeBuilder<GunKick>& t);
  void on_start() override;
  // Frame hooks see the shots of the frame before at the latest: the fire button calls Fire
  // during the frame pass.
  void on_late_frame() override;
  void on_disable() override;

 private:
  void pose(float strength);
  rt::Vec3 rest_position_{0};
  rt::Quat rest_rotation_{1, 0, 0, 0};
  float last_shot_stamp_ = 0;  // the gun's FireTimeStamp at the last shot seen
  float since_shot_s_ = 1e9f;
};

}  // namespace game
