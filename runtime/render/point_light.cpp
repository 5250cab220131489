/*
 * Keeps the list of enabled point lights, ages each one by the frame time and picks the one that
 * shines brightest at the moment.
 */
#include "runtime/render/point_light.h"

#include <algorithm>

#include "runtime/core/engine.h"

namespace rt {
namespace {

ComponentList<PointLight, false>& point_list() {
  static ComponentList<PointLight, false> list;
  return list;
}

}  // namespace

void PointLight::describe(TypeBuilder<PointLight>& t) {
  t.field("colour", &PointLight::colour)
      .field("intensity", &PointLight::intensity)
      .field("range", &PointLight::range)
      .field("fade_seconds", &PointLight::fade_seconds);
}

float PointLight::current_intensity() const {
  if (fade_seconds <= 0) return intensity;
  // With intensity 2 and a fade of 0.5 s, an age of 0.125 s gives 2 * 0.75 = 1.5. Past 0.5 s the
  // max holds it at 0.
  return intensity * std::max(0.0f, 1 - age_s_ / fade_seconds);
}

void PointLight::on_enable() {
  // Enabling the light again restarts its fade from full intensity.
  age_s_ = 0;
  point_list().add(this);
}
void PointLight::on_disable() {
  point_list().remove(this);
}
void PointLight::on_frame() {
  age_s_ += delta_time();
}
const std::vector<PointLight*>& PointLight::enabled() {
  return point_list().items();
}

const PointLight* brightest_point_light() {
  const PointLight* best = nullptr;
  float best_intensity = 0;
  for (const PointLight* p : PointLight::enabled()) {
    const float i = p->current_intensity();
    // Starting from 0 with a strict comparison leaves out dark lights; between equals the earlier
    // in the list wins.
    if (i > best_intensity && p->range > 0) {
      best = p;
      best_intensity = i;
    }
  }
  return best;
}

}  // namespace rt
