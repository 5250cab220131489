#include "runtime/animation/pose_view.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace rt {
namespace {

constexpr float kReferenceFovDeg = 60;
// Screens up to 2.4:1 (the widest phones, held sideways).
constexpr float kWidestAspect = 2.4f;
// A sphere this big around an object's origin holds any animal (origins sit at the feet).
constexpr float kObjectRadius = 3;
// Nearer than this, always every frame: the player's own guns, an animal at the muzzle.
constexpr float kAlwaysMetres = 10;
// Looking as large as at these distances through 60 degrees: every frame, every second frame.
constexpr float kEveryFrameMetres = 25;
constexpr float kEverySecondFrameMetres = 50;
constexpr int kFarInterval = 4;
constexpr int kOutOfViewInterval = 8;

}  // namespace

PoseView::PoseView(Vec3 eye, Vec3 forward, float vertical_fov_deg)
    : active_(true), eye_(eye), forward_(forward) {
  const float half = std::clamp(vertical_fov_deg, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
  zoom_ = std::tan(half) / std::tan(kReferenceFovDeg * 0.5f * kDeg2Rad);
  const float cone = std::atan(std::tan(half) * kWidestAspect);
  cone_cos_ = std::cos(cone);
  apex_back_ = kObjectRadius / std::sin(cone);
}

PoseView PoseView::of_camera(const Object& camera) {
  const TypeInfo* type = TypeRegistry::get().find("Camera");
  const FieldInfo* fov = type ? type->find_field("field_of_view") : nullptr;
  const FieldInfo* orthographic = type ? type->find_field("orthographic") : nullptr;
  if (!fov || fov->ops != &FieldTraits<float>::ops()) return {};
  if (orthographic && orthographic->ops != &FieldTraits<bool>::ops()) return {};
  for (const auto& component : camera.components()) {
    if (component->type_info() != type || !component->is_active_and_enabled()) continue;
    // Through an orthographic camera distance does not shrink anything.
    if (orthographic && *static_cast<const bool*>(orthographic->access(*component))) return {};
    const float degrees = *static_cast<const float*>(fov->access(*component));
    const Transform& t = camera.transform();
    return PoseView(t.position(), t.forward(), degrees);
  }
  return {};
}

int PoseView::interval(Vec3 position) const {
  if (!active_) return 1;
  const Vec3 offset = position - eye_;
  const float metres = length(offset);
  if (metres <= kAlwaysMetres) return 1;
  if (!in_view(offset)) return kOutOfViewInterval;
  const float looks_at = metres * zoom_;
  if (looks_at <= kEveryFrameMetres) return 1;
  if (looks_at <= kEverySecondFrameMetres) return 2;
  return kFarInterval;
}

bool PoseView::in_view(Vec3 offset) const {
  const Vec3 from_apex = offset + forward_ * apex_back_;
  return dot(forward_, from_apex) >= length(from_apex) * cone_cos_;
}

}  // namespace rt
