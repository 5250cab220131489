/*
 * Gives game code free functions over the current InputSystem, so callers need no pointer to it.
 * Named axes and buttons, gyro and cursor calls go to the system itself; keys, pointer, touches,
 * pads and screen values come from its raw input. The feed functions work the other way: each
 * packs its arguments into an InputEvent and queues it on the raw input. With no current system,
 * readings return fixed fallbacks, and setters and feeds do nothing.
 */
#include "runtime/input/input.h"

#include <cassert>

#include "runtime/input/input_feed.h"
#include "runtime/input/input_system.h"

namespace rt::input {
namespace {

// Looked up afresh at each use and may be null, so callers test it before going further.
InputSystem* sys() {
  return InputSystem::current();
}

// An event fed while there is no system is dropped, not kept for a later one.
void queue(InputEvent event) {
  if (InputSystem* s = sys()) s->raw().queue(std::move(event));
}

}  // namespace

float axis(std::string_view name) {
  return sys() ? sys()->axis(name) : 0.0f;
}
// Without a system the value is lost; it isn't remembered for one that starts later.
void set_axis(std::string_view name, float value) {
  if (sys()) sys()->set_axis(name, value);
}
bool button(std::string_view name) {
  return sys() && sys()->button(name);
}
bool button_down(std::string_view name) {
  return sys() && sys()->button_down(name);
}
bool button_up(std::string_view name) {
  return sys() && sys()->button_up(name);
}
void set_button(std::string_view name, bool held) {
  if (sys()) sys()->set_button(name, held);
}

// Keys are asked of the raw input directly, without going through the named buttons.
bool key(std::string_view name) {
  return sys() && sys()->raw().key_held(name);
}
bool key_down(std::string_view name) {
  return sys() && sys()->raw().key_down(name);
}
bool key_up(std::string_view name) {
  return sys() && sys()->raw().key_up(name);
}

bool pointer_button(int button) {
  return sys() && sys()->raw().pointer_held(button);
}
bool pointer_button_down(int button) {
  return sys() && sys()->raw().pointer_down(button);
}
bool pointer_button_up(int button) {
  return sys() && sys()->raw().pointer_up(button);
}
bool pointer_present() {
  return sys() && sys()->raw().pointer_present();
}
Vec2 pointer_position() {
  return sys() ? sys()->raw().pointer_position() : Vec2(0);
}
float wheel() {
  return sys() ? sys()->raw().wheel() : 0.0f;
}

const std::vector<Touch>& touches() {
  // Static so that a reference to it stays valid after the call returns when there is no system.
  static const std::vector<Touch> none;
  return sys() ? sys()->raw().touches() : none;
}
int touch_count() {
  // Counts through touches(), so it is 0 without a system.
  return static_cast<int>(touches().size());
}
const Touch& touch(int index) {
  // Callers must check touch_count() first. Without a system no index is valid, not even 0.
  assert(index >= 0 && index < touch_count());
  return touches()[static_cast<size_t>(index)];
}

// The pad readings are the merged state of the connected pads, so no device is named here.
bool pad_connected() {
  return sys() && sys()->raw().pads().connected();
}
bool pad_button(PadButton button) {
  return sys() && sys()->raw().pads().held(button);
}
bool pad_button_down(PadButton button) {
  return sys() && sys()->raw().pads().down(button);
}
bool pad_button_up(PadButton button) {
  return sys() && sys()->raw().pads().up(button);
}
float pad_axis(PadAxis axis) {
  return sys() ? sys()->raw().pads().axis(axis) : 0.0f;
}
bool pad_moved(PadDirection direction) {
  return sys() && sys()->raw().pads().moved(direction);
}

// Has no effect without a system, and gyro_enabled() then goes on returning false.
void set_gyro_enabled(bool on) {
  if (sys()) sys()->set_gyro_enabled(on);
}
bool gyro_enabled() {
  return sys() && sys()->gyro_enabled();
}
void recentre_gyro() {
  if (sys()) sys()->recentre_gyro();
}
uint64_t gyro_recentres() {
  return sys() ? sys()->gyro_recentres() : 0;
}

Vec2 screen_size() {
  // The fallback is a plausible size rather than zero, so layout or ratios worked out from it stay
  // finite.
  return sys() ? sys()->raw().screen_size() : Vec2(1280, 720);
}
float dpi() {
  // Nonzero without a system too, for the same reason as the screen size.
  return sys() ? sys()->raw().dpi() : 96.0f;
}

void set_cursor_locked(bool locked) {
  if (sys()) sys()->set_cursor_locked(locked);
}
bool cursor_locked() {
  return sys() && sys()->cursor_locked();
}
void set_cursor_visible(bool visible) {
  if (sys()) sys()->set_cursor_visible(visible);
}
bool cursor_visible() {
  // Unlike the other yes-or-no readings, this one is true without a system: nothing has hidden the
  // cursor.
  return !sys() || sys()->cursor_visible();
}

// Takes window coordinates, while pointer_position() reports screen points measured from the
// bottom-left.
void feed_pointer_move(Vec2 window_position) {
  InputEvent e;
  e.kind = InputEvent::Kind::kPointerMove;
  e.window_position = window_position;
  queue(std::move(e));
}

void feed_pointer_button(int button, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::kPointerButton;
  e.button = button;
  e.down = down;
  queue(std::move(e));
}

// The finger id ties the phases of one touch together across separate events.
void feed_touch(int64_t finger, TouchPhase phase, Vec2 window_position) {
  InputEvent e;
  e.kind = InputEvent::Kind::kTouch;
  e.finger = finger;
  e.phase = phase;
  e.window_position = window_position;
  queue(std::move(e));
}

void feed_key(std::string_view name, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::kKey;
  // The event owns a copy of the name, because the caller's view may be gone by the time the queue
  // is read.
  e.key = std::string(name);
  e.down = down;
  queue(std::move(e));
}

void feed_wheel(float notches) {
  InputEvent e;
  e.kind = InputEvent::Kind::kWheel;
  // The amount field is shared: notches here, dots per inch for kDpi and the axis value for
  // kPadAxis. The kind tells which one is meant.
  e.amount = notches;
  queue(std::move(e));
}

void feed_resize(Vec2 size) {
  InputEvent e;
  e.kind = InputEvent::Kind::kResize;
  e.size = size;
  queue(std::move(e));
}

void feed_dpi(float dots_per_inch) {
  InputEvent e;
  e.kind = InputEvent::Kind::kDpi;
  e.amount = dots_per_inch;
  queue(std::move(e));
}

void feed_pad_added(int64_t device) {
  InputEvent e;
  e.kind = InputEvent::Kind::kPadAdded;
  // Pad events carry the device id in the finger field. The same id must be used for adding,
  // buttons, axes and removal, since GamePads ignores events of a device it doesn't know.
  e.finger = device;
  queue(std::move(e));
}

void feed_pad_removed(int64_t device) {
  InputEvent e;
  e.kind = InputEvent::Kind::kPadRemoved;
  e.finger = device;
  queue(std::move(e));
}

// Takes the buttons a pad reports itself; GamePads ignores the triggers and kDisconnected here,
// because it derives those.
void feed_pad_button(int64_t device, PadButton button, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::kPadButton;
  e.finger = device;
  e.pad_button = button;
  e.down = down;
  queue(std::move(e));
}

// The value may be passed as it comes: GamePads clamps sticks to -1 to 1 and triggers to 0 to 1.
void feed_pad_axis(int64_t device, PadAxis axis, float value) {
  InputEvent e;
  e.kind = InputEvent::Kind::kPadAxis;
  e.finger = device;
  e.pad_axis = axis;
  e.amount = value;
  queue(std::move(e));
}

// Carries a turn in degrees, not a rate, so no frame time is needed with it.
void feed_gyro(Vec2 turn_degrees) {
  InputEvent e;
  e.kind = InputEvent::Kind::kGyro;
  e.turn = turn_degrees;
  queue(std::move(e));
}

}  // namespace rt::input
