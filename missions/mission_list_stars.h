#pragma once
// The best star rating of every mission on a mission list: three small stars per mission button,
// lit from the preference store each time the list is shown.

#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/ui/image.h"

namespace game {

class MissionListStars : public rt::Behaviour {
 public:
  std::string prefix;                              // the store key's prefix: "Stars" or "Starsj"
  std::vector<rt::Ref<rt::ui::Image>> starImages;  // three per mission, in mission order

  static void describe(rt::TypeBuilder<MissionListStars>& t);
  void on_enable() override;
};

}  // namespace game
