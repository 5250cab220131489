#include "app/page_hooks.h"

#include "app/ui_gestures.h"
#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/input/input_feed.h"
#include "runtime/platform/sdl_pads.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace app {

std::string state_json() {
  return rt::dump_state().dump(-1, ' ', false, rt::Json::error_handler_t::replace);
}

std::string element_point_json(std::string_view path) {
  rt::Json out = rt::Json::object();
  const rt::Object* element =
      rt::Engine::exists() ? rt::find_by_path(rt::Engine::get().scene(), path) : nullptr;
  std::string why = rt::Engine::exists() ? "does not exist" : "no game is running";
  rt::Vec2 point;
  out["shown"] = element && element_touch_point(*element, point, why);
  if (out["shown"]) {
    out["x"] = point.x;
    out["y"] = point.y;
  } else {
    out["why"] = why;
  }
  return out.dump(-1, ' ', false, rt::Json::error_handler_t::replace);
}

}  // namespace app

#ifdef __EMSCRIPTEN__
// The page's calls (Module.ccall). The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tundra_state_json() {
  static std::string text;
  text = app::state_json();
  return text.c_str();
}

// The scene index (-1 before the first scene), cheap enough to ask every animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE int tundra_scene_index() {
  return rt::Engine::exists() ? rt::Engine::get().scene_index() : -1;
}

// The page's devicemotion readings: degrees a second about the phone's own x and y axes over
// `seconds`, held sideways with its right edge up (`right_side_up`) or the other way round.
extern "C" EMSCRIPTEN_KEEPALIVE void tundra_device_rotation(float x_deg_s, float y_deg_s,
                                                            float seconds, int right_side_up) {
  const float rate[3] = {x_deg_s * rt::kDeg2Rad, y_deg_s * rt::kDeg2Rad, 0};
  if (seconds > 0 && seconds <= 0.1f)
    rt::input::feed_gyro(rt::device_gyro_turn(rate, seconds, right_side_up != 0));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tundra_element_point(const char* path) {
  static std::string text;
  text = app::element_point_json(path ? path : "");
  return text.c_str();
}
#endif
