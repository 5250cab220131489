#pragma once
// A hunting tip that fits the mission being played: on its Text, it writes the tip for the
// mission's animals each time it is shown (the mission's statement, the failed panel, the reward
// screen's tip card), so a deer hunt never tells the hunter about bears.

#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/ui/text.h"

namespace game {

class MissionTip : public rt::Behaviour {
 public:
  std::vector<std::string> tips;  // one for each mission of the scene's track, in mission order
  rt::Ref<rt::ui::Text> text;     // where the tip is written

  static void describe(rt::TypeBuilder<MissionTip>& t) {
    t.field("tips", &MissionTip::tips).field("text", &MissionTip::text);
  }
  void on_enable() override;

  // The tip of the mission being played; empty past the end of the list.
  std::string tip_now() const;
};

}  // namespace game
