#pragma once
// The scene's environment: distance fog and the sky gradient behind everything. The first enabled
// RenderSettings applies; without one there is no fog and a default sky.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/render/component_list.h"

namespace rt {

class RenderSettings : public Behaviour {
 public:
  static void describe(TypeBuilder<RenderSettings>& t);

  bool fog = true;
  Color fog_colour{0.78f, 0.84f, 0.90f, 1};
  float fog_start = 40;  // metres from the camera where fog begins
  float fog_end = 300;   // metres where it hides everything
  Color sky_top_colour{0.28f, 0.46f, 0.74f, 1};
  Color sky_horizon_colour{0.78f, 0.84f, 0.90f, 1};
  Color sky_bottom_colour{0.55f, 0.58f, 0.62f, 1};
  bool sun_disc = true;  // the sun shows in the sky where the light comes from

  void on_enable() override;
  void on_disable() override;
  static const std::vector<RenderSettings*>& enabled();

 private:
  friend class ComponentList<RenderSettings, true>;
  int list_slot_ = -1;
};

// The settings in force: the first enabled RenderSettings, or defaults (no fog).
struct Environment {
  bool fog = false;
  Color fog_colour{0.78f, 0.84f, 0.90f, 1};
  float fog_start = 40;
  float fog_end = 300;
  Color sky_top{0.28f, 0.46f, 0.74f, 1};
  Color sky_horizon{0.78f, 0.84f, 0.90f, 1};
  Color sky_bottom{0.55f, 0.58f, 0.62f, 1};
  bool sun_disc = true;
  // From the sun: where the light travels, its colour times intensity, and the ambient light.
  bool has_sun = false;
  Vec3 sun_direction{0, -1, 0};
  Vec3 sun_colour{0};
  Vec3 ambient{0.6f};
  // The brightest point light: where it is, its colour times its intensity now, its range.
  bool has_point_light = false;
  Vec3 point_position{0};
  Vec3 point_colour{0};
  float point_range = 0;
};
Environment current_environment();

}  // namespace rt
