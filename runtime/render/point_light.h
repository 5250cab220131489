#pragma once
// A light that shines from a point over a short range, such as a muzzle flash lighting the snow
// and the gun for a moment: it can fade out over a time of its own from when it comes on. The
// renderer lights the scene with the brightest one (a phone's budget: one point light a frame).

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/render/component_list.h"

namespace rt {

class PointLight : public Behaviour {
 public:
  static void describe(TypeBuilder<PointLight>& t);

  Color colour{1.0f, 0.8f, 0.5f, 1};
  float intensity = 1;
  float range = 6;         // metres at which its light has fallen to nothing
  float fade_seconds = 0;  // game seconds from coming on to dark; 0 shines steadily

  // The intensity now: `intensity`, faded by the time since the light came on.
  float current_intensity() const;

  void on_enable() override;
  void on_disable() override;
  void on_frame() override;
  static const std::vector<PointLight*>& enabled();

 private:
  friend class ComponentList<PointLight, false>;
  int list_slot_ = -1;
  float age_s_ = 0;
};

// The enabled point light that shines brightest now, or null.
const PointLight* brightest_point_light();

}  // namespace rt
