#pragma once
// A raw event from the platform or an automation script, queued until the next input step.

#include <cstdint>
#include <string>

#include "runtime/input/game_pad.h"
#include "runtime/input/touch.h"

namespace rt::input {

struct InputEvent {
  enum class Kind {
    kPointerMove,
    kPointerButton,
    kTouch,
    kKey,
    kWheel,
    kResize,
    kDpi,
    kPadAdded,
    kPadRemoved,
    kPadButton,
    kPadAxis,
    kGyro,
  };
  Kind kind = Kind::kPointerMove;
  Vec2 window_position{0};  // pointer move, touch: pixels from the top-left of the window
  Vec2 size{0};             // resize: the drawable size in pixels
  Vec2 turn{0};             // gyro: degrees the device turned, x to the right, y upwards
  int64_t finger = 0;       // touch: the platform's finger id; pad: the device id
  int button = 0;           // pointer button: 0 left, 1 right, 2 middle
  TouchPhase phase = TouchPhase::kBegan;  // touch: kBegan, kMoved, kEnded or kCancelled
  bool down = false;                      // pointer button, key
  float amount = 0;  // wheel: notches (up positive); dpi: dots per inch; pad axis: its value
  PadButton pad_button = PadButton::kA;  // pad button
  PadAxis pad_axis = PadAxis::kLeftX;    // pad axis (its value in `amount`)
  std::string key;                       // key: lower-case key name ("w", "space", "left")
};

}  // namespace rt::input
