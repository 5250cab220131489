#pragma once
// The hunter's binoculars: "Binoculars" (the B key or the on-screen button) glasses the valley in
// front of the hunter. Every animal in the glasses' field, within their reach and not behind
// cover, is spotted: a ring over it on the HUD and a larger orange icon on the minimap show
// where it is for `markSeconds`, wherever the hunter then turns.

#include <vector>

#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/render/image.h"

namespace game {

class Binoculars : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> view;      // the hunter's eyes
  rt::AssetRef<rt::Image> ring;  // the HUD mark over a spotted animal
  float reach = 300;             // metres
  float halfAngle = 20;          // degrees either side of the view
  float markSeconds = 8;         // seconds of game time a spotted animal stays marked
  float ringPixels = 56;         // the ring's width at 1280 pixels of screen width

  static void describe(rt::TypeBuilder<Binoculars>& t);
  void on_frame() override;
  void on_late_frame() override;
  void on_gui() override;
  void on_disable() override;
  // Glasses the valley now; returns how many animals it spotted.
  int glass();
  // The same, for a button.
  void glass_now() { glass(); }
  // Animals marked now.
  int marked() const;

 private:
  struct Spotted {
    rt::Ref<rt::Object> animal;
    double until = 0;
  };
  bool in_sight(const rt::Object& animal) const;
  void mark_on_map(rt::Object& animal, bool on) const;
  void forget_expired();

  std::vector<Spotted> spotted_;
};

}  // namespace game
