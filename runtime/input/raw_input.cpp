/*
 * Turns queued events into the state that one frame reads. Each frame first ages the old state,
 * then applies events in order until one refuses, and keeps that one and the rest queued. Buttons
 * and keys share one press rule, which refuses a release in the frame of its press. The left mouse
 * button and the platform's fingers feed the same touch list, each remembering the touch id it was
 * given.
 */
#include "runtime/input/raw_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace rt::input {

std::string lower_key_name(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void RawInput::queue(InputEvent event) {
  queue_.push_back(std::move(event));
}

void RawInput::begin_frame(float real_dt) {
  age();
  size_t applied = 0;
  // For a press and release queued together, this frame applies the press and stops; the next
  // clears the down edge and applies the release.
  while (applied < queue_.size() && apply(queue_[applied]))
    ++applied;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
  pads_.update(real_dt);
}

void RawInput::age() {
  // Finished touches go before the rest turn stationary, as their phase is the only mark that they
  // are over.
  std::erase_if(touches_, [](const Touch& t) { return t.is_over(); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::kStationary;
    t.delta = Vec2(0);
  }
  for (ButtonState& b : pointer_buttons_)
    b.down = b.up = false;
  // A released key keeps its entry for the frame that shows its up edge and is dropped here
  // afterwards.
  std::erase_if(keys_, [](const auto& entry) { return !entry.second.held; });
  for (auto& [name, state] : keys_)
    state.down = state.up = false;
  pointer_delta_ = Vec2(0);
  wheel_ = 0;
  pads_.age();
  gyro_turn_ = Vec2(0);
}

bool RawInput::apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::kPointerMove:
      // The flip uses the height known when the event is applied, so an earlier resize in the
      // queue counts: at height 720, window y 100 becomes 620.
      move_pointer(to_screen(e.window_position));
      return true;
    case Kind::kPointerButton:
      return apply_pointer_button(e);
    case Kind::kTouch:
      return apply_touch(e);
    case Kind::kKey:
      return apply_key(e);
    case Kind::kWheel:
      wheel_ += e.amount;
      return true;
    case Kind::kResize:
      screen_ = e.size;
      return true;
    case Kind::kDpi:
      dpi_ = e.amount;
      return true;
    case Kind::kGyro:
      // One NaN added to the sum would spoil the turn for the whole frame.
      if (std::isfinite(e.turn.x) && std::isfinite(e.turn.y)) gyro_turn_ += e.turn;
      return true;
    case Kind::kPadAdded:
    case Kind::kPadRemoved:
    case Kind::kPadButton:
    case Kind::kPadAxis:
      return apply_pad(e);
  }
  return true;
}

bool RawInput::press(ButtonState& state, bool down) {
  if (down == state.held) return true;  // a repeat, or a release of what is not held
  // Refusing leaves the state untouched, so the same event can be tried again next frame.
  if (!down && state.down) return false;
  state.held = down;
  (down ? state.down : state.up) = true;
  return true;
}

bool RawInput::apply_pointer_button(const InputEvent& e) {
  if (e.button < 0 || e.button >= kPointerButtons) return true;
  // This must come before the touch code: a refused release would otherwise end the touch now and
  // be applied again next frame.
  if (!press(pointer_buttons_[e.button], e.down)) return false;
  if (e.button != 0) return true;
  if (e.down && mouse_touch_ < 0) {
    mouse_touch_ = begin_touch(pointer_);
  } else if (!e.down && mouse_touch_ >= 0) {
    end_touch(mouse_touch_, TouchPhase::kEnded);
    mouse_touch_ = -1;
  }
  return true;
}

bool RawInput::apply_touch(const InputEvent& e) {
  const Vec2 position = to_screen(e.window_position);
  const auto it = finger_ids_.find(e.finger);
  if (e.phase == TouchPhase::kBegan) {
    // A second begin for a finger already down is ignored, so its first touch is not orphaned.
    if (it == finger_ids_.end()) finger_ids_[e.finger] = begin_touch(position);
    return true;
  }
  if (it == finger_ids_.end()) return true;  // a finger we never saw begin
  if (e.phase == TouchPhase::kMoved || e.phase == TouchPhase::kStationary) {
    move_touch(it->second, position);
    return true;
  }
  Touch* t = touch_by_id(it->second);
  if (t && t->phase == TouchPhase::kBegan) return false;
  // The last move must come before the end, because a touch that is over no longer moves.
  move_touch(it->second, position);
  end_touch(it->second, e.phase);
  finger_ids_.erase(it);
  return true;
}

bool RawInput::apply_key(const InputEvent& e) {
  std::string name = lower_key_name(e.key);
  auto it = keys_.find(name);
  if (it == keys_.end()) {
    // Releasing an unknown key adds no entry.
    if (!e.down) return true;
    it = keys_.emplace(std::move(name), ButtonState{}).first;
  }
  return press(it->second, e.down);
}

bool RawInput::apply_pad(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  if (e.kind == Kind::kPadButton) return pads_.set_button(e.finger, e.pad_button, e.down);
  if (e.kind == Kind::kPadAdded) pads_.add(e.finger);
  if (e.kind == Kind::kPadRemoved) pads_.remove(e.finger);
  if (e.kind == Kind::kPadAxis) pads_.set_axis(e.finger, e.pad_axis, e.amount);
  return true;
}

void RawInput::move_pointer(Vec2 screen_position) {
  pointer_delta_ += screen_position - pointer_;
  pointer_ = screen_position;
  pointer_present_ = true;
  if (mouse_touch_ >= 0) move_touch(mouse_touch_, pointer_);
}

int RawInput::begin_touch(Vec2 position) {
  // Takes the lowest free id. A touch that ended this frame is still listed, so its id is not
  // reused until the next.
  int id = 0;
  while (find_touch(id))
    ++id;
  touches_.push_back(Touch{id, TouchPhase::kBegan, position, Vec2(0), position});
  return id;
}

void RawInput::move_touch(int id, Vec2 position) {
  Touch* t = touch_by_id(id);
  if (!t || t->is_over() || position == t->position) return;
  // Several moves in one frame add up, so the delta spans the whole frame.
  t->delta += position - t->position;
  t->position = position;
  // A touch that moves in its first frame still reads as begun, so its start is not missed.
  if (t->phase != TouchPhase::kBegan) t->phase = TouchPhase::kMoved;
}

void RawInput::end_touch(int id, TouchPhase phase) {
  if (Touch* t = touch_by_id(id)) t->phase = phase;
}

Touch* RawInput::touch_by_id(int id) {
  for (Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

const Touch* RawInput::find_touch(int id) const {
  for (const Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

const RawInput::ButtonState& RawInput::pointer(int button) const {
  // Shared by all calls, so the returned reference stays valid when there is no such button.
  static const ButtonState none;
  return button >= 0 && button < kPointerButtons ? pointer_buttons_[button] : none;
}

const RawInput::ButtonState& RawInput::key(std::string_view name) const {
  static const ButtonState none;
  // The map can search by view, so a name already in lower case needs no string copy.
  const bool lower = std::none_of(
      name.begin(), name.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
  const auto it = lower ? keys_.find(name) : keys_.find(lower_key_name(name));
  return it == keys_.end() ? none : it->second;
}

}  // namespace rt::input
