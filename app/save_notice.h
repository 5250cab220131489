#pragma once
// The one line on screen that tells the player their progress cannot be saved, and why. It appears
// once when a save of the preference store fails, over whatever scene is open (menu or mission),
// stays a few seconds (across a scene change too), and comes back only after a save has worked
// and a later one fails again.

#include <string>

#include "runtime/core/engine.h"

namespace rt {
class Object;
class Prefs;
}  // namespace rt

namespace app {

class SaveNotice : public rt::System {
 public:
  // The name of the notice's root object while it is shown.
  static constexpr const char* kObjectName = "SaveNotice";
  // Seconds of frames the line stays on screen.
  static constexpr double kShownSeconds = 6;

  explicit SaveNotice(const rt::Prefs& store) : store_(store) {}

  // The text the player reads for a failure `reason`.
  static std::string line_for(const std::string& reason);

  void advance(double dt) override;
  void scene_loaded(rt::Scene& scene) override;
  void scene_unloading(rt::Scene& scene) override;

 private:
  void show(rt::Scene& scene);

  const rt::Prefs& store_;
  // The failed save already told (the store's count of failures when it was shown).
  int told_failures_ = 0;
  double seconds_left_ = 0;
  std::string line_;
  rt::Object* shown_ = nullptr;
};

}  // namespace app
