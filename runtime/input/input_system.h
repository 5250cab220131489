#pragma once
// The input system: owns this frame's raw input and the named controls, and starts each input
// frame at step 1. One exists at a time; the functions of input.h and input_feed.h act on it.

#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/core/engine.h"
#include "runtime/input/raw_input.h"
#include "runtime/input/virtual_controls.h"

namespace rt::input {

class InputSystem : public System {
 public:
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  // The input system in use, or null.
  static InputSystem* current() { return current_; }

  // Where the screen size comes from when something else owns it (the renderer's screen); it is
  // read at every input step, before the queued events, so touches flip with the true height.
  void set_screen_source(std::function<Vec2()> source) { screen_source_ = std::move(source); }

  // Step 1: applies the events queued since the last frame.
  void input_step() override;
  // The input frame ends with the draw step; buttons set after it count for the next frame.
  void draw(const std::function<void()>& gui_pass) override;

  RawInput& raw() { return raw_; }
  const RawInput& raw() const { return raw_; }
  VirtualControls& controls() { return controls_; }

  // A named axis: whichever of the code-set value and the devices' (keyboard and mouse, plus the
  // controllers and gyro) is larger in size.
  float axis(std::string_view name) const;
  void set_axis(std::string_view name, float value) { controls_.set_axis(name, value); }
  // A named button is held while code holds it or a mapped key or pad button is held.
  bool button(std::string_view name) const;
  bool button_down(std::string_view name) const;
  bool button_up(std::string_view name) const;
  void set_button(std::string_view name, bool held);

  // The gyro turns the view only while the player has it on (the options say).
  bool gyro_enabled() const { return gyro_enabled_; }
  void set_gyro_enabled(bool on) { gyro_enabled_ = on; }
  // Takes the device as it is held now as the rest: this frame's turn is dropped, and the count
  // of recentres goes up, for the look to level the view.
  void recentre_gyro();
  uint64_t gyro_recentres() const { return gyro_recentres_; }

  // Counts input frames; edges (down, up) belong to one of them.
  uint64_t frame() const { return frame_; }

  // Flags the platform applies. A locked cursor stays in the window; locked and hidden, the mouse
  // is a look device (its motion feeds the mouse axes, and the pointer moves by that motion alone).
  // Locked and shown, it stays a pointer, as the controls on the screen need.
  bool cursor_locked() const { return cursor_locked_; }
  void set_cursor_locked(bool locked) { cursor_locked_ = locked; }
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool visible) { cursor_visible_ = visible; }
  // Whether mouse motion is look input now, whatever button is held.
  bool mouse_look() const { return cursor_locked_ && !cursor_visible_; }
  // Every scene starts with the cursor free and shown: a lock or a hidden cursor belongs to the
  // scene whose behaviour asked for it (one that went with its scene mid-drag never gave it back).
  void scene_unloading(Scene& scene) override;

 private:
  // The frame an edge made now belongs to: this one during a frame, the next one between frames.
  uint64_t edge_frame() const { return in_frame_ ? frame_ : frame_ + 1; }

  static InputSystem* current_;
  std::function<Vec2()> screen_source_;
  RawInput raw_;
  VirtualControls controls_;
  uint64_t frame_ = 0;
  float frame_dt_ = 0;  // this frame's real seconds, for stick and trigger rates
  bool in_frame_ = false;
  bool gyro_enabled_ = false;
  uint64_t gyro_recentres_ = 0;
  bool cursor_locked_ = false;
  bool cursor_visible_ = true;
};

}  // namespace rt::input
