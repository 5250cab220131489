/*
 * Each late frame predicts the landing, projects it into the main camera's viewport and pins the
 * mark's anchors there. With no gun, camera, landing or visible point, the mark is hidden.
 */
#include "weapons/landing_mark.h"

#include "runtime/render/camera.h"
#include "weapons/grenade_arc.h"

namespace game {

void LandingMark::describe(rt::TypeBuilder<LandingMark>& t) {
  t.field("gun", &LandingMark::gun).field("mark", &LandingMark::mark);
}

void LandingMark::on_late_frame() {
  const rt::Camera* cam = rt::main_camera();
  const std::optional<rt::RaycastHit> landing = gun && cam ? predict_grenade(*gun) : std::nullopt;
  if (!landing || !mark) return show(false);
  const rt::Vec3 v = cam->world_to_viewport_point(landing->point);
  // A point behind the camera can still project to x and y within 0 to 1, so depth is tested too.
  const bool in_view = v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
  if (!in_view) return show(false);
  // Anchored at the landing point itself, so it needs no canvas scale.
  mark->anchor_min = mark->anchor_max = rt::Vec2(v.x, v.y);
  mark->anchored_position = rt::Vec2(0, 0);
  show(true);
}

void LandingMark::on_disable() {
  show(false);
}

void LandingMark::show(bool on) {
  if (mark && mark->object().active_self() != on) mark->object().set_active(on);
}

}  // namespace game
