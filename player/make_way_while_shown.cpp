#include "player/make_way_while_shown.h"

namespace game {
namespace {

// A control standing in the right half of its parent has been mirrored there.
float side_of(const rt::ui::RectTransform& rect) {
  return rect.anchor_min.x + rect.anchor_max.x > 1 ? -1.0f : 1.0f;
}

}  // namespace

void MakeWayWhileShown::describe(rt::TypeBuilder<MakeWayWhileShown>& t) {
  t.field("hide", &MakeWayWhileShown::hide)
      .field("move", &MakeWayWhileShown::move)
      .field("moveBy", &MakeWayWhileShown::moveBy);
}

void MakeWayWhileShown::on_enable() {
  were_active_.clear();
  for (const rt::Ref<rt::Object>& o : hide) {
    were_active_.push_back(o && o->active_self());
    if (o) o->set_active(false);
  }
  step_aside(1);
  moved_ = true;
}

void MakeWayWhileShown::on_disable() {
  for (size_t i = 0; i < hide.size() && i < were_active_.size(); ++i)
    if (hide[i]) hide[i]->set_active(were_active_[i]);
  were_active_.clear();
  if (moved_) step_aside(-1);
  moved_ = false;
}

// Mirroring turns a step taken one way into the same step the other way, so the side is read
// again each time: stepping back always undoes the step.
void MakeWayWhileShown::step_aside(float way) {
  for (size_t i = 0; i < move.size() && i < moveBy.size(); ++i) {
    rt::ui::RectTransform* rect = move[i].get();
    if (!rect) continue;
    rect->anchored_position += way * rt::Vec2(side_of(*rect) * moveBy[i].x, moveBy[i].y);
  }
}

}  // namespace game
