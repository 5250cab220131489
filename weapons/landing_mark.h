#pragma once
// The grenade launcher's sight: a mark on the HUD where the grenade it would launch now comes
// down, along its arc under gravity. It sits on the launcher, so it shows only while the launcher
// is in the hunter's hands, and it hides when the grenade would fall off the view or the world.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/rect_transform.h"
#include "weapons/weapon.h"

namespace game {

class LandingMark : public rt::Behaviour {
 public:
  rt::Ref<Weapon> gun;                  // the launcher whose grenade the mark follows
  rt::Ref<rt::ui::RectTransform> mark;  // placed at the landing point as the view shows it

  static void describe(rt::TypeBuilder<LandingMark>& t);
  // After the cameras have moved, so the mark sits on this frame's view.
  void on_late_frame() override;
  void on_disable() override;

 private:
  void show(bool on);
};

}  // namespace game
