#include "missions/kill_popup.h"

#include <cmath>

#include "missions/hunt_feed.h"
#include "runtime/core/engine.h"

namespace game {

void KillPopup::describe(rt::TypeBuilder<KillPopup>& t) {
  t.field("marker", &KillPopup::marker)
      .field("popup", &KillPopup::popup)
      .field("species", &KillPopup::species)
      .field("headshot", &KillPopup::headshot)
      .field("reward", &KillPopup::reward)
      .field("player", &KillPopup::player)
      .field("marker_s", &KillPopup::marker_s)
      .field("popup_s", &KillPopup::popup_s);
}

// A mission starts with an empty feed: what an earlier scene noted is not this hunt's.
void KillPopup::on_start() {
  HuntFeed::clear();
  hits_seen_ = 0;
}

// Counted in real time, so a kill in the bullet camera's slow motion reads as long as any other.
void KillPopup::on_frame() {
  const float dt = rt::unscaled_delta_time();
  if (HuntFeed::hits != hits_seen_) {
    hits_seen_ = HuntFeed::hits;
    marker_left_ = marker_s;
    if (marker) marker->set_active(true);
  }
  if (!HuntFeed::kills.empty()) show_kill();
  if (marker_left_ > 0 && (marker_left_ -= dt) <= 0 && marker) marker->set_active(false);
  if (popup_left_ > 0 && (popup_left_ -= dt) <= 0 && popup) popup->set_active(false);
}

// The latest kill; several in one frame (a shotgun volley, a blast) show as the last of them.
void KillPopup::show_kill() {
  const KillNote kill = HuntFeed::kills.back();
  HuntFeed::kills.clear();
  if (species) species->text = kill.species + " DOWN";
  if (headshot) headshot->set_active(kill.head);
  if (reward) {
    std::string line = "+" + std::to_string(kill.coins);
    if (player) {
      const float m = rt::distance(player->transform().position(), kill.where);
      line += "   " + std::to_string(static_cast<int>(std::lround(m))) + " m";
    }
    reward->text = line;
  }
  if (popup) popup->set_active(true);
  popup_left_ = popup_s;
}

}  // namespace game
