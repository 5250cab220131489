#pragma once
// The HUD's wind readout: the wind's speed, and an arrow that shows which way it blows as the
// hunter faces now (up: away from the hunter, right: to the right). Hidden in missions without
// wind.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"

namespace game {

class WindReadout : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> card;              // the readout itself, shown while there is wind
  rt::Ref<rt::ui::Text> label;           // "WIND 6 m/s"
  rt::Ref<rt::ui::RectTransform> arrow;  // turned to the wind's way across the view
  rt::Ref<rt::Object> view;              // the hunter, whose heading the arrow is relative to

  static void describe(rt::TypeBuilder<WindReadout>& t);
  void on_frame() override;
};

}  // namespace game
