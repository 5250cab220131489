#include "runtime/navigation/crowd_view.h"

#include <cmath>

#include "runtime/core/object.h"

namespace rt {
namespace {

constexpr float kAlwaysMetres = 20;
constexpr float kHalfAngleDeg = 75;
// Moves the cone's apex back so that it holds whole animals, not only their origins.
constexpr float kApexBackMetres = 4;

}  // namespace

CrowdView::CrowdView(const Object& camera)
    : active_(true), eye_(camera.transform().position()), forward_(camera.transform().forward()) {}

bool CrowdView::may_see(Vec3 position) const {
  if (!active_) return true;
  const Vec3 offset = position - eye_;
  if (dot(offset, offset) <= kAlwaysMetres * kAlwaysMetres) return true;
  const Vec3 from_apex = offset + forward_ * kApexBackMetres;
  return dot(forward_, from_apex) >= length(from_apex) * std::cos(kHalfAngleDeg * kDeg2Rad);
}

}  // namespace rt
