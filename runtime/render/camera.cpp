/*
 * Turns a camera's settings and its object's transform into matrices, rays and conversions between
 * world, viewport and screen points, and keeps the list of enabled cameras. Nothing is cached:
 * each call reads the fields, transform and screen size again. The clamped pixel rectangle gives
 * the aspect ratio, which shapes both the projection and the view's half extent. World to screen
 * goes through viewport space, and so does the way back. The enable hooks maintain the list that
 * main_camera() and cameras_in_depth_order() read.
 */
#include "runtime/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "runtime/core/engine.h"
#include "runtime/render/screen.h"

namespace rt {
namespace {

ComponentList<Camera, true>& camera_list() {
  static ComponentList<Camera, true> list;
  return list;
}

// Half the view's width and height at one metre in front of the camera (perspective) or in
// metres (orthographic).
Vec2 half_extent(const Camera& c) {
  // A field of view of 60 gives tan(30°), about 0.577 m; the angle is halved because this runs
  // from the centre to the top edge.
  const float half_h =
      c.orthographic ? c.orthographic_size : std::tan(c.field_of_view * 0.5f * kDeg2Rad);
  return Vec2(half_h * c.aspect(), half_h);
}

}  // namespace

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("field_of_view", &Camera::field_of_view)
      .field("near_clip", &Camera::near_clip)
      .field("far_clip", &Camera::far_clip)
      .field("depth", &Camera::depth)
      .field("clear_flags", &Camera::clear_flags)
      .field("background_colour", &Camera::background_colour)
      .field("viewport_rect", &Camera::viewport_rect)
      .field("orthographic", &Camera::orthographic)
      .field("orthographic_size", &Camera::orthographic_size)
      .field("culling_mask", &Camera::culling_mask);
}

Rect Camera::pixel_rect() const {
  const Vec2 screen = screen_size();
  const Vec4 r = glm::clamp(viewport_rect, Vec4(0), Vec4(1));
  // The size is cut to what remains right of and above the corner: x 0.5 with width 1 on a
  // 1920-pixel screen gives x 960, width 960.
  const float w = std::min(r.z, 1 - r.x), h = std::min(r.w, 1 - r.y);
  return Rect{r.x * screen.x, r.y * screen.y, w * screen.x, h * screen.y};
}

float Camera::aspect() const {
  const Rect r = pixel_rect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::view_matrix() const {
  const Quat to_camera = glm::conjugate(transform().rotation());
  // The conjugate inverts a unit rotation. The translation applies first, so an unrotated camera
  // at z -10 sees the world origin at z 10.
  return glm::mat4_cast(to_camera) * glm::translate(Mat4(1), -transform().position());
}

Mat4 Camera::projection_matrix() const {
  const float n = std::max(near_clip, 1e-4f);
  // Keeps the far plane beyond the near one, as equal planes would divide by zero in the
  // projection.
  const float f = std::max(far_clip, n * 1.001f);
  if (orthographic) {
    const Vec2 e = half_extent(*this);
    return glm::orthoLH_NO(-e.x, e.x, -e.y, e.y, n, f);
  }
  return glm::perspectiveLH_NO(std::clamp(field_of_view, 0.01f, 179.0f) * kDeg2Rad, aspect(), n, f);
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
  const Vec4 view = view_matrix() * Vec4(world, 1);
  const Vec4 clip = projection_matrix() * view;
  // In perspective w is the distance ahead, so a point level with the camera would divide by zero.
  // Negative w stays, so callers must check the returned z for points behind.
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
  return viewport_to_screen_point(world_to_viewport_point(world));
}

Vec3 Camera::viewport_to_world_point(Vec3 viewport) const {
  const Vec2 ndc = Vec2(viewport) * 2.0f - 1.0f;
  const Vec2 e = half_extent(*this);
  // The perspective extent grows with distance: at 60 degrees and a square view, viewport (1, 0.5,
  // 10) becomes local (5.77, 0, 10).
  const float scale = orthographic ? 1.0f : viewport.z;
  const Vec3 local(ndc.x * e.x * scale, ndc.y * e.y * scale, viewport.z);
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::screen_to_world_point(Vec3 screen) const {
  return viewport_to_world_point(screen_to_viewport_point(screen));
}

Vec3 Camera::screen_to_viewport_point(Vec3 screen) const {
  const Rect r = pixel_rect();
  return Vec3(r.width > 0 ? (screen.x - r.x) / r.width : 0,
              r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z);
}

Vec3 Camera::viewport_to_screen_point(Vec3 viewport) const {
  const Rect r = pixel_rect();
  return Vec3(r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z);
}

Ray Camera::viewport_point_to_ray(Vec3 viewport) const {
  const Vec3 origin = viewport_to_world_point(Vec3(viewport.x, viewport.y, near_clip));
  const Vec3 direction =
      orthographic ? transform().forward() : normalized(origin - transform().position());
  return Ray{origin, direction};
}

Ray Camera::screen_point_to_ray(Vec3 screen) const {
  return viewport_point_to_ray(screen_to_viewport_point(screen));
}

void Camera::on_enable() {
  camera_list().add(this);
}
void Camera::on_disable() {
  camera_list().remove(this);
}

const std::vector<Camera*>& Camera::enabled() {
  return camera_list().items();
}

Camera* main_camera() {
  Camera* found = nullptr;
  int candidates = 0;
  for (Camera* c : Camera::enabled()) {
    if (!c->object().compare_tag("MainCamera")) continue;
    if (++candidates == 1) found = c;
  }
  // One candidate needs no scene walk. With more, the list cannot decide, since it holds enable
  // order.
  if (candidates <= 1) return found;
  // Several: the first in scene order wins.
  found = nullptr;
  for_each_active_object([&found](Object& o) {
    if (found || !o.compare_tag("MainCamera")) return;
    for (Camera* c : o.get_components<Camera>())
      if (c->is_active_and_enabled()) {
        found = c;
        break;
      }
  });
  return found;
}

std::vector<Camera*> cameras_in_depth_order() {
  // Sorts a copy, because the shared list must keep its enable order and slots.
  std::vector<Camera*> out = Camera::enabled();
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace rt
