#pragma once
// Sun shadows: one shadow map, an orthographic view along the sun fitted around the part of the
// camera's view nearest to it, where a shadow reads. The fitting is plain maths (no GL), so it is
// tested on its own; gl/shadow_pass draws the casters into the map.

#include <limits>

#include "runtime/math/math.h"
#include "runtime/render/frame_plan.h"

namespace rt {

// Whether the sun casts shadows (on by default; the game's options turn them off).
void set_shadows_enabled(bool on);
bool shadows_enabled();

struct ShadowSettings {
  int map_size = 1024;      // texels a side
  float distance = 60;      // metres of the view (along its forward) that get shadows
  float caster_reach = 30;  // metres towards the sun beyond the fitted sphere that still cast
  // A low sun's casters reach further, up to the height they may stand to (`caster_top` of
  // fit_shadow_view), but never more than this many metres.
  float max_reach = 600;
};

// The sun's view for one camera: the casters' culling view, the world-to-map matrix (x, y and
// depth in [0, 1]) and the sphere around the shadowed slice of the view.
struct ShadowView {
  CameraView caster_view;
  Mat4 world_to_map{1};
  Vec3 centre{0};
  float radius = 0;
  float texel_m = 0;  // metres one texel of the map covers
  float reach_m = 0;  // shadows fade out towards this distance from the camera
};

// Fits the map around the slice of `view` from its near plane to `settings.distance` metres
// ahead: a sphere whose radius only changes with the field of view, its centre snapped to whole
// texels along the sun's view, so shadow edges stay put as the camera turns and walks. Casters
// towards the sun are drawn from as far as one standing up to `caster_top` (a world height: the
// highest hill and its trees) can shade the sphere, so a low sun's long shadows reach the view.
ShadowView fit_shadow_view(const CameraView& view, Vec3 sun_direction,
                           const ShadowSettings& settings,
                           float caster_top = -std::numeric_limits<float>::infinity());

}  // namespace rt
