/*
 * Enters nine component classes in the shared type registry, each under a string that matches its
 * class name exactly, the lower-case destroy included.
 */
#include "targets/register.h"

#include "runtime/core/fields.h"
#include "targets/contact_killers.h"
#include "targets/receivers.h"
#include "targets/toughness.h"
#include "targets/wound.h"

namespace game {

void register_target_types() {
  auto& r = rt::TypeRegistry::get();
  r.add<Health>("Health");
  r.add<HeadShot>("HeadShot");
  r.add<Exp>("Exp");
  r.add<Failed>("Failed");
  r.add<Attack>("Attack");
  r.add<destroy>("destroy");
  r.add<DieTimer>("DieTimer");
  r.add<BloodSplash>("BloodSplash");
  r.add<Toughness>("Toughness");
}

}  // namespace game
