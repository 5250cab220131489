#pragma once
// The splash of the launch scene: opens the menu scene after 1 s of game time.

#include "runtime/core/behaviour.h"

namespace game {

class LaunchSplash : public rt::Behaviour {
 public:
  void on_start() override;
  // Waits 1 s, then loads the menu scene.
  rt::Routine LoadScene();
};

}  // namespace game
