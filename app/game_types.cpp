/*
 * Gathers the registration calls of the runtime and game modules in one place, so that a run and
 * the content and layout checks know the same component classes. A run calls both functions before
 * it loads its first scene; the two checks call just the first, as they register no statics.
 */
#include "app/game_types.h"

#include "animals/agant_move.h"
#include "animals/attacking.h"
#include "animals/register.h"
#include "launch/register.h"
#include "minimap/map_canvas_controller.h"
#include "minimap/register.h"
#include "missions/game_manager.h"
#include "missions/main_menu.h"
#include "missions/register.h"
#include "player/register.h"
#include "projectiles/register.h"
#include "runtime/animation/animation_system.h"
#include "runtime/audio/audio_types.h"
#include "runtime/content/content.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/physics_types.h"
#include "runtime/render/render_types.h"
#include "runtime/ui/ui_types.h"
#include "targets/register.h"
#include "timed/register.h"
#include "weapons/register.h"
#include "weapons/weapon.h"

// Not the whole set: some modules register their types when RuntimeSystems is built, so judging
// content needs that step too.
void register_game_types() {
  game::register_animal_types();
  rt::register_animation_types();
  rt::register_audio_types();
  rt::register_navigation_types();
  rt::register_physics_types();
  rt::register_render_types();
  rt::ui::register_ui_types();
  game::register_launch_types();
  game::register_minimap_types();
  game::register_mission_types();
  game::register_player_types();
  game::register_projectile_types();
  game::register_target_types();
  game::register_timed_types();
  game::register_weapon_types();
}

void register_game_statics() {
  // Hands over the address of each dump function rather than any values, so registering reads no
  // statics. The string is the name given to the registry, separate from the C++ identifier.
  rt::register_statics("GameManager", &game::GameManager::dump_statics);
  rt::register_statics("MainMenu", &game::MainMenu::dump_statics);
  rt::register_statics("Weapon", &game::Weapon::dump_statics);
  rt::register_statics("Attacking", &game::Attacking::dump_statics);
  rt::register_statics("agantMove", &game::agantMove::dump_statics);
  rt::register_statics("MapCanvasController", &game::MapCanvasController::dump_statics);
}
