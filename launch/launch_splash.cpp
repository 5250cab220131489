/*
 * The start hook only launches a coroutine, so the wait suspends that routine rather than blocking
 * the hook.
 */
#include "launch/launch_splash.h"

#include "missions/scenes.h"
#include "runtime/core/engine.h"

namespace game {

void LaunchSplash::on_start() {
  start_routine(LoadScene(), "LoadScene");
}

rt::Routine LaunchSplash::LoadScene() {
  co_await rt::wait(1.0);
  rt::load_scene(scenes::kMenu);
}

}  // namespace game
