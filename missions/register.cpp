#include "missions/register.h"

#include "missions/game_manager.h"
#include "runtime/core/fields.h"

namespace game {

void register_mission_types() { rt::TypeRegistry::get().add<GameManager>("GameManager"); }

}  // namespace game
