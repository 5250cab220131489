/*
 * Chooses a marker each late frame, the held one while it stays active or else the first found
 * under the guns, and moves the whole arm so that the hand meets it. Losing the marker restores
 * the rest pose, and the arm's children are shown or hidden to match.
 */
#include "player/support_hand.h"

#include "runtime/math/math.h"

namespace game {
namespace {

// Searches depth first and skips inactive branches whole, so a marker inside a hidden gun is not
// found; the root itself is not tested, and no match gives null.
rt::Object* first_active_named(const rt::Object& root, const std::string& name) {
  for (const auto& child : root.children()) {
    if (!child->active_in_hierarchy()) continue;
    if (child->name() == name) return child.get();
    if (rt::Object* found = first_active_named(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void SupportHand::describe(rt::TypeBuilder<SupportHand>& t) {
  t.field("guns", &SupportHand::guns)
      .field("hand", &SupportHand::hand)
      .field("grip", &SupportHand::grip);
}

void SupportHand::on_start() {
  rest_position_ = transform().local_position();
  rest_rotation_ = transform().local_rotation();
}

void SupportHand::on_late_frame() {
  if (!hand || !guns) return;
  rt::Object* marker = held_ && held_->active_in_hierarchy() ? held_.get() : shown_grip();
  if (marker) {
    held_ = marker;
    hold(marker->transform());
  } else if (held_) {
    // Clearing this makes let_go run once per loss; later frames without a marker leave the arm's
    // pose alone.
    held_ = nullptr;
    let_go();
  }
  show(marker != nullptr);
}

void SupportHand::show(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  for (const auto& part : object().children())
    part->set_active(shown);
}

rt::Object* SupportHand::shown_grip() const {
  return first_active_named(*guns, grip);
}

void SupportHand::hold(const rt::Transform& marker) {
  rt::Transform& arm = transform();
  const rt::Transform& h = hand->transform();
  // Turn the arm so the hand faces as the marker does, then slide it so the hand lies on it.
  arm.set_rotation(marker.rotation() * rt::inverse(h.rotation()) * arm.rotation());
  // The hand's position is read after the turn, because turning the arm also moves the hand below
  // it; measured earlier, the gap would be wrong.
  arm.set_position(arm.position() + marker.position() - h.position());
}

void SupportHand::let_go() {
  transform().set_local_rotation(rest_rotation_);
  transform().set_local_position(rest_position_);
}

}  // namespace game
