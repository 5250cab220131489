/*
 * Runs one frame of input and answers queries by name. The input step advances the frame counter
 * and has the raw input take in its queued events; the draw step closes the frame. Queries in
 * between combine values set by code, the keyboard and mouse, and the pads with the gyro.
 */
#include "runtime/input/input_system.h"

#include <cassert>
#include <cmath>

#include "runtime/input/desktop_mapping.h"
#include "runtime/input/pad_mapping.h"

namespace rt::input {

InputSystem* InputSystem::current_ = nullptr;

InputSystem::InputSystem() {
  assert(!current_ && "only one input system at a time");
  current_ = this;
}

InputSystem::~InputSystem() {
  if (current_ == this) current_ = nullptr;
}

void InputSystem::input_step() {
  ++frame_;
  in_frame_ = true;
  // Without an engine the step is 0 seconds, so stick look and pad zoom give nothing.
  frame_dt_ = Engine::exists() ? static_cast<float>(Engine::get().unscaled_delta_time()) : 0.0f;
  if (screen_source_) raw_.set_screen_size(screen_source_());
  raw_.begin_frame(frame_dt_);
}

void InputSystem::scene_unloading(Scene& /*scene*/) {
  cursor_locked_ = false;
  cursor_visible_ = true;
}

void InputSystem::draw(const std::function<void()>& /*gui_pass*/) {
  in_frame_ = false;
}

float InputSystem::axis(std::string_view name) const {
  const float set = controls_.axis(name);
  // Device values add up: 1 from the desktop and -1 from a pad cancel, leaving the code-set value.
  const float device =
      desktop_axis(raw_, name, mouse_look()) + pad_axis(raw_, name, frame_dt_, gyro_enabled_);
  return std::fabs(device) > std::fabs(set) ? device : set;
}

bool InputSystem::button(std::string_view name) const {
  return controls_.button(name) || desktop_button(raw_, name) || pad_named_button(raw_, name);
}

bool InputSystem::button_down(std::string_view name) const {
  return controls_.button_down(name, frame_) || desktop_button_down(raw_, name) ||
         pad_named_button_down(raw_, name);
}

bool InputSystem::button_up(std::string_view name) const {
  return controls_.button_up(name, frame_) || desktop_button_up(raw_, name) ||
         pad_named_button_up(raw_, name);
}

void InputSystem::set_button(std::string_view name, bool held) {
  // Set after the draw of frame 7, an edge is stamped 8, which the next input step makes current.
  controls_.set_button(name, held, edge_frame());
}

void InputSystem::recentre_gyro() {
  raw_.drop_gyro_turn();
  ++gyro_recentres_;
}

}  // namespace rt::input
