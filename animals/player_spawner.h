#pragma once
// Puts the player's object into the scene once, and keeps the cursor locked so that the mouse
// turns the view (a click locks it again after something has released it).

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace game {

class PlayerSpawner : public rt::Behaviour {
 public:
  // The player's template ("template" in content); may be empty.
  rt::Ref<rt::Object> templ;

  static void describe(rt::TypeBuilder<PlayerSpawner>& t) {
    t.field("template", &PlayerSpawner::templ);
  }

  void on_start() override;
  void on_frame() override;
};

}  // namespace game
