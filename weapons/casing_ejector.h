#pragma once
// A gun's ejection port: at each shot it throws a spent casing out to the right and up, from a
// few casings it keeps (the oldest is taken again when all are out), so a long burst never piles
// up brass. The casings live in the scene, not on the gun, so they fall where they were thrown
// while the hunter walks on.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/physics/colliders.h"
#include "weapons/casing.h"

namespace game {

class CasingEjector : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> casing;  // the casing template (a Casing with its mesh)
  int most = 6;                // casings out at once
  float speed = 2.2f;          // metres per second out of the port, along its forward
  float spin_dps = 1100;       // degrees per second it tumbles

  static void describe(rt::TypeBuilder<CasingEjector>& t);
  // Finds the ground the casings fall onto: the scene's terrain.
  void on_start() override;
  // Puts its casings away with it.
  void on_destroy() override;

  // Throws one casing from the port.
  void eject();
  // The casings it has thrown that are still out.
  int out() const;

 private:
  Casing* next_casing();
  // A fraction in [0, 1) that varies from throw to throw without the game's random numbers.
  float vary(int salt) const;

  std::vector<rt::Ref<rt::Object>> casings_;  // oldest throw first
  rt::Ref<rt::TerrainCollider> ground_;
  int thrown_ = 0;
};

}  // namespace game
