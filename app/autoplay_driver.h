#pragma once
// The bot's hold on the running game: it advances the frames one at a time and taps what a
// player would tap, through the automation fingers, so every action reaches the game as touches.

#include <cstdint>
#include <functional>

#include "app/script.h"
#include "runtime/core/object.h"

namespace app {

class BotDriver {
 public:
  explicit BotDriver(ScriptContext& context) : context_(context) {}

  // Runs one frame; false once the game has ended (it then stays ended).
  bool frame();
  bool ended() const { return ended_; }
  // Runs frames until `done` holds (checked before each frame) or `seconds` of frame time have
  // passed; false when the time ran out or the game ended.
  bool wait_for(const std::function<bool()>& done, double seconds);
  // A finger down on the element's centre for one frame and up the next; false when the element is
  // not shown or the game ended.
  bool tap(const rt::Object& element);

  // Frame time run so far, in seconds: real time with a window, simulated time otherwise. Unlike
  // game time it goes on while the game is paused or slowed down.
  double clock_s() const { return clock_s_; }
  int64_t frames() const { return frames_; }
  // Scenes loaded so far (the first one included): a tap that leads to another scene, or to the
  // same one afresh, is done once this has grown.
  int scene_loads() const { return scene_loads_; }
  // Runs frames until a scene loads after the ones counted in `loads`, for at most `seconds`.
  bool wait_for_scene_after(int loads, double seconds = 10);

 private:
  ScriptContext& context_;
  bool ended_ = false;
  double clock_s_ = 0;
  int64_t frames_ = 0;
  int scene_loads_ = 0;
  const void* scene_ = nullptr;  // the scene seen after the last frame, compared only
};

}  // namespace app
