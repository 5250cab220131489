/*
 * Does nothing until the failure view is active, then picks the predator and the camera's starting
 * rotation once and turns the camera from there in late frames.
 */
#include "animals/failure_look.h"

#include <algorithm>

#include "animals/attacking.h"
#include "animals/predator_warning.h"
#include "runtime/core/engine.h"
#include "runtime/render/camera.h"

namespace game {

void FailureLook::describe(rt::TypeBuilder<FailureLook>& t) {
  t.field("failure_view", &FailureLook::failure_view)
      .field("turnSeconds", &FailureLook::turnSeconds)
      .field("aimHeight", &FailureLook::aimHeight);
}

void FailureLook::on_late_frame() {
  if (!failure_view || !failure_view->active_in_hierarchy()) return;
  if (!begun_) begin();
  if (culprit_ && view_) turn_view();
}

void FailureLook::begin() {
  // Set before the lookups, so a failure with no predator in reach or no main camera is not looked
  // up again.
  begun_ = true;
  culprit_ = PredatorWarning::culprit();
  const rt::Camera* cam = rt::main_camera();
  if (!cam) return;
  view_ = &cam->object();
  from_ = view_->transform().rotation();
}

// Eases round from where the hunter was looking, then holds on the predator as it moves.
void FailureLook::turn_view() {
  elapsed_s_ += rt::unscaled_delta_time();
  // With turnSeconds 0.6, 0.15 s elapsed gives u = 0.25 and eased = 0.156; the floor keeps a zero
  // turnSeconds from dividing by zero.
  const float u = std::clamp(elapsed_s_ / std::max(turnSeconds, 1e-3f), 0.0f, 1.0f);
  const float eased = u * u * (3 - 2 * u);
  rt::Transform& view = view_->transform();
  const rt::Vec3 target = culprit_->transform().position() + rt::Vec3(0, aimHeight, 0);
  const rt::Vec3 way = target - view.position();
  if (rt::length(way) < 1e-3f) return;
  // Blends from the fixed from_, not the current rotation, so eased alone sets the progress.
  view.set_rotation(rt::slerp(from_, rt::look_rotation(way), eased));
}

}  // namespace game
