/*
 * Switches pairs of shop objects so that one of each pair shows, according to a mark in the saved
 * progress. Without a preference store the mark counts as unset.
 */
#include "missions/shop_marks.h"

#include "missions/saved_progress.h"
#include "missions/scene_refs.h"
#include "runtime/prefs/prefs.h"

namespace game {

void UpgradeCard::describe(rt::TypeBuilder<UpgradeCard>& t) {
  t.field("key", &UpgradeCard::key)
      .field("price", &UpgradeCard::price)
      .field("owned", &UpgradeCard::owned);
}

void UpgradeCard::on_frame() {
  const bool bought = rt::has_prefs() && progress::is_set(key);
  set_active(price, !bought);
  set_active(owned, bought);
}

void LodgeBonusPanel::describe(rt::TypeBuilder<LodgeBonusPanel>& t) {
  t.field("ready", &LodgeBonusPanel::ready).field("waiting", &LodgeBonusPanel::waiting);
}

void LodgeBonusPanel::on_enable() {
  // Read only on enabling, so a bonus taken while the panel is open leaves both objects unchanged.
  const bool on = rt::has_prefs() && progress::is_set(progress::kLodgeBonus);
  set_active(ready, on);
  set_active(waiting, !on);
}

}  // namespace game
