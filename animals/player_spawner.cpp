/*
 * Spawns one copy of the template, if there is one, at the template's own pose; the cursor is
 * locked in either case.
 */
#include "animals/player_spawner.h"

#include "runtime/core/engine.h"
#include "runtime/input/input.h"

namespace game {

void PlayerSpawner::on_start() {
  if (templ) {
    const rt::Transform& pose = templ->transform();
    rt::spawn(*templ, pose.position(), pose.rotation());
  }
  rt::input::set_cursor_locked(true);
}

void PlayerSpawner::on_frame() {
  if (rt::input::pointer_button_down(0)) rt::input::set_cursor_locked(true);
}

}  // namespace game
