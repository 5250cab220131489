/*
 * Adds the four timed behaviours to the type registry, each under its exact class name.
 */
#include "timed/register.h"

#include "runtime/core/fields.h"
#include "timed/timed_activation.h"

namespace game {

void register_timed_types() {
  auto& r = rt::TypeRegistry::get();
  r.add<AutoFalse>("AutoFalse");
  r.add<autoflse>("autoflse");
  r.add<active>("active");
  r.add<parentNull>("parentNull");
}

}  // namespace game
