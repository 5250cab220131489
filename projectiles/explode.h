#pragma once
// A burst of debris: before its first frame it spawns pieces around itself at random offsets and
// sizes, blasts them outward, removes each after 5 s and itself after `lifetime`.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace game {

class Explode : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> BlastPiece;           // the piece to copy; none spawns nothing
  int amount = 0;                           // pieces
  float scale = 0;                          // largest piece size (uniform scale)
  float force = 0;                          // push on the pieces
  float lifetime = 3;                       // seconds until the Explode object removes itself
  std::vector<rt::Ref<rt::Object>> pieces;  // the pieces spawned, in spawn order

  static void describe(rt::TypeBuilder<Explode>& t) {
    t.field("BlastPiece", &Explode::BlastPiece)
        .field("amount", &Explode::amount)
        .field("scale", &Explode::scale)
        .field("force", &Explode::force)
        .field("lifetime", &Explode::lifetime)
        .field("pieces", &Explode::pieces);
  }

  void on_start() override;

 private:
  void spawn_pieces();
  void push_pieces();
};

}  // namespace game
