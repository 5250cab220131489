/*
 * Copies the current mission's icon into an image, choosing the index by track.
 */
#include "missions/mission_icon.h"

#include "missions/main_menu.h"

namespace game {

void MissionIcon::on_enable() {
  const int index = MainMenu::isorinary ? MainMenu::lvlcount : MainMenu::EliteCount;
  if (!image || index < 0 || index >= static_cast<int>(icons.size())) return;
  const rt::AssetRef<rt::Image>& icon = icons[static_cast<size_t>(index)];
  image->sprite = icon;
  // An empty icon slot switches the image off.
  image->set_enabled(static_cast<bool>(icon));
}

}  // namespace game
