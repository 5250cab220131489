#pragma once
// The shot's answer beside the crosshair: a hit marker that flashes on every hit on an animal,
// and on a kill a short popup with the species, "HEAD SHOT" where it was one, the coins it paid
// and how far away it stood. It reads what the receivers noted in the hunt feed and changes
// nothing else.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/text.h"

namespace game {

class KillPopup : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> marker;     // the hit marker, shown for a moment on each hit
  rt::Ref<rt::Object> popup;      // the kill popup
  rt::Ref<rt::ui::Text> species;  // "DEER DOWN"
  rt::Ref<rt::Object> headshot;   // "HEAD SHOT", shown on head kills only
  rt::Ref<rt::ui::Text> reward;   // "+50   142 m"
  rt::Ref<rt::Object> player;     // distances are measured from here
  float marker_s = 0.25f;         // real seconds the marker stays
  float popup_s = 2.2f;           // real seconds the popup stays

  static void describe(rt::TypeBuilder<KillPopup>& t);
  void on_start() override;
  void on_frame() override;

 private:
  void show_kill();
  float marker_left_ = 0;
  float popup_left_ = 0;
  int hits_seen_ = 0;
};

}  // namespace game
