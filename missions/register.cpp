/*
 * Puts the mission behaviours into the shared type registry, each under a string equal to its C++
 * class name. The registry is fetched once and filled in a single pass, so a type missing from
 * this list is not registered by this call, even if its header is included above.
 */
#include "missions/register.h"

#include "missions/clear_reward.h"
#include "missions/game_manager.h"
#include "missions/hunt_stars.h"
#include "missions/kill_popup.h"
#include "missions/main_menu.h"
#include "missions/mission_icon.h"
#include "missions/mission_list_stars.h"
#include "missions/mission_tip.h"
#include "missions/options_screen.h"
#include "missions/shop_marks.h"
#include "runtime/core/fields.h"

namespace game {

void register_mission_types() {
  rt::TypeRegistry& types = rt::TypeRegistry::get();
  types.add<GameManager>("GameManager");
  types.add<MainMenu>("MainMenu");
  types.add<OptionsScreen>("OptionsScreen");
  types.add<ClearReward>("ClearReward");
  types.add<gotonext>("gotonext");
  types.add<HuntStars>("HuntStars");
  types.add<MissionListStars>("MissionListStars");
  types.add<KillPopup>("KillPopup");
  types.add<MissionTip>("MissionTip");
  types.add<MissionIcon>("MissionIcon");
  types.add<UpgradeCard>("UpgradeCard");
  types.add<LodgeBonusPanel>("LodgeBonusPanel");
}

}  // namespace game
