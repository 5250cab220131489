/*
 * Keeps the list of enabled RenderSettings and gathers the scene's surroundings into one
 * Environment value. It starts from the defaults and overwrites them in three independent steps,
 * for the settings, the sun and the point light, so whichever source is absent leaves its defaults
 * in place.
 */
#include "runtime/render/render_settings.h"

#include "runtime/core/transform.h"
#include "runtime/render/light.h"
#include "runtime/render/point_light.h"

namespace rt {
namespace {

ComponentList<RenderSettings, true>& settings_list() {
  static ComponentList<RenderSettings, true> list;
  return list;
}

}  // namespace

void RenderSettings::describe(TypeBuilder<RenderSettings>& t) {
  t.field("fog", &RenderSettings::fog)
      .field("fog_colour", &RenderSettings::fog_colour)
      .field("fog_start", &RenderSettings::fog_start)
      .field("fog_end", &RenderSettings::fog_end)
      .field("sky_top_colour", &RenderSettings::sky_top_colour)
      .field("sky_horizon_colour", &RenderSettings::sky_horizon_colour)
      .field("sky_bottom_colour", &RenderSettings::sky_bottom_colour)
      .field("sun_disc", &RenderSettings::sun_disc);
}

void RenderSettings::on_enable() {
  settings_list().add(this);
}
void RenderSettings::on_disable() {
  settings_list().remove(this);
}
const std::vector<RenderSettings*>& RenderSettings::enabled() {
  return settings_list().items();
}

Environment current_environment() {
  Environment env;
  if (!RenderSettings::enabled().empty()) {
    const RenderSettings& s = *RenderSettings::enabled().front();
    // Fog is off in a default Environment but on in a default RenderSettings, so merely adding the
    // component turns fog on.
    env.fog = s.fog;
    env.fog_colour = s.fog_colour;
    env.fog_start = s.fog_start;
    env.fog_end = s.fog_end;
    env.sky_top = s.sky_top_colour;
    env.sky_horizon = s.sky_horizon_colour;
    env.sky_bottom = s.sky_bottom_colour;
    env.sun_disc = s.sun_disc;
  }
  if (const Light* light = sun()) {
    env.has_sun = true;
    env.sun_direction = normalized(light->direction());
    // Intensity scales the sun's colour but not the ambient light below. Nothing is clamped: a
    // channel of 0.5 at intensity 3 gives 1.5.
    env.sun_colour = Vec3(light->colour) * light->intensity;
    env.ambient = Vec3(light->ambient_colour);
  }
  if (const PointLight* p = brightest_point_light()) {
    env.has_point_light = true;
    env.point_position = p->transform().position();
    // Takes the faded intensity, the same measure the light was chosen by, not the field's full
    // value.
    env.point_colour = Vec3(p->colour) * p->current_intensity();
    env.point_range = p->range;
  }
  return env;
}

}  // namespace rt
