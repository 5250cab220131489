#pragma once
// What the shop shows of the saved progress: an upgrade card says "Owned" once its upgrade has
// been bought instead of offering it again, and the lodge's bonus panel offers its coins only
// while a cleared mission has made them ready.

#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace game {

// On an upgrade's card or button: shows `price` while the upgrade under `key` is not owned, and
// `owned` once it is (the store is read in every frame, so a purchase shows at once).
class UpgradeCard : public rt::Behaviour {
 public:
  std::string key;            // the upgrade's store key: "zoom" or "power"
  rt::Ref<rt::Object> price;  // the price and coin, shown while it can be bought
  rt::Ref<rt::Object> owned;  // the "Owned" mark

  static void describe(rt::TypeBuilder<UpgradeCard>& t);
  void on_frame() override;
};

// On the "Not enough coins" panel: each time it opens, `ready` (the offer and its button) shows
// while the lodge's bonus is ready, else `waiting` (how to earn it).
class LodgeBonusPanel : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> ready;
  rt::Ref<rt::Object> waiting;

  static void describe(rt::TypeBuilder<LodgeBonusPanel>& t);
  void on_enable() override;
};

}  // namespace game
