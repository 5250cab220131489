#include "runtime/render/shadows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace rt {
namespace {

bool shadows_on = true;

// The eight corners of the view between its near plane and `distance` ahead.
std::array<Vec3, 8> slice_corners(const CameraView& view, float distance) {
  std::array<Vec3, 8> out;
  static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    const Vec4 n = view.inverse_view_projection * Vec4(kCorner[i][0], kCorner[i][1], -1, 1);
    const Vec4 f = view.inverse_view_projection * Vec4(kCorner[i][0], kCorner[i][1], 1, 1);
    const Vec3 near_point = Vec3(n) / n.w;
    const Vec3 far_point = Vec3(f) / f.w;
    const float near_depth = glm::dot(near_point - view.position, view.forward);
    const float far_depth = glm::dot(far_point - view.position, view.forward);
    const float depth = std::min(distance, far_depth);
    const float t = far_depth > near_depth ? (depth - near_depth) / (far_depth - near_depth) : 1;
    out[i] = near_point;
    out[i + 4] = near_point + (far_point - near_point) * t;
  }
  return out;
}

// A rotation that looks along the sun, with an up that is never parallel to it.
Quat sun_rotation(Vec3 sun_direction) {
  const Vec3 up = std::fabs(sun_direction.y) > 0.99f ? vec3::forward : vec3::up;
  return look_rotation(sun_direction, up);
}

// Metres towards the sun beyond the sphere from which casters can still shade it: where the
// sun's view, rising with the sun, passes above `caster_top`.
float caster_reach(Vec3 to, Vec3 centre, float radius, const ShadowSettings& settings,
                   float caster_top) {
  const float rise = -to.y;  // metres up a metre towards the sun
  if (rise <= 0 || !std::isfinite(caster_top)) return settings.caster_reach;
  const float above = caster_top - (centre.y - radius);
  const float reach = above / std::max(rise, 1e-3f) - radius;
  return std::clamp(reach, settings.caster_reach,
                    std::max(settings.max_reach, settings.caster_reach));
}

}  // namespace

void set_shadows_enabled(bool on) {
  shadows_on = on;
}

bool shadows_enabled() {
  return shadows_on;
}

ShadowView fit_shadow_view(const CameraView& view, Vec3 sun_direction,
                           const ShadowSettings& settings, float caster_top) {
  const Vec3 to = normalized(sun_direction);
  const std::array<Vec3, 8> corners = slice_corners(view, settings.distance);
  // The slice's far corners and its axis fix the sphere; its radius then depends on the field
  // of view and the distance alone, never on where the camera looks.
  const float far_depth = glm::dot(corners[4] - view.position, view.forward);
  const float half_diagonal = glm::length(corners[4] - corners[6]) * 0.5f;
  const float near_half = glm::length(corners[0] - corners[2]) * 0.5f;
  // The centre on the axis at depth c that is equidistant from a near and a far corner.
  const float near_depth = glm::dot(corners[0] - view.position, view.forward);
  float c = (far_depth * far_depth + half_diagonal * half_diagonal - near_depth * near_depth -
             near_half * near_half) /
            (2 * std::max(far_depth - near_depth, 1e-3f));
  c = std::clamp(c, near_depth, far_depth);
  float radius = 0;
  const Vec3 axis_centre = view.position + view.forward * c;
  for (const Vec3& p : corners)
    radius = std::max(radius, glm::length(p - axis_centre));
  radius = std::ceil(radius * 4) / 4;  // quarter metres, so rounding noise never shimmers

  ShadowView out;
  out.radius = radius;
  out.reach_m = settings.distance;
  out.texel_m = 2 * radius / static_cast<float>(std::max(settings.map_size, 1));
  const Quat rotation = sun_rotation(to);
  // Snap the centre to whole texels across the sun's view.
  const Quat inverse = glm::conjugate(rotation);
  Vec3 local = inverse * axis_centre;
  local.x = std::floor(local.x / out.texel_m) * out.texel_m;
  local.y = std::floor(local.y / out.texel_m) * out.texel_m;
  out.centre = rotation * local;

  const float back = radius + caster_reach(to, out.centre, radius, settings, caster_top);
  const Vec3 eye = out.centre - to * back;
  const Mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, back + radius);
  out.caster_view = CameraView::of(eye, rotation, projection, view.culling_mask);
  // Round casters are cut as coarsely as their size in texels allows, as on screen.
  out.caster_view.orthographic = true;
  out.caster_view.pixels_per_metre = 1 / out.texel_m;
  // Clip space [-1, 1] to map space [0, 1].
  const Mat4 to_map = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  out.world_to_map = to_map * out.caster_view.view_projection;
  return out;
}

}  // namespace rt
