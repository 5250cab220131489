#include "app/autoplay_driver.h"

#include <string>

#include "app/ui_gestures.h"
#include "runtime/core/engine.h"

namespace app {

bool BotDriver::frame() {
  if (ended_) return false;
  ended_ = !context_.run_frames(1);
  ++frames_;
  clock_s_ += rt::Engine::get().unscaled_delta_time();
  // A load makes a new scene while the old one still exists, so the two never share an address.
  const void* scene = &rt::Engine::get().scene();
  if (scene != scene_) ++scene_loads_;
  scene_ = scene;
  return !ended_;
}

bool BotDriver::wait_for_scene_after(int loads, double seconds) {
  return wait_for([this, loads] { return scene_loads_ > loads; }, seconds);
}

bool BotDriver::wait_for(const std::function<bool()>& done, double seconds) {
  const double until = clock_s_ + seconds;
  while (!ended_ && clock_s_ < until) {
    if (done()) return true;
    frame();
  }
  return !ended_ && done();
}

bool BotDriver::tap(const rt::Object& element) {
  rt::Vec2 window;
  std::string why;
  if (!element_window_point(element, window, why)) return false;
  Finger finger;
  finger.press(window);
  if (!frame()) return false;
  finger.lift();
  return frame();
}

}  // namespace app
