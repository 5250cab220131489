/*
 * Holds the screen's size, density and covered edges in three variables shared by the whole file;
 * the setters filter what they store, so the derived values here divide by a positive density.
 */
#include "runtime/render/screen.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {
Vec2 current_size{1280, 720};
float current_dpi = default_screen_dpi();
SafeInsets current_insets;
}  // namespace

float default_screen_dpi() {
  return std::sqrt(2400.0f * 2400.0f + 1080.0f * 1080.0f) / 6.5f;
}

Vec2 screen_size() {
  return current_size;
}

void set_screen_size(Vec2 size_px) {
  // A size with a side under one pixel, such as 0 x 0, is dropped whole and the former size stays.
  if (size_px.x >= 1 && size_px.y >= 1) current_size = size_px;
}

float screen_dpi() {
  return current_dpi;
}

void set_screen_dpi(float dpi) {
  if (std::isfinite(dpi) && dpi > 0) current_dpi = dpi;
}

SafeInsets screen_safe_insets() {
  return current_insets;
}

void set_screen_safe_insets(SafeInsets insets) {
  const auto clean = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
  current_insets = {clean(insets.left), clean(insets.top), clean(insets.right),
                    clean(insets.bottom)};
}

Vec4 screen_safe_rect() {
  const SafeInsets& s = current_insets;
  const float w = std::max(current_size.x - s.left - s.right, 1.0f);
  const float h = std::max(current_size.y - s.top - s.bottom, 1.0f);
  // Insets wider than the screen pull the corner back inside: width 100 with a left inset of 120
  // gives w = 1 and x = 99.
  const float x = std::min(s.left, current_size.x - w);
  const float y = std::min(s.bottom, current_size.y - h);
  return {x, y, w, h};
}

float pixels_to_mm(float pixels) {
  return pixels / current_dpi * 25.4f;
}

}  // namespace rt
