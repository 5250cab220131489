#pragma once
// The camp's lookout, on the HUD: when an attacker comes within `warnDistance` of the spot it
// makes for (the camp), a "Predator approaching" banner shows and an arrow at the screen's edge
// points to the nearest one; when the mission fails, the failed panel says why in words ("The
// tiger reached the camp"). It only reads the animals and the failure view.

#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/text.h"

namespace game {

class Attacking;

class PredatorWarning : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> banner;        // "Predator approaching"
  rt::Ref<rt::Object> arrow;         // an image pointing up, turned towards the predator
  rt::Ref<rt::Object> failure_view;  // shown at the moment of failure: the reason is fixed then
  rt::Ref<rt::ui::Text> reason;      // on the failed panel
  float warnDistance = 60;           // metres from the camp
  float edgeRadius = 250;            // canvas units from the centre at which the arrow sits

  static void describe(rt::TypeBuilder<PredatorWarning>& t);
  void on_frame() override;

  // The nearest attacker within the warning distance, or null.
  Attacking* threat() const { return threat_.get(); }
  // Why the mission failed, as the failed panel writes it.
  static std::string failure_reason();
  // The attacker nearest its camp among those that have reached it, or null.
  static Attacking* culprit();

 private:
  void look_out();
  void point_arrow(const rt::Object& predator);

  rt::Ref<Attacking> threat_;
  float until_look_s_ = 0;
  bool reason_written_ = false;
};

}  // namespace game
