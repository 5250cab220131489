#include "runtime/platform/platform.h"

namespace rt {

// Built only while the platform folder has no graphics.cmake: the game then runs headless only.
std::unique_ptr<Platform> make_graphics_platform() {
  return nullptr;
}

}  // namespace rt
