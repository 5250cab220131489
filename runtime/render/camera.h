#pragma once
// A camera: a perspective (or orthographic) view from its object's transform, looking along +z.
// Every enabled camera on an active object draws each frame, lower depth first; the main camera
// is the first of them on an object tagged "MainCamera".

#include <array>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/render/component_list.h"
#include "runtime/render/ray.h"
#include "runtime/render/rect.h"

namespace rt {

// What a camera draws behind the scene: the sky gradient, a plain colour, or nothing (it keeps
// what cameras before it drew and clears only depth).
enum class ClearFlags { kSky, kColour, kDepthOnly };
template <>
struct EnumNames<ClearFlags> {
  static constexpr std::array<const char*, 3> names{"Sky", "Colour", "DepthOnly"};
};

class Camera : public Behaviour {
 public:
  static void describe(TypeBuilder<Camera>& t);

  float field_of_view = 60;  // vertical, degrees
  float near_clip = 0.3f;    // metres
  float far_clip = 1000;     // metres
  float depth = 0;           // drawing order: lower first
  ClearFlags clear_flags = ClearFlags::kSky;
  Color background_colour{0.19f, 0.30f, 0.47f, 1};
  // x, y, width, height as fractions of the screen, from its bottom-left.
  Vec4 viewport_rect{0, 0, 1, 1};
  bool orthographic = false;
  float orthographic_size = 5;  // half the view's height in metres
  int culling_mask = -1;        // bit n set: objects on layer n are drawn

  // The part of the screen drawn to, in pixels from the bottom-left.
  Rect pixel_rect() const;
  float aspect() const;
  // World to camera space (x right, y up, z forward; the transform's scale is ignored).
  Mat4 view_matrix() const;
  // Camera space to clip space, depth -1 at the near plane and 1 at the far plane.
  Mat4 projection_matrix() const;
  Mat4 view_projection_matrix() const { return projection_matrix() * view_matrix(); }

  // Viewport points: (0, 0) bottom-left to (1, 1) top-right of this camera's rectangle, z the
  // distance in metres in front of the camera. Screen points: pixels from the bottom-left.
  Vec3 world_to_viewport_point(Vec3 world) const;
  Vec3 world_to_screen_point(Vec3 world) const;
  Vec3 viewport_to_world_point(Vec3 viewport) const;
  Vec3 screen_to_world_point(Vec3 screen) const;
  Vec3 screen_to_viewport_point(Vec3 screen) const;
  Vec3 viewport_to_screen_point(Vec3 viewport) const;
  // The ray from the near plane through the point (its z is ignored).
  Ray viewport_point_to_ray(Vec3 viewport) const;
  Ray screen_point_to_ray(Vec3 screen) const;

  void on_enable() override;
  void on_disable() override;

  // Enabled cameras on active objects, in the order they were enabled.
  static const std::vector<Camera*>& enabled();

 private:
  friend class ComponentList<Camera, true>;
  int list_slot_ = -1;
};

// The first enabled camera (in scene order) on an active object tagged "MainCamera"; null if none.
Camera* main_camera();
// Enabled cameras sorted by depth (ties keep the order they were enabled in).
std::vector<Camera*> cameras_in_depth_order();

}  // namespace rt
