/*
 * Compares the stored setting with the layout's state every frame and reflects the object's direct
 * children when the two differ.
 */
#include "player/left_handed_controls.h"

#include "missions/options_screen.h"
#include "runtime/core/object.h"

namespace game {

void LeftHandedControls::on_create() {
  if (options::left_handed()) mirror_children();
}

void LeftHandedControls::on_frame() {
  if (options::left_handed() != mirrored_) mirror_children();
}

void LeftHandedControls::mirror_children() {
  for (const auto& child : object().children()) {
    if (auto* rect = child->get_component<rt::ui::RectTransform>()) mirror_across_parent(*rect);
  }
  mirrored_ = !mirrored_;
}

void mirror_across_parent(rt::ui::RectTransform& rect) {
  // Saved because the next line overwrites it: anchors 0.7 to 0.9 become 0.1 to 0.3, the new
  // maximum coming from the old minimum.
  const float min_x = rect.anchor_min.x;
  rect.anchor_min.x = 1 - rect.anchor_max.x;
  rect.anchor_max.x = 1 - min_x;
  rect.pivot.x = 1 - rect.pivot.x;
  rect.anchored_position.x = -rect.anchored_position.x;
  rect.rotation = -rect.rotation;
}

}  // namespace game
