/*
 * Stores code-set axes and buttons by name, with each button edge kept as a frame number instead
 * of a flag. The caller passes its frame to set_button and again to the edge queries, so nothing
 * has to be cleared between frames: an edge stops matching once the number moves on. Frames must
 * count from 1, as 0 marks an edge that never happened.
 */
#include "runtime/input/virtual_controls.h"

namespace rt::input {

void VirtualControls::set_axis(std::string_view name, float value) {
  const auto it = axes_.find(name);
  if (it != axes_.end()) {
    it->second = value;
  } else {
    axes_.emplace(std::string(name), value);
  }
}

float VirtualControls::axis(std::string_view name) const {
  const auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void VirtualControls::set_button(std::string_view name, bool held, uint64_t frame) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
  ButtonState& b = it->second;
  // Setting the same state again keeps the first stamp: held at frame 5 and again at 6, it is down
  // only for 5.
  if (b.held == held) return;
  b.held = held;
  (held ? b.down_frame : b.up_frame) = frame;
}

bool VirtualControls::button(std::string_view name) const {
  const ButtonState* b = find_button(name);
  return b && b->held;
}

bool VirtualControls::button_down(std::string_view name, uint64_t frame) const {
  const ButtonState* b = find_button(name);
  return b && b->down_frame == frame;
}

bool VirtualControls::button_up(std::string_view name, uint64_t frame) const {
  const ButtonState* b = find_button(name);
  return b && b->up_frame == frame;
}

void VirtualControls::clear() {
  axes_.clear();
  buttons_.clear();
}

const VirtualControls::ButtonState* VirtualControls::find_button(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

}  // namespace rt::input
