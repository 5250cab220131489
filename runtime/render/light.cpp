/*
 * Keeps a list of the enabled lights, which each Light joins in on_enable() and leaves in
 * on_disable(); sun() picks the front one.
 */
#include "runtime/render/light.h"

#include "runtime/core/transform.h"

namespace rt {
namespace {

ComponentList<Light, true>& light_list() {
  // Built on first use, so it does not depend on the initialisation order of other static objects.
  static ComponentList<Light, true> list;
  return list;
}

}  // namespace

void Light::describe(TypeBuilder<Light>& t) {
  t.field("colour", &Light::colour)
      .field("intensity", &Light::intensity)
      .field("ambient_colour", &Light::ambient_colour);
}

Vec3 Light::direction() const {
  return transform().forward();
}

void Light::on_enable() {
  light_list().add(this);
}
void Light::on_disable() {
  light_list().remove(this);
}
const std::vector<Light*>& Light::enabled() {
  return light_list().items();
}

Light* sun() {
  const auto& all = Light::enabled();
  return all.empty() ? nullptr : all.front();
}

}  // namespace rt
