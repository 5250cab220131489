/*
 * Pairs the splash class with the string name it is registered under.
 */
#include "launch/register.h"

#include "launch/launch_splash.h"
#include "runtime/core/fields.h"

namespace game {

void register_launch_types() {
  rt::TypeRegistry::get().add<LaunchSplash>("LaunchSplash");
}

}  // namespace game
