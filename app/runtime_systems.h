#pragma once
// The runtime modules that take part in the frame, made for one run and added to the engine in the
// order their steps rely on.

#include <memory>

#include "runtime/core/engine.h"
#include "runtime/platform/platform.h"

namespace app {

// Owns every system of a run except the platform. It must outlive the engine it is added to
// (the engine's end unloads the scene through the systems).
class RuntimeSystems {
 public:
  // `silent`: no audio device is opened (headless runs, --mute).
  explicit RuntimeSystems(bool silent);
  ~RuntimeSystems();
  RuntimeSystems(const RuntimeSystems&) = delete;
  RuntimeSystems& operator=(const RuntimeSystems&) = delete;

  // Adds the platform and every system: the platform gathers events before the input applies
  // them, and the UI routes touches after the input; physics runs before navigation reads the
  // colliders of a new scene.
  void add_to(rt::Engine& engine, rt::Platform& platform);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace app
