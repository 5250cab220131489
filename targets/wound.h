#pragma once
// What a hit that does not kill shows: the animal jolts with its flinch clip laid over whatever it
// plays (its run, walk or the limp the shot gave it), and the blood its wound sprays marks the
// snow under it. Neither touches hit points, counters or movement: the animal bolts or charges
// as its own behaviour already makes it.

#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/render/image.h"

namespace game {

// The flinch clip every animal template carries.
inline constexpr const char* kFlinchClip = "Flinch";

// Lays the flinch over `animal`'s present clip; nothing for an animal without one.
void flinch(rt::Object& animal);

// On the blood a hit sprays: once it has started, leaves a splash of blood on the snow under it
// (not on the animal it came from), which stays for the mission.
class BloodSplash : public rt::Behaviour {
 public:
  rt::AssetRef<rt::Image> splat;  // the splash's texture
  float size = 0.5f;              // metres across, varied a little from splash to splash
  float reach = 4;                // metres below it that the snow may lie

  static void describe(rt::TypeBuilder<BloodSplash>& t) {
    t.field("splat", &BloodSplash::splat)
        .field("size", &BloodSplash::size)
        .field("reach", &BloodSplash::reach);
  }
  void on_start() override;
};

}  // namespace game
