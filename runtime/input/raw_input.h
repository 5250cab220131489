#pragma once
// The raw input of one frame: touches, pointer, wheel, keys, game controllers, the gyro and the
// screen, built from queued
// platform (or script) events at the start of each frame.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/input/input_event.h"
#include "runtime/input/touch.h"

namespace rt::input {

// Key names are compared in lower case ("Space" and "space" are one key).
std::string lower_key_name(std::string_view name);

class RawInput {
 public:
  static constexpr int kPointerButtons = 3;

  // Keeps an event for the next begin_frame (events never change the frame being played).
  void queue(InputEvent event);
  // Starts a frame: the last frame's edges, deltas and finished touches go, then the queued events
  // apply in order. An event that would undo a press of this same frame (a release, a touch that
  // ends where it began) waits with every later event for the next frame, so that each phase of a
  // quick tap is seen for a whole frame. `real_dt` (the frame's real seconds) times the repeats
  // of a held d-pad.
  void begin_frame(float real_dt);

  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* find_touch(int id) const;
  // The touch the left mouse button drives, or null.
  const Touch* mouse_touch() const { return find_touch(mouse_touch_); }

  bool pointer_held(int button) const { return pointer(button).held; }
  bool pointer_down(int button) const { return pointer(button).down; }
  bool pointer_up(int button) const { return pointer(button).up; }
  // Screen points: pixels from the bottom-left.
  Vec2 pointer_position() const { return pointer_; }
  Vec2 pointer_delta() const { return pointer_delta_; }
  // A mouse has moved over the window since the start (touch screens and scripts never move it).
  bool pointer_present() const { return pointer_present_; }
  // Wheel notches turned this frame (up positive).
  float wheel() const { return wheel_; }

  bool key_held(std::string_view name) const { return key(name).held; }
  bool key_down(std::string_view name) const { return key(name).down; }
  bool key_up(std::string_view name) const { return key(name).up; }

  // Game controllers, merged.
  const GamePads& pads() const { return pads_; }
  // Degrees the device's gyro turned since the last frame: x to the right, y upwards.
  Vec2 gyro_turn() const { return gyro_turn_; }
  // Forgets the turn gathered this frame (the view is being recentred).
  void drop_gyro_turn() { gyro_turn_ = Vec2(0); }

  Vec2 screen_size() const { return screen_; }
  void set_screen_size(Vec2 size) { screen_ = size; }
  float dpi() const { return dpi_; }
  // Events waiting for the next frame.
  size_t queued() const { return queue_.size(); }

 private:
  struct ButtonState {
    bool held = false;
    bool down = false;  // pressed this frame
    bool up = false;    // released this frame
  };

  void age();
  // Applies one event; false when it must wait for the next frame.
  bool apply(const InputEvent& event);
  bool apply_pointer_button(const InputEvent& event);
  bool apply_touch(const InputEvent& event);
  bool apply_key(const InputEvent& event);
  bool apply_pad(const InputEvent& event);
  void move_pointer(Vec2 screen_position);
  static bool press(ButtonState& state, bool down);

  int begin_touch(Vec2 position);
  void move_touch(int id, Vec2 position);
  void end_touch(int id, TouchPhase phase);
  Touch* touch_by_id(int id);
  Vec2 to_screen(Vec2 window_position) const {
    return {window_position.x, screen_.y - window_position.y};
  }
  const ButtonState& pointer(int button) const;
  const ButtonState& key(std::string_view name) const;

  std::vector<InputEvent> queue_;
  std::vector<Touch> touches_;                   // in the order they began
  std::unordered_map<int64_t, int> finger_ids_;  // the platform's finger id to the touch id
  int mouse_touch_ = -1;                         // the touch of the left button, -1 when up
  std::array<ButtonState, kPointerButtons> pointer_buttons_{};
  std::map<std::string, ButtonState, std::less<>> keys_;
  Vec2 pointer_{0};
  Vec2 pointer_delta_{0};
  bool pointer_present_ = false;
  float wheel_ = 0;
  GamePads pads_;
  Vec2 gyro_turn_{0};
  Vec2 screen_{1280, 720};
  float dpi_ = 96;
};

}  // namespace rt::input
