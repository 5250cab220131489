#pragma once
// The sun: parallel light shining along its object's forward (+z), plus the ambient light that
// reaches every lit surface. The first enabled Light lights the scene; others are ignored.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/render/component_list.h"

namespace rt {

class Light : public Behaviour {
 public:
  static void describe(TypeBuilder<Light>& t);

  Color colour{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1;
  Color ambient_colour{0.36f, 0.40f, 0.48f, 1};

  // The direction the light travels in (world space).
  Vec3 direction() const;

  void on_enable() override;
  void on_disable() override;
  static const std::vector<Light*>& enabled();

 private:
  friend class ComponentList<Light, true>;
  int list_slot_ = -1;
};

// The light of the scene: the first enabled Light, or null (then only a default ambient light).
Light* sun();

}  // namespace rt
