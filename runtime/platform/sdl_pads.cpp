/*
 * Keeps game controllers open while they are plugged in and turns gyro rates into angles for the
 * input module. open() starts the subsystems, then handle() sorts each event into plugging,
 * unplugging or a sensor reading. A reading is only a speed, so the time since the same device's
 * previous one is looked up and multiplied in before the turn is fed.
 */
#include "runtime/platform/sdl_pads.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/input/input_feed.h"

namespace rt {
namespace {

// A reading that comes after a long gap (the game was paused by the system, say) turns nothing.
constexpr float kLongestReadingGap = 0.1f;

// Asks display 0 only; an unknown or portrait orientation counts as right side up too.
bool device_right_side_up() {
  return SDL_GetDisplayOrientation(0) != SDL_ORIENTATION_LANDSCAPE_FLIPPED;
}

}  // namespace

// Yaw is positive to the left, so it is negated to make x positive to the right. A yaw rate of
// -0.5 over 0.01 s gives x of about 0.29 degrees. The third rate, roll, is unused.
Vec2 pad_gyro_turn(const float rate[3], float seconds) {
  return Vec2(-rate[1], rate[0]) * (kRad2Deg * seconds);
}

// Turning the phone half round reverses both axes, so one sign serves both. A rate[0] of 1 over
// 0.01 s gives x of about -0.57 degrees right side up and 0.57 flipped.
Vec2 device_gyro_turn(const float rate[3], float seconds, bool right_side_up) {
  const float sign = right_side_up ? -1.0f : 1.0f;
  return Vec2(rate[0], rate[1]) * (sign * kRad2Deg * seconds);
}

// Devices close before their subsystems stop, and started_ pairs the quit with an init that
// succeeded.
SdlPads::~SdlPads() {
  for (auto& [id, pad] : pads_)
    SDL_GameControllerClose(pad);
  if (device_gyro_) SDL_SensorClose(device_gyro_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void SdlPads::open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    log_warning("platform", std::string("no game controllers: ") + SDL_GetError());
    return;
  }
  started_ = true;
  // Stops at the first gyro that opens; one that fails leaves the pointer null and the search goes
  // on.
  for (int i = 0; i < SDL_NumSensors() && !device_gyro_; ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
    device_gyro_ = SDL_SensorOpen(i);
    if (device_gyro_) device_gyro_id_ = SDL_SensorGetInstanceID(device_gyro_);
  }
}

bool SdlPads::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, while the removal event carries the instance id.
      plug(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      unplug(event.cdevice.which);
      return true;
    case SDL_CONTROLLERSENSORUPDATE:
      if (event.csensor.sensor == SDL_SENSOR_GYRO)
        sensor_reading(event.csensor.which, event.csensor.data, event.csensor.timestamp_us, true);
      return true;
    case SDL_SENSORUPDATE:
      if (event.sensor.which == device_gyro_id_)
        sensor_reading(event.sensor.which, event.sensor.data, event.sensor.timestamp_us, false);
      return true;
    default:
      return false;
  }
}

void SdlPads::plug(int device_index) {
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (!pad) {
    log_warning("platform", std::string("cannot open a game controller: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.contains(id)) {  // SDL may report a pad twice at start
    // SDL counts opens of the same pad, so this gives back the second one and the stored pad stays
    // open.
    SDL_GameControllerClose(pad);
    return;
  }
  pads_[id] = pad;
  // A pad's sensor sends no readings until it is enabled.
  if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_GYRO))
    SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_GYRO, SDL_TRUE);
  const char* name = SDL_GameControllerName(pad);
  log_info("platform", std::string("game controller connected: ") + (name ? name : "unnamed"));
  input::feed_pad_added(id);
}

void SdlPads::unplug(int32_t instance) {
  const auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  last_reading_us_.erase(instance);
  log_info("platform", "game controller disconnected");
  input::feed_pad_removed(instance);
}

void SdlPads::sensor_reading(int32_t instance, const float* data, uint64_t timestamp_us, bool pad) {
  const float seconds = seconds_since(instance, timestamp_us, pad);
  // A first reading, a repeated time or a long gap gives 0 and feeds no turn.
  if (seconds <= 0) return;
  input::feed_gyro(pad ? pad_gyro_turn(data, seconds)
                       : device_gyro_turn(data, seconds, device_right_side_up()));
}

float SdlPads::seconds_since(int32_t instance, uint64_t timestamp_us, bool pad) {
  // Hardware without its own clock reads 0: the time the event is handled stands in.
  const uint64_t now = timestamp_us ? timestamp_us : SDL_GetTicks64() * 1000;
  // Pads and sensors number their ids separately: pad 0 keeps key 0, sensor 0 gets -1, so they
  // never share an entry.
  const int64_t key = pad ? instance : -1 - static_cast<int64_t>(instance);
  const auto it = last_reading_us_.find(key);
  const uint64_t before = it == last_reading_us_.end() ? now : it->second;
  // Stored even when the gap is too long, so the next reading is timed from this one.
  last_reading_us_[key] = now;
  // The minimum keeps a clock that steps back from wrapping the unsigned difference; it gives 0.
  const float seconds = static_cast<float>(now - std::min(before, now)) * 1e-6f;
  return seconds <= kLongestReadingGap ? seconds : 0.0f;
}

}  // namespace rt
