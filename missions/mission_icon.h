#pragma once
// The picture of the game a mission hunts, beside the HUD's "k/N" counter: when the HUD comes up
// it shows the icon of the mission being played (its main species).

#include <vector>

#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/render/image.h"
#include "runtime/ui/image.h"

namespace game {

class MissionIcon : public rt::Behaviour {
 public:
  std::vector<rt::AssetRef<rt::Image>> icons;  // one for each mission of the scene's track
  rt::Ref<rt::ui::Image> image;                // where the icon shows

  static void describe(rt::TypeBuilder<MissionIcon>& t) {
    t.field("icons", &MissionIcon::icons).field("image", &MissionIcon::image);
  }
  void on_enable() override;
};

}  // namespace game
