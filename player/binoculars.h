#pragma once
// The hunter's binoculars: "Binoculars" (the B key or the on-screen button) raises them and, again,
// lowers them. While they are up the view narrows to `zoomFov` behind the binocular mask, the gun
// and the hunter's arms are put away, and they glass the valley every frame: every animal in
// their field, within their reach and not behind cover, is spotted. A ring over it on the HUD and
// a larger orange icon on the minimap show where it is for `markSeconds` after it was last in
// the glasses, wherever the hunter then turns.

#include <vector>

#include "player/pressed_look.h"
#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/render/camera.h"
#include "runtime/render/image.h"
#include "runtime/ui/image.h"

namespace game {

class Binoculars : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> view;      // the hunter's eyes
  rt::AssetRef<rt::Image> ring;  // the HUD mark over a spotted animal
  float reach = 300;             // metres
  float halfAngle = 20;          // degrees either side of the view
  float markSeconds = 8;         // seconds of game time a spotted animal stays marked
  float ringPixels = 56;         // the ring's width at 1280 pixels of screen width
  float zoomFov = 12;            // the view's vertical field of view while they are up, degrees
  rt::Ref<rt::Object> mask;      // the binocular mask, shown while they are up
  std::vector<rt::Ref<rt::Object>> hide;  // the gun, arms and sights, put away while they are up
  rt::Ref<rt::ui::Image> button;          // the on-screen button, lit while they are up

  static void describe(rt::TypeBuilder<Binoculars>& t);
  void on_frame() override;
  void on_late_frame() override;
  void on_gui() override;
  void on_disable() override;
  // Glasses the valley now, in the field they have (narrower while up); returns how many
  // animals it spotted.
  int glass();
  // The same, for a button.
  void glass_now() { glass(); }
  // Raises them, or lowers them when they are up.
  void toggle();
  bool is_up() const { return up_; }
  // Animals marked now.
  int marked() const;
  // Whether this animal is marked now.
  bool is_marked(const rt::Object& animal) const;

 private:
  struct Spotted {
    rt::Ref<rt::Object> animal;
    double until = 0;
  };
  bool in_sight(const rt::Object& animal) const;
  float field_half_angle() const;
  void raise();
  void lower();
  rt::Camera* camera() const;
  void mark_on_map(rt::Object& animal, bool on) const;
  void forget_expired();

  std::vector<Spotted> spotted_;
  bool up_ = false;
  float fov_before_ = 60;                 // the view's field of view as they came up
  std::vector<bool> hidden_were_active_;  // each of `hide` as they came up
  PressedLook look_;
};

}  // namespace game
