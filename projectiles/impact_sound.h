#pragma once
// What a bullet sounds like where it strikes: the bullet hole plays the impact of the surface it
// lies on. Scenery says what it is made of with a Surface; the ground and anything unmarked is
// snow. A hole on an animal stays silent: the blood of the hit plays the flesh impact.

#include <string>

#include "runtime/audio/audio_clip.h"
#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"

namespace game {

// What an object is made of, for the sound of a bullet striking it: "snow", "wood" or "rock".
class Surface : public rt::Behaviour {
 public:
  std::string kind = "snow";

  static void describe(rt::TypeBuilder<Surface>& t) { t.field("kind", &Surface::kind); }
};

// On the bullet hole: once it lies on what was hit (its parent), plays that surface's impact
// through the hole's own audio source. When the impact has played out (or the hole has none to
// play) it switches that source and itself off: a hole stays for the whole hunt, its sound does
// not, and the audio system then no longer looks at it.
class ImpactSound : public rt::Behaviour {
 public:
  rt::AssetRef<rt::AudioClip> snow;
  rt::AssetRef<rt::AudioClip> wood;
  rt::AssetRef<rt::AudioClip> rock;

  static void describe(rt::TypeBuilder<ImpactSound>& t) {
    t.field("snow", &ImpactSound::snow)
        .field("wood", &ImpactSound::wood)
        .field("rock", &ImpactSound::rock);
  }
  void on_start() override;
  void on_frame() override;

  // The surface kind of what the hole lies on: the nearest Surface above it, else snow; empty on
  // an animal.
  std::string surface_kind() const;
};

}  // namespace game
