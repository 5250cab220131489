#pragma once
// Game controllers and motion sensors through SDL: pads are opened as they are plugged in (SDL
// reports those already there at start as plugged in too) and closed as they go, and their gyros,
// and a phone's own, feed the input's gyro turn. Buttons and sticks go through forward_sdl_event.

#include <cstdint>
#include <map>

#include "runtime/math/math.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace rt {

// The turn a pad's gyro reading makes over `seconds`: SDL gives radians a second about the pad's
// x (pitch, top away from the player positive) and y (yaw, to the left positive).
Vec2 pad_gyro_turn(const float rate[3], float seconds);
// The same for a phone's own gyro, whose axes are those of the phone held upright: held sideways
// its x axis is the vertical. `right_side_up`: turned with its right edge up (SDL's landscape);
// else the other way round (landscape flipped).
Vec2 device_gyro_turn(const float rate[3], float seconds, bool right_side_up);

class SdlPads {
 public:
  SdlPads() = default;
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // Starts SDL's controller and sensor subsystems and opens the device's own gyro, if it has one.
  // A failure only logs: the game plays on without them.
  void open();
  // Acts on plugging, unplugging and sensor events; false for events it does not take.
  bool handle(const SDL_Event& event);

 private:
  void plug(int device_index);
  void unplug(int32_t instance);
  void sensor_reading(int32_t instance, const float* data, uint64_t timestamp_us, bool pad);
  // Seconds since this device's previous reading (none before the first).
  float seconds_since(int32_t instance, uint64_t timestamp_us, bool pad);

  bool started_ = false;
  std::map<int32_t, _SDL_GameController*> pads_;  // by joystick instance id
  _SDL_Sensor* device_gyro_ = nullptr;
  int32_t device_gyro_id_ = -1;
  std::map<int64_t, uint64_t> last_reading_us_;  // pads by id, the device's gyro by -1 - id
};

}  // namespace rt
