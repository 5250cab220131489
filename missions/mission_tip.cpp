/*
 * Looks up the current mission's tip by track and index and writes it to a text.
 */
#include "missions/mission_tip.h"

#include "missions/main_menu.h"

namespace game {

std::string MissionTip::tip_now() const {
  const int index = MainMenu::isorinary ? MainMenu::lvlcount : MainMenu::EliteCount;
  if (index < 0 || index >= static_cast<int>(tips.size())) return {};
  return tips[static_cast<size_t>(index)];
}

void MissionTip::on_enable() {
  const std::string tip = tip_now();
  // With no tip, the existing text stays.
  if (text && !tip.empty()) text->text = tip;
}

}  // namespace game
