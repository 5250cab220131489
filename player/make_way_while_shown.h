#pragma once
// HUD controls that make way for an overlay: while the object this is on is shown (the sniper
// scope's lens), the controls in `hide` are put away and those in `move` step aside by `moveBy`,
// since they would stand over the view through it. When it goes, each comes back as it was.
// Offsets are for the right-handed overlay: a control the left-handed setting has mirrored to the
// right half steps the mirror image's way, and one mirrored while the overlay is up still comes
// back to its place.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/rect_transform.h"

namespace game {

class MakeWayWhileShown : public rt::Behaviour {
 public:
  std::vector<rt::Ref<rt::Object>> hide;             // put away while it is shown
  std::vector<rt::Ref<rt::ui::RectTransform>> move;  // moved aside while it is shown
  std::vector<rt::Vec2> moveBy;                      // canvas units, one for each of `move`

  static void describe(rt::TypeBuilder<MakeWayWhileShown>& t);
  void on_enable() override;
  void on_disable() override;

 private:
  void step_aside(float way);

  std::vector<bool> were_active_;  // each of `hide` as the overlay came up
  bool moved_ = false;
};

}  // namespace game
