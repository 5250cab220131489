/*
 * Answers named axis and button queries from the raw keyboard and mouse state, keeping no state of
 * its own. Two constant tables tie names to keys. Axis queries try the key table first and then
 * the mouse names, while the three button queries share one table lookup and differ only in the
 * key test they pass in.
 */
#include "runtime/input/desktop_mapping.h"

#include <array>

namespace rt::input {
namespace {

struct KeyAxis {
  std::string_view axis;
  std::array<std::string_view, 2> negative;
  std::array<std::string_view, 2> positive;
};

constexpr std::array kKeyAxes{
    KeyAxis{"Horizontal", {"a", "left"}, {"d", "right"}},
    KeyAxis{"Vertical", {"s", "down"}, {"w", "up"}},
};

struct KeyButton {
  std::string_view button;
  std::string_view key;
};

constexpr std::array kKeyButtons{KeyButton{"Jump", "space"}, KeyButton{"Crouch", "c"},
                                 KeyButton{"Binoculars", "b"}};

// Either key of a pair is enough, and holding both counts once.
bool any_held(const RawInput& raw, const std::array<std::string_view, 2>& keys) {
  for (std::string_view k : keys)
    if (raw.key_held(k)) return true;
  return false;
}

float key_axis(const RawInput& raw, const KeyAxis& a) {
  // Opposite keys cancel: "a" with "d" gives 1 - 1 = 0, while "a" with "left" still gives -1.
  return (any_held(raw, a.positive) ? 1.0f : 0.0f) - (any_held(raw, a.negative) ? 1.0f : 0.0f);
}

// The search goes on after a matching name whose key fails the test, so one button could be listed
// with several keys. An unlisted name gives false.
template <class Test>
bool mapped_key(std::string_view name, Test test) {
  for (const KeyButton& b : kKeyButtons)
    if (b.button == name && test(b.key)) return true;
  return false;
}

}  // namespace

float desktop_axis(const RawInput& raw, std::string_view name, bool mouse_look) {
  for (const KeyAxis& a : kKeyAxes)
    if (a.axis == name) return key_axis(raw, a);
  // Only the two mouse motion axes depend on this; the wheel reads the same either way. At 0.1 per
  // pixel, 25 pixels of motion give 2.5.
  const bool looking = mouse_look || raw.pointer_held(1);
  if (name == "Mouse X") return looking ? raw.pointer_delta().x * kMouseAxisPerPixel : 0.0f;
  if (name == "Mouse Y") return looking ? raw.pointer_delta().y * kMouseAxisPerPixel : 0.0f;
  if (name == "Mouse ScrollWheel") return raw.wheel() * kScrollAxisPerNotch;
  return 0.0f;
}

bool desktop_button(const RawInput& raw, std::string_view name) {
  return mapped_key(name, [&raw](std::string_view k) { return raw.key_held(k); });
}

bool desktop_button_down(const RawInput& raw, std::string_view name) {
  return mapped_key(name, [&raw](std::string_view k) { return raw.key_down(k); });
}

bool desktop_button_up(const RawInput& raw, std::string_view name) {
  return mapped_key(name, [&raw](std::string_view k) { return raw.key_up(k); });
}

}  // namespace rt::input
